/*
 * Drives the restaurant order window through its own handlers and checks the result in two places:
 * the rows of the order list and what the database tables, the ini file or the error log hold
 * afterwards. Every test first builds an OrderSite, then prepares the tables or service hooks it
 * needs, and only then calls the handler. Where a handler opens dialogs, a ModalScript must be
 * filled with the answers beforehand, because the call returns only after they are closed;
 * pending() at zero then proves that the expected dialogs all came up. List rows count from 1,
 * combo entries from 0.
 */
#include "orderrowline.h"
#include "modalscript.h"
#include "ordersheet.h"
#include "ordersite.h"
#include "core/settings/zoridini.h"
#include "core/forms/twips.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/forms/listview.h"
#include "core/base/settingrules.h"
#include "core/settings/interfacesettings.h"
#include "printing/bandedreport.h"
#include "restaurant/base/pantryservices.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/orders/terminalchoice.h"
#include "restaurant/reports/orderdetail.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace col;

// The price comes before the category here but after it in MenuStockItem, so the initialiser swaps
// them. The price is text with a decimal comma, "8,50", turned into an amount by amountFromText.
MenuStockItem item(qint32 warehouse, const char* code, const char* name, const char* price, const char* category) {
    return {warehouse, code, name, category, amountFromText(price)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Product search.

TEST(ProductSearch, ListsTheMenuWarehouseOnlyAndOrdersATappedDish) {
    OrderSite site;
    // One dish of warehouse 0, two of warehouse 100 and one of warehouse 7: only the two of 100
    // may be listed, the one with a blank code included.
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{item(0, "000001", "Acqua Bar", "1,00", "Bibite"), item(100, "000010", "Carbonara", "8,50", "Primi"),
                                          item(100, "", "Senza Codice", "2,00", "Primi"), item(7, "000011", "Tiramisu", "4,00", "Dolci")};
    };
    OrderForm& w = site.window();
    w.CmdCerca_Click();
    EXPECT_TRUE(w.FrameCercaProdotti->isVisibleTo(&w));
    EXPECT_FALSE(w.ssConto->isEnabled());
    // The reference stays good for the whole test: later searches refill this same model, so found
    // shows the new contents without being fetched again.
    ListModel& found = w.LstCercaProdView->model();
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.item(1).Text, "000010");
    EXPECT_EQ(found.item(1).SubItems(2), "8,50");
    EXPECT_EQ(found.item(1).SubItems(3), "Primi");
    EXPECT_EQ(w.CmbCampiRicerca[0]->currentText(), "Descrizione");
    // No selection, or a blank code: nothing, the panel stays.
    w.LstCercaProd_Click();
    // Row 2 is "Senza Codice". It is listed like the other dish but has no code to order by, so
    // the tap must leave the order empty and the panel open.
    found.select(2);
    w.LstCercaProd_Click();
    EXPECT_EQ(w.LstPortate().count(), 0);
    EXPECT_TRUE(w.FrameCercaProdotti->isVisibleTo(&w));
    found.select(1);
    w.LstCercaProd_Click();
    ASSERT_EQ(w.LstPortate().count(), 1);
    // A tapped dish becomes one portion: quantity 1, so total and unit price are both 8,50.
    // IdPiatto is the code 000010 with four zeros after it.
    const ListItem& row = w.LstPortate().item(1);
    EXPECT_EQ(row.Text, "000010");
    EXPECT_EQ(QStringList({row.SubItems(Qta), row.SubItems(Descrizione), row.SubItems(Totale), row.SubItems(PrezzoUnitario),
                           row.SubItems(Peso), row.SubItems(Stato), row.SubItems(Stampato), row.SubItems(CodPiatto)}),
              QStringList({"1", "Carbonara", "8,50", "8,50", "0", "New", "SI STAMPA", "000010"}));
    // The kitchen finds the dish by its code, as for a dish tapped on its page.
    EXPECT_EQ(row.SubItems(IdPiatto), "0000100000");
    EXPECT_EQ(row.SubItems(Genere), "Primi");
    EXPECT_FALSE(w.FrameCercaProdotti->isVisibleTo(&w));
    EXPECT_TRUE(w.ssConto->isEnabled());
    // No menu item at all: an empty list.
    orderWindowServices().menuStock = [] { return std::vector<MenuStockItem>{item(0, "000001", "Acqua", "1,00", "Bibite")}; };
    // Two rows were listed before this second search. A count of 0 shows that opening the panel
    // clears the old rows even when nothing takes their place.
    w.CmdCerca_Click();
    EXPECT_EQ(found.count(), 0);
    w.CmdFrmCercaProd_Click();
    EXPECT_FALSE(w.FrameCercaProdotti->isVisibleTo(&w));
}

