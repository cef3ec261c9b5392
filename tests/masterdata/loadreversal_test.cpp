/*
 * Reverses recorded warehouse movements on a test site and checks what that leaves in stock,
 * average cost and purchase history. The helpers write straight to three databases: products and
 * stock in DbBar, movements in DbPuntoCassa, purchase history in DbStoricoCassa. A test inserts
 * its items, calls CaricaMagazzinoRAM so that the in-memory product table matches them, then adds
 * a movement and passes its id to EliminaMovimentoMagazzino. Results are read back from the tables
 * and, in places, from ProdottiRam. The last test covers the mean purchase price, which uses the
 * purchase history alone.
 */
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/loadreversal.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "restaurantsite.h"

#include <gtest/gtest.h>

namespace {

// Adds one product and its stock row with the same cost. The codes are the current row count plus
// one, so they stay distinct while rows are only added. For a warehouse other than 0 the caller
// passes the barcode already prefixed with the two-digit warehouse number, e.g. "03A1" for
// warehouse 3.
void item(const QString& barcode, const QString& desc, double qty, double cost, int warehouse = 0) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 1)",
               {barcode, desc, DbBar.scalar("SELECT COUNT(*) + 1 FROM Prodotti").toInt(), cost});
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo) VALUES (?, ?, ?, ?, ?, ?)",
               {barcode, desc, warehouse, DbBar.scalar("SELECT COUNT(*) + 1 FROM Magazzino").toString(), qty, cost});
}

// Records a movement and returns its row id, the handle the reversal takes. Nothing here touches
// stock: the quantities given to item() stand for the state after the load. For a transfer,
// warehouse is the source and stato names the destination as "-->Name".
qint32 load(const QString& barcode, double q, double p, const QString& kind, int warehouse = 0, const QString& stato = "") {
    return qint32(DbPuntoCassa.insert("INSERT INTO MovimentiCarico (CodBarre, DataCarico, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato) "
                                      "VALUES (?, '2026-01-10 00:00:00', ?, ?, ?, ?, ?)",
                                      {barcode, kind, q, p, warehouse, stato}));
}

// The quantity is fixed at 1, whatever the movement's quantity, so the tests depend on which rows
// are removed and not on their amounts.
void purchase(const QString& doc, const QString& barcode, double price) {
    DbStoricoCassa.exec("INSERT INTO StoricoAcquisti (NumDocumento, DataAcquisto, BarCode, QtaAcquisto, PrezzoAcquisto) "
                        "VALUES (?, '2026-01-10 00:00:00', ?, 1, ?)", {doc, barcode, price});
}

double stockOf(const QString& b) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {b}).toDouble(); }
double costOf(const QString& b) { return DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = ?", {b}).toDouble(); }
int purchases() { return DbStoricoCassa.scalar("SELECT COUNT(*) FROM StoricoAcquisti").toInt(); }

}  // namespace

TEST(LoadReversal, PurchaseLoadComesOffStockAndAverage) {
    const struct {
        double stock, cost, q, p, stockAfter, costAfter;
    } cases[] = {
        {10, 3, 5, 2, 5, 4},    // (30 - 10) / 5
        {5, 3, 5, 2, 0, 5},     // the denominator is 0: the numerator
        {2, 3, 5, 2, -3, 4.0 / 3},  // |(6 - 10) / -3|
    };
    for (const auto& c : cases) {
        // A new site for each case: stock starts from the case's own figures and the count of
        // purchase rows below starts from zero.
        RestaurantSite site;
        item("A1", "Acqua", c.stock, c.cost);
        CaricaMagazzinoRAM();
        // Two documents with the same barcode, date and price, so only the document number tells
        // them apart. The apostrophe in it would break SQL text built by plain joining.
        purchase("F'12", "A1", c.p);
        purchase("F'13", "A1", c.p);
        const qint32 id = load("A1", c.q, c.p, parolaChiave("Fattura"));
        // The date passed differs from the stored 2026-01-10 and the kind is in lower case, yet
        // the reversal must still find its purchase row and succeed.
        EXPECT_TRUE(EliminaMovimentoMagazzino("F'12", QDate(2000, 1, 1), "fattura", id));
        EXPECT_DOUBLE_EQ(stockOf("A1"), c.stockAfter);
        // The cost is money: stored as memory holds it, to four decimals.
        EXPECT_EQ(platform::Currency::fromDouble(costOf("A1")), platform::Currency::fromDouble(c.costAfter));
        EXPECT_EQ(ProdottiRam()[cercacampoprodotti("A1", 0)].Costo, platform::Currency::fromDouble(c.costAfter));
        EXPECT_EQ(purchases(), 1);  // the other document's row stays
    }
}

