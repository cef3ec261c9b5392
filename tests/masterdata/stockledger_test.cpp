/*
 * Checks that a stock booking keeps three places in step: the item's row in Magazzino, its cost in
 * Prodotti and its record in ProdottiRam. The usual order is to insert rows, load them with
 * CaricaMagazzinoRAM, book, and compare. The free functions book in one call, while a StockLedger
 * works inside a unit the caller opened: it sees its own bookings at once, but memory changes only
 * after the commit. Failure cases expect every place to keep its old value.
 */
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "masterdata/stockledger.h"

#include <gtest/gtest.h>

namespace {

// Writes only to the database, so CaricaMagazzinoRAM has to follow before mem() can find the item.
// The same cost goes into both tables, and the item belongs to warehouse 0.
void item(const QString& barcode, const QString& desc, double qty, double cost, const QString& codMateriale, int cod) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 1)",
               {barcode, desc, cod, cost});
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, ?, 'Pz')",
               {barcode, desc, codMateriale, qty, cost});
}

double stockOf(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
// SQL cannot bind table or column names, so these are put into the text, while the barcode stays a
// bound value. The key column differs: BarCodeField in Prodotti, BarCode in Magazzino.
double costOf(const char* table, const char* column, const QString& barcode) {
    return DbBar.scalar(QString("SELECT Costo FROM %1 WHERE %2 = ?").arg(table, column), {barcode}).toDouble();
}
// Searches again at each call, so it also finds a record that a booking has just added. The
// barcode must be known in memory.
const RecordProdottoRam& mem(const QString& barcode) { return ProdottiRam()[cercacampoprodotti(barcode, 0)]; }

}  // namespace

TEST(StockLedger, BooksRelativeQuantityAndCostInBothTablesAndMemory) {
    RestaurantSite site;
    item("B", "Acqua", 5, 1, "7", 1);
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli) VALUES ('B', 10, 1)");
    CaricaMagazzinoRAM();
    DbBar.exec("UPDATE Magazzino SET Quantità = 6 WHERE BarCode = 'B'");  // another station booked 1 meanwhile

    // Memory still holds 5 while the row holds 6. The booking applies -2 to the row and gives 4;
    // writing back a total worked out from memory would give 3 and lose the other station's
    // booking.
    EXPECT_TRUE(RegistraQtaCosto("B", -2, platform::Currency::fromText("1.5")));
    EXPECT_DOUBLE_EQ(stockOf("B"), 4);
    EXPECT_DOUBLE_EQ(costOf("Magazzino", "BarCode", "B"), 1.5);
    EXPECT_DOUBLE_EQ(costOf("Prodotti", "BarCodeField", "B"), 1.5);
    EXPECT_DOUBLE_EQ(mem("B").Quantita, 4);           // as read back from the row
    EXPECT_DOUBLE_EQ(mem("B").QuantitaConOrdini, 13);  // 5 + 10 - 2
    EXPECT_EQ(mem("B").Costo, platform::Currency::fromText("1.5"));

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    // An unknown barcode is answered by a message box and false, not by an exception.
    EXPECT_FALSE(RegistraQtaCosto("NONE", 1, 1));
    EXPECT_TRUE(script.shown()[0].texts["LblMessaggio"].startsWith("Errore. barcode. non trovato NONE-") ||
                script.shown()[0].texts.values().join("|").contains("Errore. barcode. non trovato NONE-"));
}

TEST(StockLedger, FailureOnTheSecondWriteLeavesBothTablesAndMemory) {
    RestaurantSite site;
    item("B", "Acqua", 5, 1, "7", 1);
    CaricaMagazzinoRAM();
    // The trigger hits Prodotti only, so the write to Magazzino can succeed first and must then be
    // undone. The caller gets false, and the error is logged under the function's name.
    DbBar.exec("CREATE TRIGGER failProduct BEFORE UPDATE ON Prodotti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(RegistraQtaCosto("B", -2, platform::Currency::fromText("1.5")));
    EXPECT_DOUBLE_EQ(stockOf("B"), 5);
    EXPECT_DOUBLE_EQ(costOf("Magazzino", "BarCode", "B"), 1);
    EXPECT_DOUBLE_EQ(mem("B").Quantita, 5);
    EXPECT_TRUE(site.siteErrorLog().contains("RegistraQtaCosto"));
}

TEST(StockLedger, OverlaySeenInsideTheUnitAndDroppedWithoutCommit) {
    RestaurantSite site;
    item("B", "Acqua", 10, 2, "7", 1);
    CaricaMagazzinoRAM();
    {
        platform::UnitOfWork uow(DbBar);
        StockLedger ledger(uow);
        // The average weighs stock against purchase: 10 at 2 and 10 at 4 make 60 over 20 pieces,
        // so 3.
        ledger.RegistraQtaCosto("B", 10, ledger.CalcolaPrezzoMedio("B", 4, 10));
        EXPECT_EQ(ledger.record(ledger.find("B")).Costo, platform::Currency(3));
        // Uses the uncommitted booking: 20 at 3 and 20 at 6 make 180 over 40, so 4.5. From the old
        // figures, 10 at 2, it would be about 4.67.
        EXPECT_EQ(ledger.CalcolaPrezzoMedio("B", 6, 20), platform::Currency::fromText("4.5"));  // on 20 at 3
        EXPECT_DOUBLE_EQ(mem("B").Quantita, 10);                       // memory waits for the commit
    }
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);
    EXPECT_EQ(mem("B").Costo, platform::Currency(2));
}