// Keys typed in the search box: the third narrows the list; one that leaves nothing tells so and
// leaves the box empty (the key is not typed after it) with the whole list; Backspace empties it.
TEST(ProductSearch, TypedKeysNarrowTheListAndANoMatchEmptiesTheBox) {
    OrderSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{item(100, "000010", "Carbonara", "8,50", "Primi"), item(100, "000011", "Caprese", "7,00", "Antipasti"),
                                          item(100, "000012", "Tiramisu", "4,00", "Dolci")};
    };
    OrderForm& w = site.window();
    w.Show();
    w.CmdCerca_Click();
    ListModel& found = w.LstCercaProdView->model();
    // Sends a press and a release for each character, as a real key would. sendEvent delivers at
    // once, so the box and the list can be checked on the next line. The key code is counted from
    // Key_A, 'c' giving Key_A + 2, which holds for the letters A to Z only.
    const auto type = [&](const QString& keys) {
        for (QChar c : keys) {
            const int key = Qt::Key_A + (c.toUpper().unicode() - 'A');
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.TxtRicerca, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w.TxtRicerca, &release);
        }
    };
    // Only Carbonara and Caprese contain "ca", so a count of 3 proves that two characters do not
    // filter yet.
    type("ca");
    EXPECT_EQ(found.count(), 3);
    type("r");
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(w.TxtRicerca->text(), "car");
    {
        // The message opens while the key event is being handled, so its answer has to be scripted
        // before "z" is typed.
        ModalScript script;
        script.expect("frmInfo");  // Corrispondenza Non Trovata...
        type("z");
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(w.TxtRicerca->text(), "");
    EXPECT_EQ(found.count(), 3);
    // Typing again from the emptied box gives exactly "tir"; had the refused "z" been kept, the
    // text would be "ztir" and nothing would match.
    type("tir");
    EXPECT_EQ(w.TxtRicerca->text(), "tir");
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.item(1).SubItems(1), "Tiramisu");
    // The press alone is sent, without a release, so the clearing has to happen on the press. It
    // takes the whole text, not just the last character: "tir" becomes empty and not "ti".
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    QApplication::sendEvent(w.TxtRicerca, &back);
    EXPECT_EQ(w.TxtRicerca->text(), "");
    EXPECT_EQ(found.count(), 3);
}

// The panel where its layout puts it: 8200 x 9200 from (2500, 1000), "Chiudi" 1500 wide at (3350, 8400), the list
// 7800 x 6915 between the hint above it and "Chiudi" below.
TEST(ProductSearch, ThePanelAndItsListHaveTheirSizes) {
    OrderSite site;
    OrderForm& w = site.window();
    w.CmdCerca_Click();
    EXPECT_EQ(twipsGeometry(w.FrameCercaProdotti), (TwipsRect{2500, 1000, 8200, 9200}));
    // Positions are read while the panel is open, and the button's and the list's are both
    // relative to the panel, which is what makes them comparable below.
    const TwipsRect close = twipsGeometry(w.CmdFrmCercaProd), list = twipsGeometry(w.LstCercaProdView);
    EXPECT_EQ(QList<int>({close.left, close.top, close.width}), QList<int>({3350, 8400, 1500}));
    EXPECT_EQ(QList<int>({list.width, list.height}), QList<int>({7800, 6915}));
    const TwipsRect hint = twipsGeometry(w.control("Label9"));
    EXPECT_LE(hint.top + hint.height, list.top);
    // With the list 6915 high and the button at 8400, the list can start no lower than 1485.
    // Touching edges are allowed, overlapping ones are not.
    EXPECT_LE(list.top + list.height, close.top);
    w.CmdFrmCercaProd_Click();
}

