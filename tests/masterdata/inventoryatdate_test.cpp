#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "masterdata/inventoryatdate.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "tablebill.h"
#include "tests/reports/takingssale.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "warehouse/stock/magazzino.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Stock : RestaurantSite {
    int a = 0, b = 0, n = 0;
    Stock() {
        const struct {
            const char* barcode;
            const char* desc;
            int department;
            double qty, cost, price;
        } items[] = {{"A", "Acqua", 1, 20, 5, 9}, {"B", "Birra", 1, 4, 1.5, 3}, {"N", "Nodept", 0, 1, 1, 1}};
        for (const auto& i : items) {
            DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, PrezzoAttivo) VALUES (?, ?, ?, ?, ?, 1)",
                       {i.barcode, i.desc, i.department, i.cost, i.price});
            DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, 'Pz')",
                       {i.barcode, i.desc, i.qty, i.cost});
        }
        CaricaMagazzinoRAM();
        a = cercacampoprodotti(QString("A"), 0);
        b = cercacampoprodotti(QString("B"), 0);
        n = cercacampoprodotti(QString("N"), 0);
        DbStoricoCassa.exec("INSERT INTO ListaInventari (IdInventario, DataInventario) VALUES (1, '2026-01-01 00:00:00')");
        DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, BarCode, Quantità, Costo, PrezzoVendita) VALUES "
                            "(1, 'A', 10, 2, 8), (1, 'N', 5, 1, 1), (1, 'B', NULL, 7, 7)");
    }
    void load(const char* date, const char* time, const QString& kind, double q, double p, int warehouse = 0, const QString& stato = "",
              const char* barcode = "A") {
        DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, OraCarico, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {barcode, QString(date) + " 00:00:00", time, kind, q, p, warehouse, stato});
    }
    const RecordTotaleProdotto& at(int i) { return VettoreTotaliProdotti()[i]; }
};

}  // namespace

// Dishes sold at a table leave stock through the close's own movements: the stock at a date before
// the close still holds them and at its day not, read back from today and forward from the
// inventory alike, for a dish with a stock item of its own (the water, by its material code) and
// a dish sold as the shop's goods of its name (the beer).
TEST(InventoryAtDate, DishesClosedAtATableCountOnTheirDay) {
    Stock site;
    const QDateTime at(QDate(2026, 1, 12), QTime(21, 0));
    site.clock().set(at);
    QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
    station().PathBackup = "c:\\Vexano\\BckP";
    DbBar.exec("UPDATE Magazzino SET CodMateriale = '000001' WHERE BarCode = 'A'");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                 "('000001', 'Acqua', 'Acqua', 2, 'Bevande'), ('000002', 'Birra', 'Birra', 4, 'Bevande')");
    // The table's open order as the order save (SalvataggioComanda0) writes it, the one the close takes.
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (40, '5', 'Sala1', 2)");
    BillCloseData d = tableBill("14");
    tableBillLine(d.lines, "Acqua", "3", "6", "000001", "Bevande");
    tableBillLine(d.lines, "Birra", "2", "8", "000002", "Bevande");
    ASSERT_EQ(closeOrder(withBillFigures(d, platform::Currency(14)), at), BillCloseOutcome::Closed) << site.errorLog().toStdString();
    CaricaMagazzinoRAM();  // the back office reads the stock the close left
    ASSERT_DOUBLE_EQ(ProdottiRam()[site.a].Quantita, 17);
    ASSERT_DOUBLE_EQ(ProdottiRam()[site.b].Quantita, 2);

    CaricaInventarioMagazzinoDesc(QDate(2026, 1, 12));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 20);
    EXPECT_DOUBLE_EQ(site.at(site.b).Quantita, 4);
    EXPECT_DOUBLE_EQ(site.at(site.a).Costo.toDouble(), 5) << "an exit leaves the cost";
    CaricaInventarioMagazzinoDesc(QDate(2026, 1, 13));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 17);
    // Forward from the inventory of 1 January (10 of water): the close's 3 out on its day.
    CaricaInventarioMagazzino(QDate(2026, 1, 11));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 10);
    CaricaInventarioMagazzino(QDate(2026, 1, 12));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 7);
}

TEST(InventoryAtDate, ResetHoldsEveryProductAtZero) {
    RestaurantSite empty;
    AzzeraVettoreTotaliProdotti();
    EXPECT_EQ(VettoreTotaliProdotti().size(), ProdottiRam().ubound() + 2u);

    Stock site;
    AzzeraVettoreTotaliProdotti();
    EXPECT_EQ(VettoreTotaliProdotti().size(), ProdottiRam().ubound() + 2u);
    EXPECT_EQ(site.at(site.a).UnitaMisura, "Pz");
    EXPECT_EQ(site.at(site.a).Quantita, 0);
    EXPECT_EQ(site.at(site.a).Costo, 0);
}