TEST(LoadReversal, CreditNoteAndTransferGoBack) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (3, 'Bar'), (4, 'Cantina')");
    item("A1", "Acqua", 10, 3);
    item("03A1", "3-Acqua", 2, 2, 3);
    item("04B1", "4-Birra", 1, 1, 4);
    CaricaMagazzinoRAM();

    // A credit note took goods out, so its reversal adds them: 10 + 2 = 12.
    EXPECT_TRUE(EliminaMovimentoMagazzino("N1", QDate(), parolaChiave("Nota di credito"), load("A1", 2, 3, parolaChiave("Nota di credito"))));
    EXPECT_DOUBLE_EQ(stockOf("A1"), 12);

    purchase("R1", "A1", 2);
    // A transfer of 2 from the central warehouse to "Bar", written here in lower case. Undoing it
    // takes 2 from 03A1 (2 to 0) and returns them to A1 (12 to 14).
    EXPECT_TRUE(EliminaMovimentoMagazzino("R1", QDate(), parolaChiave("Requisizione"),
                                          load("A1", 2, 2, parolaChiave("Requisizione"), 0, "-->bar")));
    EXPECT_DOUBLE_EQ(stockOf("03A1"), 0);
    EXPECT_DOUBLE_EQ(stockOf("A1"), 14);
    EXPECT_EQ(purchases(), 0);

    // A load of warehouse 4 matches its purchase history on the base barcode.
    purchase("F4", "B1", 1);
    EXPECT_TRUE(EliminaMovimentoMagazzino("F4", QDate(), parolaChiave("DDT"), load("04B1", 1, 1, parolaChiave("DDT"), 4)));
    EXPECT_DOUBLE_EQ(stockOf("04B1"), 0);
    EXPECT_EQ(purchases(), 0);
}

// Transfers that leave a warehouse other than the central one: to another warehouse (04A1 goes
// back to 03A1) and back to the central one (A1 goes back to 03A1); the history is matched on A1.
TEST(LoadReversal, TransfersBetweenOtherWarehousesGoBack) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (3, 'Bar'), (4, 'Cantina')");
    item("A1", "Acqua", 10, 3);
    item("03A1", "3-Acqua", 5, 3, 3);
    item("04A1", "4-Acqua", 2, 3, 4);
    CaricaMagazzinoRAM();
    const QString req = parolaChiave("Requisizione");
    purchase("R1", "A1", 3);
    // Warehouse 3 had sent 2 to warehouse 4: 04A1 drops from 2 to 0 and 03A1 rises from 5 to 7.
    // The central A1 keeps its 10, though the purchase row removed is the one under A1.
    EXPECT_TRUE(EliminaMovimentoMagazzino("R1", QDate(), req, load("03A1", 2, 3, req, 3, "-->Cantina")));
    EXPECT_DOUBLE_EQ(stockOf("04A1"), 0);
    EXPECT_DOUBLE_EQ(stockOf("03A1"), 7);
    EXPECT_DOUBLE_EQ(stockOf("A1"), 10);
    EXPECT_EQ(purchases(), 0);
    // R2 has no purchase row, which does not stop the reversal. The 4 pieces leave A1 (10 to 6)
    // and return to 03A1 (7 to 11).
    EXPECT_TRUE(EliminaMovimentoMagazzino("R2", QDate(), req, load("03A1", 4, 3, req, 3, "-->Centrale")));
    EXPECT_DOUBLE_EQ(stockOf("A1"), 6);
    EXPECT_DOUBLE_EQ(stockOf("03A1"), 11);
}