// Choosing a warehouse must do two things: put its id in the window's field and write it to the
// station's ini file. The file is read back on its own, so a choice kept only in the window would
// fail.
TEST(ProductSearch, TheWarehouseChoiceIsStored) {
    OrderSite site;
    OrderForm& w = site.window();
    // The table is cut down to one warehouse, so entry 0 of the combo can only stand for id 100.
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec(QString::fromUtf8("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (100, 'Menù Ristorante')"));
    w.CbMagazzino->setCurrentIndex(0);
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "100");
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationSetUp), "TipoMagazzino", "OrdiniRistorante", ""), "100");
}

// ---------------------------------------------------------------------------------------------
// A new dish.

namespace {

// The four answers of a new dish: temporary (yes button or no), description, price, by weight;
// the centre chosen (empty: none) or cancelled.
void scriptNewDish(ModalScript& script, bool temporary, const QString& description, const QString& price, bool centreCancelled = false) {
    // The order of these lines is the order in which the dialogs open. A full run is five of them:
    // one question, then four entry boxes for description, price, weight and centre.
    script.expect("FrmNewMsgBox").click(temporary ? "CmdOk" : "CmdRiprova");
    script.expect("frmInserimentoDati").type("txtDato", description).click("CmdOk");
    // An empty answer confirmed with OK ends the entry, so no further dialog may be expected or
    // pending() would never reach zero.
    if (description.isEmpty()) return;
    script.expect("frmInserimentoDati").type("txtDato", price).click("CmdOk");
    if (price.isEmpty()) return;
    // "Falso" is the answer for a dish not sold by weight; it ends up as false in the alchilo
    // column.
    script.expect("frmInserimentoDati").type("txtDato", "Falso").click("CmdOk");
    // Nothing is typed for the centre: OK accepts what the box proposes, while cmdAnnulla gives up
    // the whole dish although the earlier answers were complete.
    script.expect("frmInserimentoDati").click(centreCancelled ? "cmdAnnulla" : "CmdOk");
}

}  // namespace

// Follows a temporary dish, the first answer being yes, into each column it fills, starting from
// an empty dish table.
TEST(NewDish, StoredWithTheNextCodeAndOrdered) {
    OrderSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    // With no production area on file, accepting the centre box stores the "Non in uso" keyword as
    // the centre.
    dbZorid.exec("DELETE FROM AreeProduzione");
    OrderForm& w = site.window();
    // The category of a new dish is taken from the title of this frame, so it must be set before
    // the entry starts.
    w.frPortate->setTitle("PRIMI");
    ModalScript script;
    scriptNewDish(script, true, "Spaghetti allo scoglio", "12,50");
    w.AggiungiPortataNuova();
    EXPECT_EQ(script.pending(), 0);
    QSqlQuery q = dbZorid.query("SELECT CodPiatto, NomeItaliano, NomeAbb, CostoMenu, CostoReale, TipoPiatto, CentroProduzione, alchilo "
                                "FROM TabellaPiatti");
    ASSERT_TRUE(q.next());
    // The first code given out in an empty table is 000002, not 000001.
    EXPECT_EQ(q.value(0).toString(), "000002");
    EXPECT_EQ(q.value(1).toString(), "Spaghetti allo scoglio");
    // The short name is the first 15 characters of the full one, and the space at the end is kept:
    // "Spaghetti allo ".
    EXPECT_EQ(q.value(2).toString(), "Spaghetti allo ");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12.5);
    // 9999 is the real cost given to a temporary dish whatever its price; for the others it is
    // worked out from the price.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 9999);
    EXPECT_EQ(q.value(5).toString(), "PRIMI");
    EXPECT_EQ(q.value(6).toString(), parolaChiave("Non in uso"));
    EXPECT_FALSE(q.value(7).toBool());
    EXPECT_FALSE(q.next());
}

// On an English station the new dish is stored under the category itself, and ordered from its page.
TEST(NewDish, StoredUnderTheCategoryWhateverTheLanguage) {
    OrderSite site;
    // Gives "Primi" a translation, so that a title taken from the translated text would show up as
    // a wrong category in the table.
    site.useEnglish({{"Primi", "First courses"}});
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    OrderForm& w = site.window();
    // The category keys must be loaded before key 0 can be pressed. The press sets the frame's
    // title to the category in capitals, "Primi" becoming "PRIMI", and the new dish is filed under
    // that title.
    w.CaricaGeneri(1);
    w.cmdGenere_Click(0);
    ASSERT_EQ(w.frPortate->title(), "PRIMI");
    ModalScript script;
    scriptNewDish(script, false, "Gricia", "9");
    w.AggiungiPortataNuova();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT TipoPiatto FROM TabellaPiatti WHERE NomeAbb = 'Gricia'").toString(), "PRIMI");
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Descrizione), "Gricia");
    EXPECT_EQ(w.frPortate->title(), "PRIMI");
}