TEST(StockLedger, TransferCreatesTheTargetItem) {
    RestaurantSite site;
    item("B", "Acqua", 10, 2, "12", 5);
    CaricaMagazzinoRAM();
    const int b = cercacampoprodotti(QString("B"), 0);
    // Moves 4 pieces from warehouse 0 to 2, where the item does not exist yet. It is created with
    // the warehouse in barcode and description, and with the next free codes: cod 5 leads to 6,
    // material code 12 to 13.
    EXPECT_EQ(RequisisciProdotto(0, 2, b, 4, 2), platform::Currency(2));
    EXPECT_DOUBLE_EQ(stockOf("02B"), 4);
    EXPECT_DOUBLE_EQ(stockOf("B"), 6);
    EXPECT_EQ(DbBar.scalar("SELECT cod FROM Prodotti WHERE BarCodeField = '02B'").toInt(), 6);
    EXPECT_EQ(DbBar.scalar("SELECT CodMateriale FROM Magazzino WHERE BarCode = '02B'").toString(), "13");
    EXPECT_EQ(DbBar.scalar("SELECT Descrizione FROM Magazzino WHERE BarCode = '02B'").toString(), "2-Acqua");
    EXPECT_EQ(mem("02B").IdMagazzino, 2);
    EXPECT_DOUBLE_EQ(mem("02B").Quantita, 4);
    EXPECT_DOUBLE_EQ(mem("B").Quantita, 6);
    const int rows = ProdottiRam().ubound();

    // Copying onto the item again rewrites it and updates its record instead of adding one.
    EXPECT_EQ(CopiaProdottoMagazzino(b, 2, 9, 3, 0), cercacampoprodotti(QString("02B"), 0));
    EXPECT_EQ(ProdottiRam().ubound(), rows);
    EXPECT_DOUBLE_EQ(stockOf("02B"), 9);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = '02B'").toInt(), 1);
    const int w2 = cercacampoprodotti(QString("02B"), 0);
    // The new record lands at the former ubound(), so that value is one past the last record. The
    // source's own prefix is exchanged, not kept: 02B becomes 05B.
    EXPECT_EQ(CopiaProdottoMagazzino(w2, 5, 0, 0, 2), rows);  // 05B, 5-Acqua
    EXPECT_EQ(ProdottiRam()[rows].Descrizione, "5-Acqua");
    EXPECT_EQ(ProdottiRam()[rows].BarCode, "05B");
}

TEST(StockLedger, TransferBooksBothSidesOrNeither) {
    RestaurantSite site;
    item("B", "Acqua", 10, 2, "12", 5);
    CaricaMagazzinoRAM();
    const int b = cercacampoprodotti(QString("B"), 0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // The source item is missing, so nothing may be added to B either; the zero amount
        // returned marks the refusal.
        EXPECT_EQ(RequisisciProdotto(3, 0, b, 4, 2), platform::Currency());  // 03B does not exist
    }
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);

    // A target item another station made keeps its stock.
    DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES ('04B', 4, 7, 2)");
    // The row for 04B exists in the table but not in memory. Its 7 pieces must be added to, giving
    // 10; treating the item as new would leave 3.
    EXPECT_EQ(RequisisciProdotto(0, 4, b, 3, 2), platform::Currency(2));
    EXPECT_DOUBLE_EQ(stockOf("04B"), 10);
    EXPECT_DOUBLE_EQ(mem("04B").Quantita, 10);
    EXPECT_DOUBLE_EQ(stockOf("B"), 7);
}