TEST(InventoryAtDate, BackwardUndoesLoadsFromTheDateNewestFirst) {
    Stock site;
    site.load("2026-01-05", "10:00", "DDT", 5, 2);                         // before the date: kept
    site.load("2026-01-11", "09:00", "DDT", 10, 4);                        // undone second
    site.load("2026-01-11", "18:00", "Rettifica", 3, 3);                   // other kind: nothing
    site.load("2027-06-01", "08:00", parolaChiave("Nota di credito"), 2, 3);  // after today too, undone first
    CaricaInventarioMagazzinoDesc(QDate(2026, 1, 10));
    // Credit note back: (100 + 6) / 22; then the purchase out: (106 - 40) / 12.
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 12);
    EXPECT_DOUBLE_EQ(site.at(site.a).Costo.toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(site.at(site.a).PrezzoVendita.toDouble(), 9);
    EXPECT_DOUBLE_EQ(site.at(site.b).Quantita, 4);
    EXPECT_DOUBLE_EQ(site.at(site.b).Costo.toDouble(), 1.5);

    // Undoing a load that held the whole stock leaves the numerator.
    DbPuntoCassa.exec("DELETE FROM MovimentiCarico");
    site.load("2026-01-11", "09:00", "Fattura", 20, 4);
    CaricaInventarioMagazzinoDesc(QDate(2026, 1, 10));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 0);
    EXPECT_DOUBLE_EQ(site.at(site.a).Costo.toDouble(), 20);  // |100 - 80|
}

TEST(InventoryAtDate, ForwardReplaysFromTheInventoryAndMatchesTheStockValue) {
    Stock site;
    const QString req = parolaChiave("Requisizione");
    site.load("2026-01-01", "10:00", "Fattura", 10, 4);  // on the inventory's day: replayed
    site.load("2026-01-05", "10:00", req, 5, 7);         // out of warehouse 0: price taken, quantity out
    site.load("2026-01-06", "10:00", req, 1, 6, 3, "-->Bar", "03A");  // between other warehouses: A's stock stays
    site.load("2026-01-11", "10:00", "Fattura", 100, 100);     // after the date
    CaricaInventarioMagazzino(QDate(2026, 1, 10));
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 15);
    EXPECT_DOUBLE_EQ(site.at(site.a).PrezzoVendita.toDouble(), 8);
    EXPECT_DOUBLE_EQ(site.at(site.n).Quantita, 0);  // no department: its inventory line is not taken
    EXPECT_DOUBLE_EQ(site.at(site.b).Quantita, 0);  // empty counted quantity
    // The filtered products' value equals the stock value at the date.
    double value = 0;
    for (int i = 1; i <= ProdottiRam().ubound(); ++i)
        if (FiltraRichieste(i)) value += site.at(i).Quantita * site.at(i).Costo.toDouble();
    // The cost is money, to four decimals: 15 at 1,6667 is the stock's 25,00 to the cent.
    EXPECT_NEAR(value, CalcolaFinalStock(QDate(2026, 1, 10), &FiltraRichieste).toDouble(), 0.005);
    EXPECT_EQ(site.at(site.a).Costo, platform::Currency::fromText("1.6667"));

    // With a filter of the stock window: A left out keeps its replayed cost, the transfer out taken
    // at its price from 20 at 3 (as the transfer's writer averages it).
    setStockFilter([&](int i) { return i == site.b; });
    CaricaInventarioMagazzino(QDate(2026, 1, 10));
    EXPECT_NEAR(site.at(site.a).Costo.toDouble(), 25.0 / 15, 1e-4);
}

TEST(InventoryAtDate, ForwardOnTheInventoryDayOrWithoutOne) {
    Stock site;
    site.load("2026-01-01", "10:00", "Fattura", 10, 4);
    CaricaInventarioMagazzino(QDate(2026, 1, 1));  // the inventory as it is
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 10);
    EXPECT_DOUBLE_EQ(site.at(site.a).Costo.toDouble(), 2);

    ModalScript script;
    script.expect("frmInfo");
    CaricaInventarioMagazzino(QDate(2025, 12, 31));  // falls back on the backward computation
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Inventario non trovato");
    EXPECT_DOUBLE_EQ(site.at(site.a).Quantita, 10);  // 20 now, less the load since
}

