// The stock window's changes to its items, each all or nothing: delete, mass change, cost
// correction, barcode change, stored inventories, stock at a date, the stored inventory view and
// physical counts.
#include "modalscript.h"
#include "receivedgoods.h"
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/startup/modulepasswords.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "warehouse/inventory.h"
#include "warehouse/stock/magazzino.h"
#include "warehouse/stock/stockmaintenance.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Base of the tests below. It empties the stock, product and department tables so that row counts
// are exact, and leaves two departments, Bevande with code 1 and Cucina with code 2. Tests add
// their items first and open the window afterwards, because the window works from the copy loaded
// in memory.
struct MaintenanceSite : UiFixture {
    MaintenanceSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        DbBar.exec("DELETE FROM Magazzino");
        DbBar.exec("DELETE FROM Prodotti");
        DbBar.exec("DELETE FROM Reparti");
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (1, 'Bevande', 22), (2, 'Cucina', 10)");
    }
    // Writes an item as the program expects to find it: a Magazzino row and a Prodotti row joined
    // by the barcode. It touches the tables alone, so memory must be loaded afterwards with
    // window() or CaricaMagazzinoRAM. Supplier 'Acme', genre 'VINI' and department 1 are the same
    // for all items, which lets a test see what a mass change altered.
    static void item(const QString& bc, const QString& d, double q, double cost, int wh = 0, const QString& um = "Pz",
                     double price = 5) {
        // The counter runs on through all tests of the process. Codes are therefore distinct but
        // not predictable, and tests identify items by barcode.
        static int code = 0;
        ++code;
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Costo, UnitaMisura, IdMagazzino, Fornitore, "
                   "Genere) VALUES (?, ?, ?, ?, ?, ?, ?, 'Acme', 'VINI')",
                   {bc, QString::number(code), d, q, cost, um, wh});
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, cod, Descrizione, CodReparto, Costo, Prezzo1, PrezzoAttivo) "
                   "VALUES (?, ?, ?, 1, ?, ?, 1)",
                   {bc, code, d, cost, price});
    }
    static QVariant bar(const QString& sql, const QVariantList& p = {}) { return DbBar.scalar(sql, p); }
    // The table name is pasted into the statement, since SQL can't bind a name as a parameter.
    static int count(const char* table) { return bar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    static Magazzino& window() {
        // The load has to come before the window is fetched. A test that changes the tables after
        // this call is working with a list that no longer matches them, which several tests do on
        // purpose.
        CaricaMagazzinoRAM();
        return Magazzino::instance();
    }
    // The list as it stands stored as an inventory of that name and day (its question and notice
    // answered).
    static void storeInventory(Magazzino& w, const QDate& day, const QString& name) {
        w.DtpDataRegInventario->setDate(day);
        w.TxtNomeInventario->setText(name);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        w.CmdCreaInventario_Click();
    }
    static void tick(Magazzino& w, const QStringList& barcodes) {
        ListModel& m = w.ListMagazzino->model();
        // Sets the mark of each row both ways: rows whose barcode isn't named are unticked.
        // tick(w, {}) therefore clears the whole selection.
        for (int i = 1; i <= m.count(); ++i) m.item(i).Checked = barcodes.contains(m.item(i).SubItems(1));
    }
};

// Reads one column as text, k = 0 being the row's own text and higher numbers its sub-items. The
// result counts from 0 while the list model counts from 1, hence the indexOf(...) + 1 in the
// tests. A barcode that isn't there gives -1 + 1 = 0, which is no row.
QStringList column(const ListModel& m, int k) {
    QStringList out;
    for (const ListItem& it : m.items()) out << (k == 0 ? it.Text : it.SubItems(k));
    return out;
}

}  // namespace

TEST(StockMaintenance, DeleteCheckedItemsKeepsMovements) {
    MaintenanceSite site;
    // Ten items, B0 to B9. Two of the three deleted later, B1 and B2, also have load movements,
    // which must outlive them.
    for (int i = 0; i < 10; ++i) MaintenanceSite::item(QString("B%1").arg(i), QString("ITEM %1").arg(i), 1, 1);
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, Quantità) VALUES ('B1', 1), ('B2', 1)");
    Magazzino& w = MaintenanceSite::window();
    ASSERT_EQ(w.ListMagazzino->model().count(), 10);
    EXPECT_EQ(w.ListMagazzino->model().ColumnHeaderIcons, "ListaIconeIntestazione") << "sort marks from the load";
    {
        // Nothing ticked: the hint and the delete-selection mode, in which a double click opens nothing.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // The same button does two things: with nothing ticked it explains itself and switches the
        // mode on, with ticked rows it asks and deletes.
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"],
                  "Spuntare i Prodotti che si vogliono Eliminare e poi ripremere il tasto Elimina.");
        EXPECT_TRUE(w.deleteSelectionMode());
    }
    MaintenanceSite::tick(w, {"B1", "B2", "B7"});
    {
        ModalScript script;
        // Cancelling the question leaves all ten rows and the ticks, so the next press can go
        // straight to the deletion.
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdElimina_Click();
        EXPECT_EQ(MaintenanceSite::count("Magazzino"), 10) << "cancelled";
    }
    ModalScript script;
    // The first box is the question and the second the result, so the text with the number of
    // deleted products is at index 1.
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Eliminazione Effettuata!  Eliminati 3 Prodotti");
    EXPECT_EQ(MaintenanceSite::count("Magazzino"), 7);
    EXPECT_EQ(MaintenanceSite::count("Prodotti"), 7);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 2) << "movements stay";
    EXPECT_EQ(w.ListMagazzino->model().count(), 7);
    // The search returns 0 for a barcode it can't find; a found product has a position above 0.
    // The deletion must refresh the memory copy as well as the tables.
    EXPECT_EQ(cercacampoprodotti(QString("B7"), 0), 0) << "memory reloaded";
    EXPECT_FALSE(w.deleteSelectionMode());

    // A failure on the last statement deletes nothing at all.
    DbBar.exec("CREATE TRIGGER failDelete BEFORE DELETE ON Prodotti WHEN OLD.BarCodeField = 'B9' BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Called directly, the function reports the failure by throwing. The trigger refuses the
    // product row of B9, and the unchanged count of 7 shows that B8 was kept along with it, so the
    // whole list is one unit.
    EXPECT_THROW(deleteStockItems({"B8", "B9"}), AppError);
    EXPECT_EQ(MaintenanceSite::count("Magazzino"), 7);
}