// A name longer than a dish key holds shows on its key cut short: the new dish still goes on the
// order, under its stored short name.
TEST(NewDish, LongNameStillOrderedFromItsKey) {
    OrderSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    OrderForm& w = site.window();
    w.CaricaGeneri(1);
    w.cmdGenere_Click(0);
    ModalScript script;
    scriptNewDish(script, false, "Spaghetti allo scoglio", "12,50");
    w.AggiungiPortataNuova();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(w.LstPortate().count(), 1);
    // Letter case is levelled before comparing; what matters is that the 15 characters and their
    // trailing space survive the way from the key to the order.
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Descrizione).toUpper(), "SPAGHETTI ALLO ");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "12,50");

    // A second dish under the same short name would be ordered as the first: refused.
    ModalScript again;
    // Both full names differ, but their first 15 characters are the same, "Spaghetti allo ". The
    // clash is reported only after all the questions are answered, hence the extra message at the
    // end of the script.
    scriptNewDish(again, false, "Spaghetti allo scoglio e gamberi", "15");
    again.expect("FrmNewMsgBox").click("CmdOk");  // "Piatto già presente"
    w.AggiungiPortataNuova();
    EXPECT_EQ(again.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 1);
    EXPECT_EQ(w.LstPortate().count(), 1);
}

// Walks through the ways an entry can end: stored, refused as a duplicate, refused for its price,
// or given up at one of three points. All the cases share one dish table, so the final count
// covers them together.
TEST(NewDish, NextCodeDuplicatesAndCancels) {
    OrderSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    // The higher code goes in first, so the expected 000042 shows that the next code follows the
    // highest one, 41, and not the last one inserted, 7.
    site.dish("000041", "Carbonara", 8);
    site.dish("000007", "Amatriciana", 8);
    OrderForm& w = site.window();
    w.frPortate->setTitle("PRIMI");
    {
        ModalScript script;
        scriptNewDish(script, false, "Gricia", "9");
        w.AggiungiPortataNuova();
        EXPECT_EQ(dbZorid.scalar("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = 'Gricia'").toString(), "000042");
        // Both sides are compared as Currency, so the way the column stores the number does not
        // matter. A dish that is not temporary gets its real cost from CalcolaCostoReale.
        EXPECT_EQ(platform::Currency::fromVariant(dbZorid.scalar("SELECT CostoReale FROM TabellaPiatti WHERE NomeAbb = 'Gricia'")),
                  CalcolaCostoReale(platform::Currency(9)));
    }
    {
        ModalScript script;
        // The stored dish is "Carbonara": the duplicate check ignores letter case.
        scriptNewDish(script, false, "carbonara", "9");
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Piatto già presente"
        w.AggiungiPortataNuova();
        EXPECT_EQ(script.pending(), 0);
    }
    {
        ModalScript script;  // a price that is no amount is refused
        // The bad price is not caught when it is typed: the weight and centre boxes still open,
        // and the refusal comes after them.
        scriptNewDish(script, false, "Pici", "dieci");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.AggiungiPortataNuova();
        EXPECT_EQ(script.pending(), 0);
    }
    // No description, no price, then a cancelled centre. None of them shows a message, so the
    // script expects nothing beyond the entry dialogs.
    for (const auto& [description, price, centreCancelled] :
         {std::tuple{"", "", false}, std::tuple{"Pici", "", false}, std::tuple{"Pici", "7", true}}) {
        ModalScript script;
        scriptNewDish(script, false, description, price, centreCancelled);
        w.AggiungiPortataNuova();
        EXPECT_EQ(script.pending(), 0) << description;
    }
    // The two dishes present at the start plus "Gricia"; any refused or abandoned entry that left
    // a row would raise this.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 3);
}