// The recomputation replays the goods loads alone: the water the till sold between the inventory
// and a purchase does not change the quantity the purchase is averaged with.
TEST(InventoryAtDate, PriceRecomputationAveragesOverTheLoadsOnly) {
    Stock site;
    DbBar.exec("UPDATE Prodotti SET Cod = 501 WHERE BarCodeField = 'A'");
    bookBarcodeSale(QDateTime(QDate(2026, 1, 2), QTime(12, 0)), 1, "A", "8", "72");
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico WHERE CodBarre = 'A'").toInt(), 1);
    CaricaMagazzinoRAM();
    site.a = cercacampoprodotti(QString("A"), 0);
    site.load("2026-01-03", "10:00", "Fattura", 10, 4);  // the inventory's 10 at 2 and these 10 at 4: 3
    setPlainMessageHandler([](const QString&, int, const QString&) { return 1; });
    RicalcolaPrezziDaInventario(QDate(2026, 1, 10));
    setPlainMessageHandler({});
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'A'").toDouble(), 3);
    EXPECT_EQ(ProdottiRam()[site.a].Costo, platform::Currency(3));
}

TEST(InventoryAtDate, PriceRecomputationWritesRunningCosts) {
    Stock site;
    const QString req = parolaChiave("Requisizione");
    site.load("2026-01-01", "10:00", "Fattura", 10, 4);                                     // 10 at 2 + 10 at 4: 3
    site.load("2026-01-02", "10:00", req, 2, 99, 3, "-->" + parolaChiave("Magazzino centrale"));  // at the running cost: 3
    site.load("2026-01-03", "10:00", req, 5, 99);
    site.load("2026-01-04", "10:00", "Rettifica", 1, 1);
    site.load("2026-01-11", "10:00", "Fattura", 10, 100);  // after the date
    QStringList shown;
    setPlainMessageHandler([&](const QString& t, int, const QString&) {
        shown << t;
        return 1;
    });
    RicalcolaPrezziDaInventario(QDate(2026, 1, 10));
    EXPECT_EQ(shown, QStringList({"Acqua Rettifica", "Finito"}));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT GROUP_CONCAT(PrezzoAcquisto, ' ') FROM MovimentiCarico WHERE TipoDocumento = ?", {req}).toString(), "3.0 3.0");
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'A'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Prodotti WHERE BarCodeField = 'A'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A'").toDouble(), 20);
    EXPECT_EQ(ProdottiRam()[site.a].Costo, platform::Currency(3));
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'B'").toDouble(), 1.5);  // no loads

    // A requisition that takes the whole stock away moves it at the running cost, which stays.
    DbPuntoCassa.exec("DELETE FROM MovimentiCarico");
    site.load("2026-01-02", "10:00", req, 10, 99);  // the inventory's 10 at 2, all of them
    shown.clear();
    RicalcolaPrezziDaInventario(QDate(2026, 1, 10));
    EXPECT_EQ(shown, QStringList({"Finito"}));
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico").toDouble(), 2);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = 'A'").toDouble(), 2);
    EXPECT_EQ(ProdottiRam()[site.a].Costo, platform::Currency(2));

    shown.clear();
    DbStoricoCassa.exec("UPDATE ListaInventari SET DataInventario = '2026-01-10 00:00:00'");  // on the date: not used
    RicalcolaPrezziDaInventario(QDate(2026, 1, 10));
    EXPECT_EQ(shown, QStringList({"Non trovato inventario"}));
    setPlainMessageHandler({});
}

// Once the stock window is open, an inventory run takes the products its search section selects:
// the description anywhere in the text and with its case, the quantity against the run's own
// totals. A quantity box that holds no number shows "0" after the run.
TEST(InventoryAtDate, TheStockWindowsSearchSectionChoosesTheProducts) {
    Stock site;
    Magazzino& w = Magazzino::instance();
    w.TxtQta->clear();
    w.Descrizione->setCurrentText("cqu");
    CaricaInventarioMagazzino(QDate(2026, 1, 10));
    EXPECT_EQ(w.TxtQta->text(), "0");
    EXPECT_TRUE(FiltraRichieste(site.a));
    EXPECT_FALSE(FiltraRichieste(site.b));
    EXPECT_FALSE(FiltraRichieste(site.n)) << "no department";
    w.Descrizione->setCurrentText("acqua");
    EXPECT_FALSE(FiltraRichieste(site.a)) << "the case as typed";
    // The run's total of the water is its inventory's 10: more than 9 passes, more than 10 not.
    w.Descrizione->setCurrentText("");
    w.OptQta.at(0)->setChecked(true);
    w.TxtQta->setText("9");
    EXPECT_TRUE(FiltraRichieste(site.a));
    w.TxtQta->setText("10");
    EXPECT_FALSE(FiltraRichieste(site.a));
    w.Unload();
}