TEST(StockMaintenance, MassChange) {
    MaintenanceSite site;
    MaintenanceSite::item("V", "Vino", 4, 8);
    MaintenanceSite::item("A", "Acqua", 4, 1);
    MaintenanceSite::item("C", "Caffe", 4, 2);
    CaricaMagazzinoRAM();
    // The field name is pasted into the statement and the barcode is bound. The two lambdas read
    // the same item from the stock table and from the product table, because a mass change is
    // spread over both.
    const auto stock = [](const char* field, const QString& bc) {
        return MaintenanceSite::bar(QString("SELECT %1 FROM Magazzino WHERE BarCode = ?").arg(field), {bc});
    };
    const auto product = [](const char* field, const QString& bc) {
        return MaintenanceSite::bar(QString("SELECT %1 FROM Prodotti WHERE BarCodeField = ?").arg(field), {bc});
    };

    // Fields that aren't set mean "leave as it is": this change touches the genre alone, and the
    // price checked below stays at 5.
    StockParameterChange genre;
    genre.genre = "BIRRE";
    genre.supplier = "   ";  // blank: no change
    EXPECT_TRUE(changeStockParameters(genre, {"V", "A"}).refusal.isEmpty());
    EXPECT_EQ(stock("Genere", "V").toString(), "BIRRE");
    EXPECT_EQ(stock("Genere", "C").toString(), "VINI") << "unchecked";
    EXPECT_EQ(stock("Fornitore", "V").toString(), "Acme");
    EXPECT_DOUBLE_EQ(product("Prezzo1", "V").toDouble(), 5);

    StockParameterChange prices;
    // Vino costs 8. The first mark-up gives 8 x 1.25 = 10, and the second is applied to that price
    // and not to the cost: 10 x 1.10 = 11. From the cost it would have been 8.80.
    prices.markUp1 = 25;
    prices.markUp2 = 10;
    // Written in lower case on purpose: the department is found as Cucina, code 2, whatever the
    // case.
    prices.department = "cucina";
    changeStockParameters(prices, {"V"});
    EXPECT_DOUBLE_EQ(product("Prezzo1", "V").toDouble(), 10);
    EXPECT_DOUBLE_EQ(product("Prezzo2", "V").toDouble(), 11);
    EXPECT_EQ(product("CodReparto", "V").toInt(), 2);

    StockParameterChange copy;
    // A warehouse change without the move flag is a copy. The original stays in warehouse 0, and a
    // new row appears with the warehouse number in front of its barcode, 2 and A giving 02A. The
    // copy starts with quantity 0, since no goods were moved, and its description becomes
    // "2-Acqua".
    copy.changeWarehouse = true;
    copy.target = 2;
    EXPECT_TRUE(changeStockParameters(copy, {"A"}).copied);
    EXPECT_EQ(stock("IdMagazzino", "A").toInt(), 0);
    EXPECT_EQ(stock("Quantità", "02A").toDouble(), 0);
    EXPECT_EQ(stock("Descrizione", "02A").toString(), "2-Acqua");

    // With the move flag the row itself changes warehouse: the barcode stays V, and the
    // description alone gets the number in front.
    StockParameterChange move = copy;
    move.move = true;
    changeStockParameters(move, {"V"});
    EXPECT_EQ(stock("IdMagazzino", "V").toInt(), 2);
    EXPECT_EQ(stock("Descrizione", "V").toString(), "2-Vino");

    // Refusals write nothing: an unknown department, a move to no warehouse.
    StockParameterChange unknown;
    // Each refused change also carries a valid genre. That C still reads VINI afterwards proves
    // that the check comes before the first write, and that the valid part isn't applied alone.
    unknown.genre = "ALTRO";
    unknown.department = "Nessuno";
    EXPECT_FALSE(changeStockParameters(unknown, {"C"}).refusal.isEmpty());
    StockParameterChange nowhere;
    nowhere.genre = "ALTRO";
    nowhere.changeWarehouse = nowhere.move = true;
    nowhere.target = -1;
    EXPECT_FALSE(changeStockParameters(nowhere, {"C"}).refusal.isEmpty());
    EXPECT_EQ(stock("Genere", "C").toString(), "VINI");
    EXPECT_EQ(stock("IdMagazzino", "C").toInt(), 0);
}

TEST(StockMaintenance, MassChangeFromTheFrame) {
    MaintenanceSite site;
    MaintenanceSite::item("V", "Vino", 4, 8);
    MaintenanceSite::item("A", "Acqua", 4, 1);
    Magazzino& w = MaintenanceSite::window();
    MaintenanceSite::tick(w, {"V"});
    w.CambioFornitore_Click();
    // The same sum as in the direct test, this time typed in the frame: cost 8 with a mark-up of
    // 25 gives a first price of 10.
    w.TxtRicarico->setText("25");
    w.CmbCambioGenere->setCurrentText("BIRRE");
    w.CmdConfFornitore_Click();
    EXPECT_FALSE(w.FrCambioFornitore->isVisibleTo(&w));
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Prezzo1 FROM Prodotti WHERE BarCodeField = 'V'").toDouble(), 10);
    // The price is checked in the table and again in the memory copy, because the rest of the
    // program reads products from memory.
    EXPECT_EQ(ProdottiRam()[cercacampoprodotti(QString("V"), 0)].Prezzo1, platform::Currency::fromText("10")) << "memory follows";
    // Acqua was not ticked and keeps its genre.
    EXPECT_EQ(MaintenanceSite::bar("SELECT Genere FROM Magazzino WHERE BarCode = 'A'").toString(), "VINI");
}

// The stock is worth 10 x 2 + 30 x 3 = 110. Raising it to 150 spreads the missing 40 over 40
// pieces, which adds 1 to each cost: X goes to 3 and Y to 4, and 30 + 120 = 150. Z has no pieces,
// takes no part in the sum and keeps its cost of 7.
TEST(StockMaintenance, CostCorrection) {
    MaintenanceSite site;
    MaintenanceSite::item("X", "X", 10, 2);
    MaintenanceSite::item("Y", "Y", 30, 3);
    MaintenanceSite::item("Z", "Z", 0, 7);
    Magazzino& w = MaintenanceSite::window();
    {
        ModalScript script;
        // One box is expected: text that is no amount is rejected before the confirmation is
        // asked.
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.TxtTotFinalStock->setText("abc");
        w.CmdCorreggiCosto_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Importo non valido");
    }
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.TxtTotFinalStock->setText("150");
    w.CmdCorreggiCosto_Click();
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Operazione Conclusa");
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'X'").toDouble(), 3);
    // X is read from the stock table and Y from the product table, so the two checks together show
    // that the new cost reaches both.
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Prodotti WHERE BarCodeField = 'Y'").toDouble(), 4);
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'Z'").toDouble(), 7) << "no stock";
    EXPECT_EQ(w.lblTotCosto->text(), "150,00");

    // A target that would take a cost below zero is refused and nothing changes.
    const std::vector<CostCorrectionItem> items{{"X", 10, platform::Currency(3)}, {"Y", 30, platform::Currency(4)}};
    // The arguments after the items are the target, the present value and the number of pieces.
    // (10 - 150) / 40 is -3.5, which would take X from 3 to -0.5. The function answers with a
    // message, and an empty one would mean that the costs were changed.
    EXPECT_FALSE(correctStockCosts(items, platform::Currency(10), platform::Currency(150), 40).isEmpty());
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'X'").toDouble(), 3);
}