TEST(LoadReversal, RefusedReversalsChangeNothing) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (3, 'Bar')");
    item("A1", "Acqua", 10, 3);
    CaricaMagazzinoRAM();
    purchase("D", "A1", 2);
    const QString req = parolaChiave("Requisizione");
    // One case for each refusal: an id with no movement, a destination missing from
    // UbicazioneMagazzini, a known destination with no 03A1 item, and a barcode with no product.
    // The load() calls run once, while the array is built.
    const struct {
        qint32 id;
        QString kind, message;
    } cases[] = {
        {9999, "Fattura", "Movimento non trovato"},
        {load("A1", 2, 2, req, 0, "-->Deposito"), req, "Centro non trovato:Centrale-Deposito"},
        {load("A1", 2, 2, req, 0, "-->Bar"), req, "Prodotto non trovatoAcqua -"},
        {load("ZZ", 2, 2, "Fattura"), "Fattura", "Prodotto non trovato -"},
    };
    for (const auto& c : cases) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(EliminaMovimentoMagazzino("D", QDate(), c.kind, c.id)) << c.message.toStdString();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], c.message);  // the box shows its text trimmed
    }
    EXPECT_DOUBLE_EQ(stockOf("A1"), 10);
    EXPECT_EQ(purchases(), 1);
    // The refused transfer to "Bar" must not have created a stock row there.
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino").toInt(), 1);

    // On an English station each fixed piece reads in English; the names stay as stored.
    station().Lingua = "English";
    addTranslation("Movimento non trovato", "Movement not found");
    addTranslation("Centro non trovato:", "Centre not found:");
    addTranslation("Prodotto non trovato", "Item not found");
    // Reuses the ids of the first round. This works only because a refusal leaves its movement in
    // place; otherwise these cases would all answer "Movement not found".
    const struct {
        qint32 id;
        QString kind, message;
    } english[] = {
        {cases[0].id, cases[0].kind, "Movement not found"},
        {cases[1].id, cases[1].kind, "Centre not found:Centrale-Deposito"},
        {cases[2].id, cases[2].kind, "Item not foundAcqua -"},
        {cases[3].id, cases[3].kind, "Item not found -"},
    };
    for (const auto& c : english) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(EliminaMovimentoMagazzino("D", QDate(), c.kind, c.id)) << c.message.toStdString();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], c.message);
    }
}

TEST(LoadReversal, FailedStepKeepsTheMovement) {
    RestaurantSite site;
    item("A1", "Acqua", 10, 3);
    CaricaMagazzinoRAM();
    // The trigger below fires per deleted row, so without this matching purchase the delete would
    // touch nothing and the failure would not occur.
    purchase("F1", "A1", 2);
    DbStoricoCassa.exec("CREATE TRIGGER fail BEFORE DELETE ON StoricoAcquisti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(EliminaMovimentoMagazzino("F1", QDate(), "Fattura", load("A1", 5, 2, "Fattura")));
    // A reversal that went through would leave 5. Both the table and the memory copy must still
    // say 10, so that they do not drift apart after a failure.
    EXPECT_DOUBLE_EQ(stockOf("A1"), 10);
    EXPECT_DOUBLE_EQ(ProdottiRam()[cercacampoprodotti("A1", 0)].Quantita, 10);
    EXPECT_TRUE(site.siteErrorLog().contains("EliminaMovimentoMagazzino"));
}

TEST(LoadReversal, MeanPurchasePrice) {
    RestaurantSite site;
    int shown = 0;
    QString text;
    // Stands in for the plain message box, counting the messages and keeping the last text.
    setPlainMessageHandler([&](const QString& t, int, const QString&) {
        ++shown;
        text = t;
        return 1;
    });
    // With no purchases the mean is 0 instead of a division by zero, and the message still
    // appears: it is the first of the two counted below.
    EXPECT_EQ(calcolaprezzodaacquisti("A1"), 0);
    DbStoricoCassa.exec("INSERT INTO StoricoAcquisti (BarCode, QtaAcquisto, PrezzoAcquisto) VALUES ('A1', 10, 2), ('A1', 1, 4), ('B', 1, 9)");
    // A plain mean of the row prices, (2 + 4) / 2 = 3. Weighting by quantity would give 24 / 11,
    // about 2.18. The row of "B" is left out.
    EXPECT_DOUBLE_EQ(calcolaprezzodaacquisti("A1"), 3);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(text, "3");
    // The handler holds references to this test's local variables, so it must be removed before
    // they go out of scope.
    setPlainMessageHandler({});
}