// ---------------------------------------------------------------------------------------------
// Fixed menu.

TEST(FixedMenu, EveryDishOfTheMenuTimesTheCovers) {
    // covers is the text typed in the covers box and kind the CodArea2 of the category, which
    // decides whether it is a fixed menu. qty and total are the values expected on a dish row, and
    // are unused when inserted is false.
    struct Case {
        const char* covers;
        const char* kind;
        bool inserted;
        const char* qty;
        const char* total;
    };
    // Three covers at 10,00 make 30,00. Covers that are no number count as one, giving 10,00. A
    // category of kind "Primi" is not a fixed menu, so the call returns false and adds nothing.
    for (const Case& c : {Case{"3", "Menù Fisso", true, "3", "30,00"}, Case{"abc", "Menù Fisso", true, "1", "10,00"},
                          Case{"3", "Primi", false, "", ""}}) {
        // A new site for each case, so that dishes, categories and order rows of one do not reach
        // the next.
        OrderSite site;
        dbZorid.exec("DELETE FROM TabellaPiatti");
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, CodArea2) VALUES ('Menu Pranzo', ?)", {QString::fromUtf8(c.kind)});
        // Codes are made from the length of the name, 16 giving 000016 and 5 giving 00005 for both
        // "Primo" and "Dolce"; all four dishes still have to arrive on the order. The apostrophe
        // in the first name checks that it passes through the queries.
        for (const char* name : {"Antipasto d'oggi", "Primo", "Secondo", "Dolce"}) site.dish("0000" + QString::number(std::strlen(name)), name, 10, "Menu Pranzo");
        OrderForm& w = site.window();
        // A row already on the order shows that the menu is added after it: four dishes and this
        // one make 5, and "Primo", the second dish, lands on row 3.
        w.LstPortate().add("1").setSubItems(Descrizione, "Acqua");
        w.txtCoperti->setText(c.covers);
        // The pressed key only tells which menu is meant: its dish leads to the category, and
        // every dish of that category is ordered.
        w.txtPiattoNew[3]->setText("Antipasto d'oggi");
        EXPECT_EQ(w.InsMenuFisso(3), c.inserted) << c.covers << c.kind;
        ASSERT_EQ(w.LstPortate().count(), c.inserted ? 5 : 1);
        if (!c.inserted) continue;
        const ListItem& row = w.LstPortate().item(3);
        EXPECT_EQ(row.Text, "3");
        EXPECT_EQ(QStringList({row.SubItems(Qta), row.SubItems(Descrizione), row.SubItems(Totale), row.SubItems(PrezzoUnitario), row.SubItems(Stato)}),
                  QStringList({c.qty, "Primo", c.total, "10,00", ""}));
    }
    // A dish whose price cannot be read is logged and the menu's other dishes still follow.
    OrderSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, CodArea2) VALUES ('Menu Pranzo', ?)", {QString::fromUtf8("Menù Fisso")});
    for (const char* name : {"Antipasto", "Primo", "Secondo"}) site.dish("0000" + QString::number(std::strlen(name)), name, 10, "Menu Pranzo");
    // Text in the price column makes reading this one price fail, in the middle of the menu so
    // that a dish follows it.
    dbZorid.exec("UPDATE TabellaPiatti SET CostoMenu = 'dieci' WHERE NomeAbb = 'Primo'");
    OrderForm& w = site.window();
    w.txtCoperti->setText("2");
    w.txtPiattoNew[3]->setText("Antipasto");
    EXPECT_TRUE(w.InsMenuFisso(3));
    ASSERT_EQ(w.LstPortate().count(), 3);
    // The dish with the unreadable price keeps its row and name; the next one is priced as usual,
    // 2 covers at 10,00 making 20,00.
    EXPECT_EQ(w.LstPortate().item(2).SubItems(Descrizione), "Primo");
    EXPECT_EQ(QStringList({w.LstPortate().item(3).SubItems(Descrizione), w.LstPortate().item(3).SubItems(Totale)}),
              QStringList({"Secondo", "20,00"}));
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("InsMenuFisso"));
}

// ---------------------------------------------------------------------------------------------
// The order as an order terminal sends it, and the terminal choice.