// From the window: a target that would take a cost below zero, and a list with no quantity at all,
// are each told and change no cost (no "Operazione Conclusa" after them); cancelling the question
// changes nothing either.
TEST(StockMaintenance, CostCorrectionRefusalsFromTheWindow) {
    MaintenanceSite site;
    MaintenanceSite::item("X", "X", 10, 2);
    MaintenanceSite::item("Y", "Y", 30, 3);
    Magazzino& w = MaintenanceSite::window();
    // Joins one cost from each of the two tables, so a change written to just one of them would
    // show as well.
    const auto costs = [] {
        return MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'X'").toString() + "|" +
               MaintenanceSite::bar("SELECT Costo FROM Prodotti WHERE BarCodeField = 'Y'").toString();
    };
    const QString before = costs();
    // Runs the correction once and returns the texts of the boxes shown. After a confirmation a
    // second box is expected, the one that tells the refusal; after a cancel the question stays
    // alone.
    const auto run = [&](const char* target, const char* answer) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        if (QString(answer) == "CmdOk") script.expect("FrmNewMsgBox").click("CmdOk");
        w.TxtTotFinalStock->setText(target);
        w.CmdCorreggiCosto_Click();
        QStringList shown;
        for (const auto& box : script.shown()) shown << box.texts.value("LblTitolo");
        return shown;
    };
    EXPECT_EQ(run("150", "cmdAnnulla"), QStringList({"Sei sicuro di voler proseguire?"}));
    EXPECT_EQ(costs(), before);
    const QStringList negative = run("10", "CmdOk");  // 100 off over 40 pieces: X would go to -0,50
    ASSERT_EQ(negative.size(), 2);
    EXPECT_TRUE(negative[1].startsWith("Costo negativo non ammesso")) << negative[1].toStdString();
    // Y alone could have taken the change, 3 - 2.5 = 0.5, but it keeps its cost too: one item
    // below zero stops the whole correction.
    EXPECT_EQ(costs(), before);
    // The quantities are changed behind the window's back, so memory is reloaded and the search
    // repeated before the list shows them. With no pieces there is nothing to divide the
    // difference by, and the correction has to stop with a message.
    DbBar.exec("UPDATE Magazzino SET \"Quantità\" = 0");
    CaricaMagazzinoRAM();
    w.CmdCercaMagazzino_Click();
    const QStringList none = run("150", "CmdOk");
    ASSERT_EQ(none.size(), 2);
    EXPECT_EQ(none[1], QString::fromUtf8("Nessuna quantità in magazzino"));
    EXPECT_EQ(costs(), before);
}

// A listed item whose stock row went away meanwhile is named, keeps no cost, and the others move.
TEST(StockMaintenance, CostCorrectionNamesAnItemThatIsGone) {
    MaintenanceSite site;
    MaintenanceSite::item("X", "Vino", 10, 2);
    MaintenanceSite::item("Y", "Acqua", 30, 3);
    Magazzino& w = MaintenanceSite::window();
    // Deleted after the window was loaded, so the list still shows Y while its stock row is gone.
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'Y'");
    ModalScript script;
    // Three boxes follow one another: the question, the message naming the lost item, and the
    // conclusion.
    for (int i = 0; i < 3; ++i) script.expect("FrmNewMsgBox").click("CmdOk");
    w.TxtTotFinalStock->setText("150");
    w.CmdCorreggiCosto_Click();
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Errore. barcode. non trovato Y-Acqua");
    EXPECT_EQ(script.shown()[2].texts["LblTitolo"], "Operazione Conclusa");
    // The share per piece still comes from the list with Y in it: 40 over 40 pieces, so X goes
    // from 2 to 3.
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'X'").toDouble(), 3);
    // The product row of Y still exists, yet its cost stays at 3: without a stock row neither
    // table is written.
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Prodotti WHERE BarCodeField = 'Y'").toDouble(), 3);
}

TEST(StockMaintenance, BarcodeChange) {
    MaintenanceSite site;
    MaintenanceSite::item("OLD", "Vino", 1, 1);
    MaintenanceSite::item("B2", "Acqua", 1, 1);
    Magazzino& w = MaintenanceSite::window();
    ListModel& m = w.ListMagazzino->model();
    m.select(column(m, 1).indexOf("OLD") + 1);
    w.CmdCambioCB_Click();
    ASSERT_TRUE(w.FrameCambioCB->isVisibleTo(&w));
    {
        // A barcode another item has is refused.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // "b2" collides with the existing B2, so the comparison with other barcodes ignores case.
        // The stock row must still be called OLD after the refusal.
        w.TxtNewCodBar->setText("b2");
        w.CmdCBConferma_Click();
        EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'OLD'").toInt(), 1);
    }
    w.TxtNewCodBar->clear();
    QTest::keyClicks(w.TxtNewCodBar, "A12");
    // Enter in the box confirms the change, just as the button did above.
    QTest::keyClick(w.TxtNewCodBar, Qt::Key_Return);
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'A12'").toInt(), 1);
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'A12'").toInt(), 1);
    EXPECT_GT(cercacampoprodotti(QString("A12"), 0), 0) << "memory updated";
    // The old barcode must vanish from memory and not merely be joined by the new one; otherwise a
    // search for OLD would still find the item.
    EXPECT_EQ(cercacampoprodotti(QString("OLD"), 0), 0);
    EXPECT_FALSE(w.FrameCambioCB->isVisibleTo(&w));
    EXPECT_EQ(w.Descrizione->currentText(), "999");
    // Carriage return, tab and line feed are taken out wherever they stand, so "A\r1\t2\n" becomes
    // A12.
    EXPECT_EQ(cleanBarcode("A\r1\t2\n"), "A12");
    // A barcode made of nothing but such characters is empty once cleaned, and is answered with
    // Empty instead of being written.
    EXPECT_EQ(changeStockBarcode("A12", "\r"), BarcodeChange::Empty);
}