TEST(StockLedger, BooksInsideTheCallersUnitOverSeveralFiles) {
    RestaurantSite site;
    item("B", "Acqua", 10, 2, "7", 1);
    CaricaMagazzinoRAM();
    const int b = cercacampoprodotti(QString("B"), 0);
    {
        // The unit belongs to DbPuntoCassa with DbBar attached as "bar", and the ledger needs that
        // alias to reach the stock tables. The purchase and the stock booking thus share one
        // commit.
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, "bar"}});
        StockLedger ledger(uow, "bar");
        uow.exec("INSERT INTO MovimentiCarico (CodBarre, Quantità, PrezzoAcquisto) VALUES ('B', 10, 4)");
        ledger.RegistraQtaCosto("B", 10, ledger.CalcolaPrezzoMedio("B", 4, 10));
        // The copy already returns the index its record will have, although the record is added
        // only at the commit.
        EXPECT_EQ(ledger.CopiaProdottoMagazzino(b, 3, 1, 5, 0), ProdottiRam().ubound());  // a new record, after the commit
        ledger.commit();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 1);
    EXPECT_DOUBLE_EQ(stockOf("B"), 20);
    EXPECT_DOUBLE_EQ(costOf("Prodotti", "BarCodeField", "B"), 3);
    EXPECT_EQ(mem("B").Costo, platform::Currency(3));
    EXPECT_EQ(mem("03B").Descrizione, "3-Acqua");
    EXPECT_DOUBLE_EQ(stockOf("03B"), 1);
}

// The copy of an item in another warehouse: barcode and description by the source's warehouse,
// the next product code and material code on empty tables, and a copy back into warehouse 0.
TEST(StockLedger, CopyNamesTheItemOfTheTargetWarehouse) {
    RestaurantSite site;
    DbBar.exec("DELETE FROM Prodotti");
    DbBar.exec("DELETE FROM Magazzino");
    CaricaMagazzinoRAM();
    RecordProdottoRam acqua;
    acqua.BarCode = "B";
    acqua.Descrizione = "Acqua";
    acqua.CodReparto = 2;
    // The source item is put into memory only, so the tables stay empty and the first copy has to
    // start both codes at 1.
    ProdottiRam().append(acqua);
    const int b = cercacampoprodotti(QString("B"), 0);
    // Index 0 does not count as a hit, so the search must return more than that.
    ASSERT_GT(b, 0);
    const int w3 = CopiaProdottoMagazzino(b, 3, 2, 1, 0);
    EXPECT_EQ(ProdottiRam()[w3].BarCode, "03B");
    EXPECT_EQ(ProdottiRam()[w3].Descrizione, "3-Acqua");
    EXPECT_EQ(DbBar.scalar("SELECT cod FROM Prodotti WHERE BarCodeField = '03B'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT CodMateriale FROM Magazzino WHERE BarCode = '03B'").toString(), "1");
    const struct {
        int target;
        const char* barcode;
        const char* description;
    } cases[] = {{5, "05B", "5-Acqua"}, {0, "B", "0-Acqua"}, {120, "120B", "120-Acqua"}};
    for (const auto& c : cases) {
        // The source is 03B, "3-Acqua", and its prefix comes off before the new one goes on.
        // Warehouse 0 gives a bare barcode, B, but still a number in the description, "0-Acqua".
        const int i = CopiaProdottoMagazzino(w3, c.target, 1, 1, 3);
        EXPECT_EQ(ProdottiRam()[i].BarCode, c.barcode) << c.target;
        EXPECT_EQ(ProdottiRam()[i].Descrizione, c.description) << c.target;
        EXPECT_EQ(DbBar.scalar("SELECT Descrizione FROM Magazzino WHERE BarCode = ?", {QString(c.barcode)}).toString(), c.description);
        EXPECT_EQ(DbBar.scalar("SELECT IdMagazzino FROM Magazzino WHERE BarCode = ?", {QString(c.barcode)}).toInt(), c.target);
    }
    // Three digits stay on: the copy of 120B into warehouse 4 takes off two of them.
    const int w120 = cercacampoprodotti(QString("120B"), 0);
    // Taking two characters off "120B" leaves "0B", and the prefix 04 makes it "040B".
    EXPECT_EQ(ProdottiRam()[CopiaProdottoMagazzino(w120, 4, 0, 0, 120)].BarCode, "040B");
}