TEST(TerminalSimulation, WritesTheLinesTheHeaderAndTheActiveTable) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8);
    // The same name in other letter case, with a terminal code of its own, so that the code sent
    // tells which of the two was picked: 55 is the first, 56 the second.
    site.dish("000011", "CARBONARA", 9);
    dbZorid.exec("UPDATE TabellaPiatti SET CodTarvo = 55 WHERE CodPiatto = '000010'");
    dbZorid.exec("UPDATE TabellaPiatti SET CodTarvo = 56 WHERE CodPiatto = '000011'");
    DbTarvo.exec("DELETE FROM RicezionePortate");
    DbTarvo.exec("DELETE FROM TavoliAttivi");
    // Table 12 is already active with order 9 and its bill flag set. Both values must be gone
    // afterwards, replaced by order 1 and a cleared flag.
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, Sala, NumeroOrdine, Conto) VALUES ('12', 'Sala1', 9, 1)");
    OrderForm& w = site.window();
    // Builds an order row cell by cell; withShownLine comes last because it has to work on a row
    // whose cells are filled.
    const auto add = [&](const QString& qty, const QString& name, const QString& variant, const QString& weight, const QString& state) {
        ListItem& it = w.LstPortate().add();
        it.setSubItems(Qta, qty);
        it.setSubItems(Descrizione, name);
        it.setSubItems(Variante, variant);
        it.setSubItems(Peso, weight);
        it.setSubItems(Stato, state);
        withShownLine(it);
    };
    add("2", " carbonara ", parolaChiave("SeguePrimi"), "", "Nor");  // found whatever its case, the first dish of the name
    // Sent with the name cut to 16 characters, "Una descrizione ", and the quantity with a point,
    // 0.35. No dish has this name, so its dish code is 0.
    add("0,35", "Una descrizione molto lunga", "", "1", "Mod");
    // A course call has neither quantity nor state: the quantity is stored as null and logged as
    // an error, the state becomes NEW, and the line is sent all the same.
    add("", "Segue", "", "", "");
    // Run twice to tell what piles up from what is replaced: three lines become six and the
    // waiter's table gets two rows, while the active table stays a single row.
    w.SimulaComandaPalmare();
    w.SimulaComandaPalmare();
    QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumeroTavolo, CodicePortata, Descrizione, Quantita, FlagPortata, CodVariante1, Peso "
                                "FROM RicezionePortate ORDER BY ID");
    QList<QStringList> lines;
    while (q.next()) {
        QStringList l;
        // Nulls are spelled out because toString() would turn a null and an empty text into the
        // same string.
        for (int k = 0; k < 8; ++k) l << (q.value(k).isNull() ? "null" : q.value(k).toString());
        lines << l;
    }
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringList({"PAL10062", "12", "55", " carbonara ", "2", "NOR", "799", "0"}));
    EXPECT_EQ(lines[1], QStringList({"PAL10062", "12", "0", "Una descrizione ", "0.35", "MOD", "0", "1"}));
    EXPECT_EQ(lines[2], QStringList({"PAL10062", "12", "0", "Segue", "null", "NEW", "0", "0"}));
    EXPECT_EQ(site.siteErrorLog().count("SimulaComandaPalmare"), 2) << site.siteErrorLog().toStdString();  // the course call's quantity, each run
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi").toInt(), 1);
    QSqlQuery t = DbTarvo.query("SELECT NumeroOrdine, Conto, codicetarvo240, NumeroCoperti FROM TavoliAttivi");
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.value(0).toInt(), 1);
    EXPECT_FALSE(t.value(1).toBool());
    EXPECT_EQ(t.value(2).toString(), "PAL60001");
    EXPECT_EQ(t.value(3).toInt(), 2);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodiceCartella = 'PAL60001' AND CodTavolo = '12'").toInt(), 2);
    EXPECT_TRUE(DbTarvo.scalar("SELECT PortateNuove FROM DatiMorvik240").toBool());
}