// Keys typed with the caret inside the new barcode land at its end; "Annulla" closes the frame and
// keeps the text; a listed item whose product row went away meanwhile gets its stock row
// rewritten alone.
TEST(StockMaintenance, BarcodeChangeTypingCancelAndAStockRowAlone) {
    MaintenanceSite site;
    MaintenanceSite::item("OLD", "Vino", 1, 1);
    MaintenanceSite::item("ALTRO", "Altro", 1, 1);
    Magazzino& w = MaintenanceSite::window();
    // Removed after the window was loaded: the item can still be selected in the list, but it has
    // a stock row alone.
    DbBar.exec("DELETE FROM Prodotti WHERE BarCodeField = 'OLD'");
    ListModel& m = w.ListMagazzino->model();
    ASSERT_GE(column(m, 1).indexOf("OLD"), 0);
    m.select(column(m, 1).indexOf("OLD") + 1);
    w.CmdCambioCB_Click();
    QTest::keyClicks(w.TxtNewCodBar, "N1");
    // With the caret at the start, "2X" would give "2XN1" in an ordinary box. Here it is added at
    // the end, "N12X", and Backspace removes the X.
    w.TxtNewCodBar->setCursorPosition(0);
    QTest::keyClicks(w.TxtNewCodBar, "2X");
    QTest::keyClick(w.TxtNewCodBar, Qt::Key_Backspace);  // takes the last character off, stores no control character
    EXPECT_EQ(w.TxtNewCodBar->text(), "N12");
    QTest::mouseClick(w.CmdCBAnnulla, Qt::LeftButton);
    EXPECT_FALSE(w.FrameCambioCB->isVisibleTo(&w));
    EXPECT_EQ(w.TxtNewCodBar->text(), "N12");
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'OLD'").toInt(), 1);
    // The text N12 survived the cancel, so the frame can be confirmed below without typing again.
    w.CmdCambioCB_Click();
    {
        // A change that fails is said and leaves the stock row as it was.
        DbBar.exec("CREATE TRIGGER fail BEFORE UPDATE ON Magazzino BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        QTest::keyClick(w.TxtNewCodBar, Qt::Key_Return);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Cambio codice non riuscito: il codice a barre resta invariato.");
        EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'OLD'").toInt(), 1);
        DbBar.exec("DROP TRIGGER fail");
    }
    // The same text is confirmed again once the trigger is gone, which also shows that the failure
    // left the frame ready for another attempt.
    QTest::keyClick(w.TxtNewCodBar, Qt::Key_Return);
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'N12'").toInt(), 1);
    // No product row is made up for the new barcode, and the row of ALTRO checked below isn't
    // drawn into the change.
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField IN ('N12', 'OLD')").toInt(), 0);
    EXPECT_EQ(MaintenanceSite::bar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'ALTRO'").toInt(), 1);
    EXPECT_EQ(w.Descrizione->currentText(), "999");
    // A successful change empties the box, whereas the cancel above kept its text.
    EXPECT_EQ(w.TxtNewCodBar->text(), "");
}

TEST(StockMaintenance, InventoryRegister) {
    MaintenanceSite site;
    MaintenanceSite::item("X", "X", 10, 2);
    Magazzino& w = MaintenanceSite::window();
    w.CmdInventario_Click();
    ASSERT_TRUE(w.FrInventario->isVisibleTo(&w));
    // The frame moves with the pointer while pressed.
    const QPoint before = w.FrInventario->pos();
    // Sends a mouse event straight to the frame, with the same point as local and global position.
    // A release reports no button as held, as Qt does for a real one.
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), QPointF(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.FrInventario, &e);
    };
    mouse(QEvent::MouseButtonPress, {10, 10});
    mouse(QEvent::MouseMove, {40, 30});
    mouse(QEvent::MouseButtonRelease, {40, 30});
    mouse(QEvent::MouseMove, {90, 90});
    // The press at (10, 10) followed by a move to (40, 30) shifts the frame by (30, 20). The move
    // to (90, 90) comes after the release and must not count.
    EXPECT_EQ(w.FrInventario->pos(), before + QPoint(30, 20));
    w.DtpDataRegInventario->setDate(QDate(2026, 3, 1));
    w.TxtNomeInventario->setText("Marzo");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        w.CmdCreaInventario_Click();
        EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "operazione terminata");
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        // The date is still 1 March, so a second inventory is refused although its name is new;
        // the list below still holds one entry.
        w.TxtNomeInventario->setText("Altro");
        w.CmdCreaInventario_Click();
        EXPECT_EQ(script.shown().value(1).texts["lblMsg"], QString::fromUtf8("Inventario già memorizzato"));
    }
    EXPECT_EQ(w.CmbStoricoInv->count(), 1);
    EXPECT_EQ(w.CmbInventari->findText("Marzo"), 0);
    // Two of one name: the first goes with its lines, the other stays.
    DbStoricoCassa.exec("INSERT INTO ListaInventari (DataInventario, Descrizione) VALUES ('2026-04-01', 'Marzo')");
    // The row was inserted by plain SQL, so its id is read back as the highest one and used for
    // its line.
    const qint32 second = DbStoricoCassa.scalar("SELECT MAX(IdInventario) FROM ListaInventari").toInt();
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità) VALUES (?, 'X', 1)", {second});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("frmInfo");
    // The second inventory went into the table directly; the reload brings the combo box up to
    // date before a name is chosen.
    w.CaricaInventari();
    w.CmbStoricoInv->setCurrentText("Marzo");
    StatementPlans plans;  // every count stores every item: an inventory's lines are found by its id
    w.CmdCancInv_Click();
    EXPECT_EQ(plans.scanning("InventarioProdotti").join("\n").toStdString(), "");
    EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "Operazione conclusa");
    // The name alone can't tell the two apart. The id that remains shows that the earlier one was
    // deleted, and the single line left belongs to the later one.
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT IdInventario FROM ListaInventari").toInt(), second);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 1);
    EXPECT_EQ(w.CmbStoricoInv->count(), 1);
}

// The store and delete questions as asked, a cancel or a "no" storing or deleting nothing, and the
// frame's warehouse kept by its id (-1 for a name no warehouse has).
TEST(StockMaintenance, InventoryQuestionsAndTheFramesWarehouse) {
    MaintenanceSite site;
    MaintenanceSite::item("X", "X", 10, 2);
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (2, 'Nord')");
    Magazzino& w = MaintenanceSite::window();
    w.CmdInventario_Click();
    w.DtpDataRegInventario->setDate(QDate(2026, 3, 1));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        // Cancelling ends the step at the question: one box is shown and the inventory list stays
        // empty.
        w.CmdCreaInventario_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Vuoi registrare l'inventario al 01/03/2026?");
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaInventari").toInt(), 0);
    DbStoricoCassa.exec("INSERT INTO ListaInventari (DataInventario, Descrizione) VALUES ('2026-02-01', 'Febbraio')");
    w.CaricaInventari();
    w.CmbStoricoInv->setCurrentText("Febbraio");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdCancInv_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Vuoi cancellare:Febbraio");
        EXPECT_EQ(script.shown()[0].caption, "Eliminazione Inventario");
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaInventari").toInt(), 1);
    {
        // A delete that fails says so and keeps the inventory, never "Operazione conclusa".
        DbStoricoCassa.exec("CREATE TRIGGER fail BEFORE DELETE ON ListaInventari BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdCancInv_Click();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Cancellazione non riuscita: l'inventario resta memorizzato.");
        DbStoricoCassa.exec("DROP TRIGGER fail");
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaInventari").toInt(), 1);
    w.CbMagInv->setCurrentText("Nord");
    // The handler turns the chosen name into the warehouse id kept in TxtIdMagInv, so "Nord" gives
    // 2.
    w.CbMagInv_Click();
    EXPECT_EQ(w.TxtIdMagInv->text(), "2");
    // Made editable for the test, because a fixed list wouldn't accept a name that isn't among its
    // entries.
    w.CbMagInv->setEditable(true);
    w.CbMagInv->setEditText("Nessuno");
    w.CbMagInv_Click();
    EXPECT_EQ(w.TxtIdMagInv->text(), "-1");
}

TEST(StockMaintenance, AtDateModeAndStoredView) {
    MaintenanceSite site;
    // Three units of measure on purpose: pieces, kilograms and grams are totalled differently
    // further down.
    MaintenanceSite::item("X", "X", 6, 2);
    MaintenanceSite::item("K", "Farina", 4, 1, 0, "KG");
    MaintenanceSite::item("G", "Sale", 500, 0.01, 0, "GR");
    // Loads after the date: 4 pieces of X bought on the 10th, booked by the goods receipt.
    CaricaMagazzinoRAM();
    // The receipt books 4 pieces on 10 June and raises the stock of X from 6 to 10. It is the one
    // movement that the calculations below have to take off or add.
    ASSERT_TRUE(receiveGoods(goodsreceipt::KindInvoice, "10", QDate(2026, 6, 10), "X", 4, "2").saved);
    ASSERT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Quantità FROM Magazzino WHERE BarCode = 'X'").toDouble(), 10);
    Magazzino& w = MaintenanceSite::window();
    // Today refuses.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdCalcolaInventario_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Calcolo per date antecedenti.");
        EXPECT_FALSE(w.atDateMode());
    }
    w.MaskDataInventario->setDate(QDate(2026, 6, 1));
    EXPECT_TRUE(w.atDateMode()) << "a past date arms the mode";
    // Today needs no calculation, so choosing it switches the mode off again, just as a past date
    // switched it on.
    w.MaskDataInventario->setDate(platform::now().date());
    EXPECT_FALSE(w.atDateMode());
    w.MaskDataInventario->setDate(QDate(2026, 6, 1));
    ModalScript answers;
    // The answer is queued here but used by the second press: the first merely switches the armed
    // mode off and asks nothing.
    answers.expect("FrmNewMsgBox").click("CmdOk");  // yes
    // Unchecked, the calculation starts from the present stock and takes off what came in after
    // the date; checked, it starts from a stored inventory and adds what came later.
    w.CheckAsc->setChecked(false);                  // backward from today
    // Armed by the picker already: the button switches it off; pressed again it asks and locks.
    w.CmdCalcolaInventario_Click();
    EXPECT_FALSE(w.atDateMode());
    {
        StatementPlans plans;  // the stock at a date replays the movements of its period only
        w.CmdCalcolaInventario_Click();
        EXPECT_EQ(plans.scanningAny({"MovimentiCarico", "MovimentiScarico"}).join("\n").toStdString(), "");
    }
    EXPECT_TRUE(w.atDateMode());
    // The search frame is locked while the list shows another day's figures, and is released when
    // the mode ends.
    EXPECT_FALSE(w.FrameRicerca->isEnabled());
    EXPECT_TRUE(w.inventoryView());
    ListModel& m = w.ListMagazzino->model();
    const int x = column(m, 1).indexOf("X") + 1;
    ASSERT_GT(x, 0);
    EXPECT_EQ(m.item(x).SubItems(4), "6,00") << "10 now, 4 bought after the date";
    EXPECT_EQ(m.item(x).Text, "");
    EXPECT_FALSE(m.item(x).SubItems(10).isEmpty()) << "the sale price is kept for a stored inventory";
    // 6 pieces of X and 500 grams of Sale add up to 506. Farina, in kilograms, has its own total
    // of 4.
    EXPECT_EQ(w.lblTotQtaPz->text(), "506") << "grams count under pieces at a date";
    EXPECT_EQ(w.LblTotQtaKg->text(), "4");

    // Stored as an inventory: the lines hold what the list shows, sale price included.
    MaintenanceSite::storeInventory(w, QDate(2026, 6, 1), "Giugno");
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT PrezzoVendita FROM InventarioProdotti WHERE BarCode = 'X'").toDouble(), 5);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Quantità FROM InventarioProdotti WHERE BarCode = 'X'").toDouble(), 6);

    // Forward from that inventory to the 20th replays the load.
    w.CheckAsc->setChecked(true);
    w.MaskDataInventario->setDate(QDate(2026, 6, 20));
    w.MaskDataInventario_Click();
    // The stored 6 of 1 June plus the 4 loaded on the 10th give 10 on the 20th.
    EXPECT_EQ(m.item(column(m, 1).indexOf("X") + 1).SubItems(4), "10,00");

    // Off again, then the stored view.
    w.CmdCalcolaInventario_Click();
    EXPECT_FALSE(w.atDateMode());
    EXPECT_TRUE(w.FrameRicerca->isEnabled());
    // Figures unlike today's stock and cost, so that the view can show 3,00 only by reading the
    // stored line.
    DbStoricoCassa.exec("UPDATE InventarioProdotti SET Quantità = 3, Costo = 1.5 WHERE BarCode = 'X'");
    // The id comes from the inventory list, which has one entry here, so exactly one line is
    // added. Its barcode belongs to no product.
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità, Costo, PrezzoVendita) "
                        "SELECT IdInventario, 'GONE', 1, 1, 1 FROM ListaInventari");
    w.CmbInventari->setCurrentText("Giugno");
    w.CmdCercaMagazzino_Click();
    EXPECT_TRUE(w.inventoryView());
    EXPECT_EQ(w.LbltitleLista->text(), "Giugno");
    const int h = column(m, 1).indexOf("X") + 1;
    ASSERT_GT(h, 0);
    // The two asterisks in front of the description mark a row as part of a stored inventory.
    EXPECT_EQ(m.item(h).SubItems(2), "** X");
    EXPECT_EQ(m.item(h).SubItems(4), "3,00");
    EXPECT_EQ(column(m, 1).indexOf("GONE"), -1) << "a barcode no longer in memory is left out";
    {
        ModalScript script;
        script.expect("frmInfo");
        w.ListMagazzino_DblClick();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Inventario. Impossibile modificare il prodotto");
    }
    {
        ModalScript script;
        script.expect("frmInfo");
        // A name that matches no stored inventory is told in an information box.
        w.CmbInventari->setCurrentText("Nessuno");
        w.CmdCercaMagazzino_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Inventario non trovato");
    }
}