// Checks that only the orders matching both the window's table and its room get a command: of the
// four below, terminals 5 and 9. Table 12 in Sala2 and table 13 in Sala1 each match on one point
// only.
TEST(TerminalSimulation, TheBillIsConfirmedToEveryTerminalOrderOfTheTable) {
    OrderSite site;
    DbTarvo.exec("DELETE FROM CodaComandiTR");
    DbTarvo.exec("DELETE FROM OrdineDallaTarvo");
    DbTarvo.exec("INSERT INTO OrdineDallaTarvo (Tavolo, Sala, Tarvo, Cliente) VALUES ('12', 'Sala1', 5, '7'), ('12', 'Sala2', 6, '1'), "
                 "('13', 'Sala1', 8, '1'), ('12', 'Sala1', 9, '00012')");
    OrderForm& w = site.window();
    w.EliminaTavoloConTarvo();
    // Sorting by rowid gives the order in which the commands were queued.
    QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, ConfermaConto, NumTavolo, CodCliente, NomeFile FROM CodaComandiTR ORDER BY rowid");
    QList<QStringList> commands;
    while (q.next()) commands << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
    // The customer code is padded with zeros to five digits: "7" becomes "00007", while "00012"
    // stays as it is.
    EXPECT_EQ(commands, (QList<QStringList>{{"5", "1", "12", "00007", " "}, {"9", "1", "12", "00012", " "}}));
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM OrdineDallaTarvo").toInt(), 4);  // nothing removed
    // A table without terminal orders queues nothing.
    w.txtTavolo->setText("14");
    w.EliminaTavoloConTarvo();
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandiTR").toInt(), 2);
}

// The dialog hands its result over in Tag: the chosen terminal after confirming, empty after
// cancelling, even if a choice was confirmed just before.
TEST(TerminalChoice, ListsTheActiveTerminals) {
    OrderSite site;
    DbTarvo.exec("DELETE FROM Tarvo240Attive");
    // Inserted as 3, 1 and listed as 1, 3: the dialog sorts them, so entry 1 is terminal 3. The
    // rows must exist before the form is obtained, as its list is already filled by then.
    DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES (3), (1)");
    auto& dialog = form<frmSceltaTarvo>();
    ASSERT_EQ(dialog.cbTarvo->count(), 2);
    EXPECT_EQ(dialog.cbTarvo->itemText(0), "1");
    dialog.cbTarvo->setCurrentIndex(1);
    dialog.cmdConferma_Click();
    EXPECT_EQ(dialog.Tag, "3");
    dialog.cmdAnnulla_Click();
    EXPECT_EQ(dialog.Tag, "");
    dialog.Unload();
}

// ---------------------------------------------------------------------------------------------
// The order detail report and the recipe unload.

TEST(OrderDetailReport, LinesVariantsAndProductionAreas) {
    OrderSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, TipoPiatto) VALUES ('1', 'Vino Rosso', 'Vini'), ('2', 'Margherita', 'Pizze'), "
                 "('3', 'Carbonara', 'Primi'), ('4', 'Birra', 'Bevande')");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('5', '+Panna')");
    // Each line carries variant 5 in the second of its five variant columns. Code 99 has no dish
    // in the table.
    for (const char* code : {"1", "2", "3", "4", "99"})
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, numpiattiserviti, CodVariante, CodVariante2, "
                     "CodVariante3, CodVariante4, CodVariante5) VALUES (7, ?, 2, 1, 0, 5, 0, 0, 0)",
                     {QString(code)});
    const ReportRows rows = orderDetailRows(7);
    ASSERT_EQ(rows.rows.size(), 4u);  // the line of a missing dish is left out
    QStringList areas;
    for (const auto& r : rows.rows) areas << r[rows.column("Produzione")].toString();
    // Sorted so that the check does not hang on row order. Wines and drinks both go to "Bar",
    // pizzas to "Pizzeria" and first courses to "Cucina".
    areas.sort();
    EXPECT_EQ(areas, QStringList({"Bar", "Bar", "Cucina", "Pizzeria"}));
    // The five variants are joined by four carriage returns and empty ones keep their place, so
    // "+Panna" in second position has one return before it and three after.
    EXPECT_EQ(rows.rows[0][rows.column("Varianti")].toString(), QString("\r+Panna\r\r\r"));
    // The header from the window; no order number, no data.
    OrderSheet sheet;
    sheet.texts["txtComanda"] = "";
    const ReportDefinition report = rptDettaglioComanda(sheet);
    EXPECT_TRUE(report.source().rows.empty());
    // The report is built again after the number changes instead of reusing the one made without a
    // number.
    sheet.texts["txtComanda"] = "7";
    EXPECT_EQ(rptDettaglioComanda(sheet).source().rows.size(), 4u);

    // Handed the order window itself: the page header shows its fields, the waiter from its box.
    OrderForm& w = site.window();
    w.txtComanda->setText("7");
    w.txtsala->setText("Veranda");
    w.txtTavolo->setText("12");
    // A combo box that is not editable ignores setCurrentText for a name missing from its list;
    // made editable, it takes any waiter's name.
    w.cbCamerieri->setEditable(true);
    w.cbCamerieri->setCurrentText("Rossi M.");
    const ReportDefinition fromWindow = rptDettaglioComanda(w);
    QStringList values;
    for (const ReportControl& c : fromWindow.pageHeader.controls)
        if (c.kind == ReportControl::Label) values << c.text;
    // contains() on a string list compares whole entries, so "7" must be the full text of a label
    // and is not satisfied by a longer one.
    for (const char* shown : {"Veranda", "12", "7", "Rossi M."}) EXPECT_TRUE(values.contains(shown)) << shown << " " << values.join("|").toStdString();
    EXPECT_EQ(fromWindow.source().rows.size(), 4u);
}