TEST(StockMaintenance, PhysicalCount) {
    MaintenanceSite site;
    MaintenanceSite::item("UP", "Su", 5, 2);
    MaintenanceSite::item("DOWN", "Giu", 5, 2);
    MaintenanceSite::item("SAME", "Pari", 5, 2);
    MaintenanceSite::item("ZERO", "Zero", 5, 3);
    MaintenanceSite::item("FAIL", "Rotto", 5, 2);
    Magazzino& w = MaintenanceSite::window();
    w.CmdInventario_Click();
    ListModel& inv = w.LstInvFisico->model();
    ASSERT_EQ(inv.count(), 5);
    // Enters one counted quantity the way a user does: select the row, open the entry frame, type
    // and save. It writes to the list only; the stock changes when the whole count is registered.
    const auto count = [&](const QString& bc, const QString& qty) {
        inv.select(column(inv, 0).indexOf(bc) + 1);
        w.LstInvFisico_Click();
        ASSERT_TRUE(w.FrCambiaGiacenza->isVisibleTo(&w));
        w.TxtQtaFisica->setText(qty);
        w.CmdInsLstFisico_Click();
    };
    {
        ModalScript script;
        script.expect("frmInfo");
        inv.select(1);
        w.LstInvFisico_Click();
        w.TxtQtaFisica->setText("abc");
        w.CmdInsLstFisico_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Errore Digitazione");
        // A figure that can't be read leaves the entry frame open, so the test closes it before
        // the real entries.
        w.FrCambiaGiacenza->hide();
    }
    count("UP", "7,5");
    count("DOWN", "2");
    count("SAME", "5");
    count("ZERO", "0");
    count("FAIL", "9");
    // Once figures are entered the warehouse can't be switched, since they belong to the items
    // listed now. Registering the count unlocks it, as checked at the end.
    EXPECT_FALSE(w.CbMagInv->isEnabled());
    EXPECT_EQ(inv.item(column(inv, 0).indexOf("UP") + 1).SubItems(3), "7,5") << "stored as typed";
    // Fails one item out of five. The others must still be registered, because each item is its
    // own unit.
    DbPuntoCassa.exec("CREATE TRIGGER failMove BEFORE INSERT ON MovimentiCarico WHEN NEW.CodBarre = 'FAIL' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaStockFisico_Click();
    // The second box names the item that wasn't registered.
    EXPECT_TRUE(script.shown().value(1).texts["LblTitolo"].contains("FAIL"));
    const auto stock = [](const QString& bc) {
        return MaintenanceSite::bar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {bc}).toDouble();
    };
    EXPECT_DOUBLE_EQ(stock("UP"), 7.5);
    EXPECT_DOUBLE_EQ(stock("DOWN"), 2);
    EXPECT_DOUBLE_EQ(stock("ZERO"), 0);
    // The stock quantity is in DbBar and the movement in DbPuntoCassa, so a movement that fails
    // must also undo the quantity in the other database.
    EXPECT_DOUBLE_EQ(stock("FAIL"), 5) << "the failed movement rolls back its item";
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Costo FROM Magazzino WHERE BarCode = 'ZERO'").toDouble(), 3) << "cost kept";
    struct Row {
        const char* barcode;
        const char* kind;
        const char* state;
        // The quantity is the difference without a sign and the kind tells the direction. UP goes
        // from 5 to 7.5, a load of 2.5; DOWN from 5 to 2, a requisition of 3; ZERO from 5 to 0, a
        // requisition of 5. The stock column holds the counted figure.
        double quantity, stock;
    } rows[] = {{"UP", "Carico senza Documento", "Carico", 2.5, 7.5},
                {"DOWN", "Requisizione", "-->MISCELLANEA", 3, 2},
                {"ZERO", "Requisizione", "-->MISCELLANEA", 5, 0}};
    // UP, DOWN and ZERO make the three movements: SAME was counted as held, and FAIL was rolled
    // back.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 3) << "equal counts skipped";
    for (const Row& r : rows) {
        QSqlQuery q = DbPuntoCassa.query("SELECT TipoDocumento, Stato, Quantità, Giacenza, NumDocumento, Causale, IdMagazzino "
                                         "FROM MovimentiCarico WHERE CodBarre = ?",
                                         {QString(r.barcode)});
        ASSERT_TRUE(q.next()) << r.barcode;
        EXPECT_EQ(q.value(0).toString(), r.kind) << r.barcode;
        EXPECT_EQ(q.value(1).toString(), r.state) << r.barcode;
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), r.quantity) << r.barcode;
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), r.stock) << r.barcode;
        EXPECT_EQ(q.value(4).toString(), countDocumentNumber(w.DtpDataRegInventario->date()));
        EXPECT_EQ(q.value(5).toString(), "Allineamento Inventario");
        EXPECT_EQ(q.value(6).toInt(), 0);
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(), 1);
    // Written again with another time on the same date, the header is replaced and the number of
    // headers stays 1.
    writeCountHeader(w.DtpDataRegInventario->date(), QTime(9, 0));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(), 1) << "same date: rewritten";
    EXPECT_FALSE(w.FrInventario->isVisibleTo(&w));
    EXPECT_TRUE(w.CbMagInv->isEnabled());
    EXPECT_FALSE(w.CmdSalvaStockFisico->isEnabled());
}

// The count's confirmation declined changes nothing; a count of no typed value writes the day's
// header alone; the same count registered again on that day rewrites the header and writes no
// movement, the held quantities being the counted ones by then.
TEST(StockMaintenance, CountDeclinedEmptyAndRegisteredTwice) {
    MaintenanceSite site;
    MaintenanceSite::item("A", "Acqua", 5, 2);
    MaintenanceSite::item("B", "Birra", 3, 1);
    Magazzino& w = MaintenanceSite::window();
    w.CmdInventario_Click();
    ListModel& inv = w.LstInvFisico->model();
    ASSERT_EQ(inv.count(), 2);
    const auto movements = [] { return DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(); };
    const auto headers = [] { return DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(); };
    // Registers the count with the given answer and returns the text of the second box, or an
    // empty string when the question was declined. The check on pending() catches a box that was
    // expected and didn't come.
    const auto registerCount = [&](const char* answer) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        if (QString(answer) == "CmdOk") script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione conclusa
        w.CmdSalvaStockFisico_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        return script.shown().size() > 1 ? script.shown()[1].texts.value("LblTitolo") : QString();
    };
    registerCount("cmdAnnulla");
    EXPECT_EQ(headers(), 0);
    EXPECT_TRUE(w.FrInventario->isVisibleTo(&w)) << "declined: the count stays open";
    EXPECT_EQ(registerCount("CmdOk"), "Operazione conclusa");
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(movements(), 0) << "nothing counted";

    // Registering closed the inventory frame, so each new count has to open it again.
    w.CmdInventario_Click();
    inv.select(1);
    w.LstInvFisico_Click();
    w.TxtQtaFisica->setText("4");
    w.CmdInsLstFisico_Click();
    EXPECT_EQ(registerCount("CmdOk"), "Operazione conclusa");
    // Acqua goes from 5 to 4, which makes one movement.
    EXPECT_EQ(movements(), 1);
    w.CmdInventario_Click();
    inv.select(1);
    w.LstInvFisico_Click();
    // The same figure again: 4 counted against 4 held leaves no difference to book.
    w.TxtQtaFisica->setText("4");
    w.CmdInsLstFisico_Click();
    EXPECT_EQ(registerCount("CmdOk"), "Operazione conclusa");
    EXPECT_EQ(movements(), 1) << "counted as held: no movement";
    EXPECT_EQ(headers(), 1) << "the day's header rewritten";
}

TEST(StockMaintenance, CountEntryEnterAndKeyboard) {
    MaintenanceSite site;
    MaintenanceSite::item("A", "Acqua", 5, 2);
    MaintenanceSite::item("B", "Birra", 3, 1);
    Magazzino& w = MaintenanceSite::window();
    w.CmdInventario_Click();
    ListModel& inv = w.LstInvFisico->model();
    // "B" counted and stored with "Salva"; then "A" typed and Enter pressed: Enter stores the figure
    // in the box as the entry's "Salva" does, and nothing is registered until the inventory's "Salva".
    inv.select(2);
    w.LstInvFisico_Click();
    w.TxtQtaFisica->setText("1");
    w.CmdInsLstFisico_Click();
    inv.select(1);
    w.LstInvFisico_Click();
    w.TxtQtaFisica->setText("4");
    {
        // The script is left without an expectation, so a box raised by Enter would show up in
        // shown().
        ModalScript script;
        QTest::keyClick(w.TxtQtaFisica, Qt::Key_Return);
        EXPECT_TRUE(script.shown().empty()) << "no question: the count is not registered by Enter";
    }
    EXPECT_EQ(inv.item(1).SubItems(3), "4") << "the typed figure is stored by Enter";
    // The entry frame closes after Enter, as after its own button, and the button that registers
    // the count becomes available.
    EXPECT_FALSE(w.FrCambiaGiacenza->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdSalvaStockFisico->isEnabled());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Vuoi registrare l'inventario fisico del ...?"
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione conclusa"
        w.CmdSalvaStockFisico_Click();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Operazione conclusa");
    }
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A'").toDouble(), 4);
    // The first entry, made with the button, is still in the list after the second one and is
    // registered together with it.
    EXPECT_DOUBLE_EQ(MaintenanceSite::bar("SELECT Quantità FROM Magazzino WHERE BarCode = 'B'").toDouble(), 1);
    EXPECT_FALSE(w.FrInventario->isVisibleTo(&w));
    // A press on the quantity, either mark-up or the new-barcode box opens the keyboard only while
    // it is switched on, and what is typed there lands in the box.
    for (bool on : {false, true}) {
        // Each box is tried with the setting off and on: off, a press must leave the box empty and
        // open nothing.
        interfaceSettings().TastieraVirtualeAttiva = on;
        for (QLineEdit* box : {w.TxtQta, w.TxtRicarico, w.TxtRicaricoP2, w.TxtNewCodBar}) {
            ModalScript script;
            box->clear();
            if (on)
                script.expect("frmTastiera").then([](Form& kb) {
                    // The keyboard's display is filled directly and confirmed, in place of
                    // pressing its keys one by one.
                    static_cast<frmTastiera&>(kb).lblDigitazione->setText("8001");
                    static_cast<frmTastiera&>(kb).cmdConferma_Click();
                });
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent returns after the press has been handled, the modal keyboard included, so
            // the text can be checked on the next lines.
            QCoreApplication::sendEvent(box, &press);
            EXPECT_EQ(script.shown().size(), on ? 1 : 0) << box->objectName().toStdString();
            EXPECT_EQ(box->text(), on ? "8001" : "") << box->objectName().toStdString();
        }
    }
}