// Through the pantry's own writer: the ingredient leaves the pantry as a sale, the recipe's
// quantity times the covers.
TEST(RecipeUnload, TheIngredientsLeaveThePantryThroughItsWriter) {
    OrderSite site;
    // Puts the pantry's own services back in place, so that the unload writes to the tables
    // instead of to a hook.
    resetPantryServices();
    dbZorid.exec("INSERT INTO Ricette (CodPiatto, CodProdotto, Quantitativo) VALUES ('10', 'P1', 0.15)");
    dbZorid.exec("INSERT INTO Magazzino (CodProdotto, Descrizione) VALUES ('P1', 'Farina')");
    dbZorid.exec("INSERT INTO Dispensa (CodProdotto, Descrizione, Giacenze, UnitaMisura, Costo) VALUES ('P1', 'Farina', 2, 'kg', 1)");
    // 0.15 for each of 2 covers is 0.3, which leaves 1.7 of the 2 in stock.
    site.window().ScalaDaRicetta("10", "2");
    EXPECT_EQ(dbZorid.scalar("SELECT Descrizione || '|' || Quantita || '|' || Causale || '|' || Movimento FROM DocumentiDiDispensa").toString(),
              "Farina|0.3|Vendita|U");
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT Giacenze FROM Dispensa WHERE CodProdotto = 'P1'").toDouble(), 1.7);
    EXPECT_FALSE(site.errorLog().contains("ScaladaRicetta"));
}

// Replaces the pantry's writer with a recorder, to see exactly what the window passes on: the
// product's description instead of its code, and the quantity as text with a decimal comma.
TEST(RecipeUnload, IngredientsTimesTheCovers) {
    OrderSite site;
    QStringList exits;
    // The hook holds exits by reference, so it may be called only while this test is running.
    pantryServices().MemorizzaUscita = [&](const QString& product, const QString& qty, const QString& causal) {
        exits << product + "|" + qty + "|" + causal;
    };
    // Dish 11 needs product PX, which is left out of Magazzino below; dish 12 has no recipe at
    // all.
    dbZorid.exec("INSERT INTO Ricette (CodPiatto, CodProdotto, Quantitativo) VALUES ('10', 'P1', 0.15), ('10', 'P2', 1), ('11', 'PX', 1)");
    dbZorid.exec("INSERT INTO Magazzino (CodProdotto, Descrizione) VALUES ('P1', 'Farina'), ('P2', 'Uova')");
    OrderForm& w = site.window();
    w.ScalaDaRicetta("10", "2");
    // 0.15 and 1 times 2 covers give "0,3" and "2": whole quantities carry no decimals.
    EXPECT_EQ(exits, QStringList({"Farina|0,3|Vendita", "Uova|2|Vendita"}));
    exits.clear();
    w.ScalaDaRicetta("12", "2");  // no recipe
    EXPECT_TRUE(exits.isEmpty());
    w.ScalaDaRicetta("11", "2");  // an ingredient missing from the pantry ends the routine
    EXPECT_TRUE(exits.isEmpty());
    EXPECT_TRUE(site.errorLog().contains("ScaladaRicetta"));
}