// An English station's count stores the kind keywords, as every other writer does, in its
// document number and its header's description too.
TEST(StockMaintenance, CountRowsInEnglish) {
    MaintenanceSite site;
    // Must follow the construction of the site, which loads the keywords without a translation;
    // this call loads them again with an English one.
    parolechiavetradotte([](const QString& t) {
        if (t == "Requisizione") return QStringLiteral("Transfer");
        if (t == "Allineamento Inventario") return QStringLiteral("Inventory alignment");
        if (t == "Carico senza Documento") return QStringLiteral("Load without document");
        return t;
    });
    MaintenanceSite::item("DOWN", "Giu", 5, 2);
    MaintenanceSite::item("UP", "Su", 1, 2);
    CaricaMagazzinoRAM();
    StockProductView p;
    p.BarCode = "DOWN";
    // The item carries the quantity held, and the function compares the count with it: 1 against 5
    // is a requisition, and 3 against 1 for UP is a load.
    p.Quantita = 5;
    p.Costo = 2;
    EXPECT_TRUE(saveCountedItem(p, 1, QDate(2026, 5, 2), QTime(8, 0)));
    StockProductView up = p;
    up.BarCode = "UP";
    up.Quantita = 1;
    EXPECT_TRUE(saveCountedItem(up, 3, QDate(2026, 5, 2), QTime(8, 0)));
    writeCountHeader(QDate(2026, 5, 2), QTime(8, 0));
    QStringList rows;
    QSqlQuery q = DbPuntoCassa.query("SELECT CodBarre, TipoDocumento, Causale FROM MovimentiCarico ORDER BY CodBarre");
    while (q.next()) rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    EXPECT_EQ(rows, QStringList({"DOWN|Requisizione|Allineamento Inventario", "UP|Carico senza Documento|Allineamento Inventario"}));
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT NumDocumento FROM MovimentiCarico").toString().startsWith("Allineamento Inventario_"));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT TipoDocumento || '|' || Descrizione FROM ListaCarichiRequisizioni").toString(),
              "Allineamento Inventario|Allineamento Inventario");
    // The view still says 5, so a count of 5 has no difference. The false means that no movement
    // was written, which isn't an error.
    EXPECT_FALSE(saveCountedItem(p, 5, QDate(2026, 5, 2), QTime(8, 0))) << "equal: nothing";
    p.BarCode = "NONE";
    // A barcode without a stock row is an error and throws, unlike the equal count above.
    EXPECT_THROW(saveCountedItem(p, 1, QDate(2026, 5, 2), QTime(8, 0)), AppError);
}

TEST(StockMaintenance, ItemCardKeys) {
    MaintenanceSite site;
    Magazzino& w = MaintenanceSite::window();
    // The item card is replaced by a recorder that notes the barcode and the calling key, so the
    // test can tell which key opened it and for which item.
    QStringList cards;
    bool saved = false;
    warehouseNeighbours().itemCard = [&](const QString& bc, const QString& caller) { cards << bc + "|" + caller; };
    // Captured by reference, so the test can switch between a card closed without saving and a
    // saved one.
    warehouseNeighbours().itemSaved = [&] { return saved; };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdModifica_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessun prodotto selezionato");
    }
    const int searches = w.searches();
    w.CmdAggiungi_Click();
    // The search is repeated only when the card reports a saved item; the counter shows the
    // difference between the two presses.
    EXPECT_EQ(w.searches(), searches) << "closed without saving";
    saved = true;
    w.CmdAggiungi_Click();
    EXPECT_EQ(w.searches(), searches + 1);
    MaintenanceSite::item("V", "Vino", 1, 1);
    w.CmdCercaMagazzino_Click();
    // Position 0 selects no row. Both recorded cards come from "Nuovo", with an empty barcode, and
    // "Modifica" adds none.
    w.ListMagazzino->model().select(0);
    w.CmdModifica_Click();
    EXPECT_EQ(cards, QStringList({"|MagazzinoInserimento", "|MagazzinoInserimento"})) << "no row selected: nothing";
    w.ListMagazzino->model().select(1);
    {
        // The module's password asked and refused: no card, no search; "Nuovo" is not guarded.
        ListItem& row = LstModuliPw(2).add("MagazzinoSkProdotto");
        row.setSubItems(2, "x");
        const int before = w.searches();
        ModalScript refused;
        refused.expect("frmCodice").click("CmdEsci");
        w.CmdModifica_Click();
        EXPECT_EQ(refused.pending(), 0);
        EXPECT_EQ(cards.size(), 2);
        EXPECT_EQ(w.searches(), before);
        w.CmdAggiungi_Click();
        EXPECT_EQ(cards.size(), 3);
        // Takes the card opened by "Nuovo" out again, so that the next one is at index 2, and the
        // guard is removed so that the double click isn't asked for a code.
        cards.removeLast();
        LstModuliPw(2).clear();
    }
    w.ListMagazzino_DblClick();
    EXPECT_EQ(cards.value(2), "V|MagazzinoModifica");
    // In delete-selection mode a double click opens nothing.
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    w.ListMagazzino_DblClick();
    // Still three: the double click in delete-selection mode added none.
    EXPECT_EQ(cards.size(), 3);
}

// A stored inventory shown again: its quantities and costs under today's item data, every row
// marked, the totals from the stored figures (grams counted as pieces, kilograms and litres on
// their own, the sale value at the stored price while the column shows today's), and two lines
// of one barcode shown twice.
TEST(StockMaintenance, StoredViewTotalsFromTheStoredFigures) {
    MaintenanceSite site;
    // One item for each unit, with costs and prices that differ enough for a wrong unit or price
    // to show in the totals.
    MaintenanceSite::item("P", "Pane", 3, 1, 0, "Pz", 2);
    MaintenanceSite::item("F", "Farina", 2.5, 2, 0, "KG", 3);
    MaintenanceSite::item("O", "Olio", 1.5, 4, 0, "LT", 8);
    MaintenanceSite::item("S", "Sale", 500, 0.01, 0, "GR", 1);
    Magazzino& w = MaintenanceSite::window();
    MaintenanceSite::storeInventory(w, QDate(2026, 5, 1), "Maggio");
    ASSERT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 4);
    // Today's price of Pane is 2; the stored line says 3. Olio is stored twice.
    DbStoricoCassa.exec("UPDATE InventarioProdotti SET PrezzoVendita = 3 WHERE BarCode = 'P'");
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità, Costo, PrezzoVendita) "
                        "SELECT IdInventario, 'O', 0.5, 4, 8 FROM ListaInventari");
    w.CmbInventari->setCurrentText("Maggio");
    w.CmdCercaMagazzino_Click();
    ListModel& m = w.ListMagazzino->model();
    // Four stored lines and the one added for Olio: lines are shown one by one and not merged by
    // barcode.
    ASSERT_EQ(m.count(), 5);
    for (const ListItem& it : m.items()) EXPECT_TRUE(it.SubItems(2).startsWith("** ")) << it.SubItems(2).toStdString();
    EXPECT_EQ(column(m, 1).count("O"), 2);
    const ListItem& pane = m.item(column(m, 1).indexOf("P") + 1);
    EXPECT_EQ(pane.SubItems(10), amountText(platform::Currency(2), true)) << "today's sale price";
    EXPECT_EQ(pane.SubItems(7), amountText(platform::Currency(3), true)) << "3 at 1";
    // Turns the formatted label text back into a number, so the totals can be compared as figures.
    const auto number = [](const QLabel* l) { return FormattaNumero(l->text(), false); };
    EXPECT_DOUBLE_EQ(number(w.lblTotProdotti), 5);
    // 3 pieces of Pane and 500 grams of Sale.
    EXPECT_DOUBLE_EQ(number(w.lblTotQtaPz), 503) << "grams count as pieces";
    EXPECT_DOUBLE_EQ(number(w.LblTotQtaKg), 2.5);
    EXPECT_DOUBLE_EQ(number(w.lblTotQtaLt), 2) << "both litre lines";
    // Pane 3 x 1, Farina 2.5 x 2, Olio 2 x 4 over both lines, Sale 500 x 0.01: 21 in all.
    EXPECT_DOUBLE_EQ(number(w.lblTotCosto), 3 + 5 + 8 + 5);
    // Pane counts at the stored 3 and not at today's 2: 3 x 3 = 9. Farina 2.5 x 3, Olio 2 x 8 and
    // Sale 500 x 1 bring the total to 532.50.
    EXPECT_DOUBLE_EQ(number(w.lblTotVendita), 9 + 7.5 + 16 + 500) << "at the stored prices";
}

// "Cambio Parametri" places its frame, keeps what was typed between openings and starts each
// opening on the warehouse the window shows; with a row ticked there is no message.
TEST(StockMaintenance, ParameterFrameKeepsItsFieldsAndTakesTheWindowsWarehouse) {
    MaintenanceSite site;
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'CENTRALE'), (3, 'FRIGO')");
    MaintenanceSite::item("V", "Vino", 4, 8);
    // The same wine held in warehouse 3, with the warehouse number in front of its barcode.
    MaintenanceSite::item("03V", "Vino", 2, 8, 3);
    Magazzino& w = MaintenanceSite::window();
    MaintenanceSite::tick(w, {"V"});
    ListModel& m = w.ListMagazzino->model();
    // A width of its own, to see whether opening the frame resets a column that is already
    // visible.
    m.column(1).Width = 450;
    {
        ModalScript none;
        w.CambioFornitore_Click();
        EXPECT_TRUE(none.shown().isEmpty()) << "a ticked row: no message";
    }
    EXPECT_EQ(m.column(1).Width, 450) << "a positive width stays";
    {
        // Placed as designed, in the window's scale once it is fitted to the screen.
        const double k = double(w.width()) / TwipsRect{0, 0, 15240, 11040}.toPixels().width();
        const TwipsRect r = twipsGeometry(w.FrCambioFornitore);
        const int want[4] = {4024, 2763, 7708, 3441}, got[4] = {r.left, r.top, r.width, r.height};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i] * k, 30) << i;
    }
    EXPECT_EQ(w.CmbMagCambio->currentText(), w.CbMagazzino->currentText());
    w.CmbFornitoreCambio->setCurrentText("Acme");
    w.CmbCambioGenere->setCurrentText("BIRRE");
    w.CmbTipoMateriale->setCurrentText("Vetro");
    w.TxtRicarico->setText("25");
    w.TxtRicaricoP2->setText("10");
    w.CmbMagCambio->setCurrentText("FRIGO");
    w.TxtIdMagCambio->setText("3");
    // Closing with the cancel button must not clear the fields: they are compared after the next
    // opening.
    w.CmdAnnullaFornitore->click();
    ASSERT_FALSE(w.FrCambioFornitore->isVisibleTo(&w));

    // The window switched to FRIGO: the frame opens on FRIGO and keeps the typed fields.
    w.CbMagazzino->setCurrentText("FRIGO");
    // Setting the text changes the box alone; the handler makes the window take over the
    // warehouse, which the assertion on its id confirms.
    w.CbMagazzino_Click();
    ASSERT_EQ(w.TxtIdMagazzino->text(), "3");
    MaintenanceSite::tick(w, {"03V"});
    w.CambioFornitore_Click();
    EXPECT_TRUE(w.FrCambioFornitore->isVisibleTo(&w));
    EXPECT_EQ(w.CmbMagCambio->currentText(), "FRIGO");
    EXPECT_EQ(w.TxtIdMagCambio->text(), "3");
    EXPECT_EQ(w.CmbFornitoreCambio->currentText(), "Acme");
    EXPECT_EQ(w.CmbCambioGenere->currentText(), "BIRRE");
    EXPECT_EQ(w.CmbTipoMateriale->currentText(), "Vetro");
    EXPECT_EQ(w.TxtRicarico->text(), "25");
    EXPECT_EQ(w.TxtRicaricoP2->text(), "10");

    // Back on CENTRALE with nothing ticked: the message once, titled, one button; the frame anyway.
    w.CbMagazzino->setCurrentText("CENTRALE");
    w.CbMagazzino_Click();
    // With no row ticked, opening the frame brings the message, but the frame still opens behind
    // it.
    MaintenanceSite::tick(w, {});
    w.CmdAnnullaFornitore->click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CambioFornitore_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Spuntare i Prodotti per cambiare i parametri.");
    EXPECT_EQ(script.shown()[0].caption, "Cambio Parametri");
    EXPECT_TRUE(w.FrCambioFornitore->isVisibleTo(&w));
    // The frame was last on FRIGO, so CENTRALE and id 0 can only come from the window's present
    // warehouse.
    EXPECT_EQ(w.CmbMagCambio->currentText(), "CENTRALE");
    EXPECT_EQ(w.TxtIdMagCambio->text(), "0");
}
