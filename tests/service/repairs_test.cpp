#include "service/repairs/documentreconcile.h"
#include "service/repairs/stockrepairs.h"
#include "service/repairs/stockreplay.h"
#include "service/repairs/yearclearing.h"
#include "service/toolbox/frmassistenza.h"

#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "core/forms/formregistry.h"
#include "service/dataimport/aggiornaarchivio.h"
#include "platform/paths.h"
#include "restaurantsite.h"
#include "sourcetexts.h"
#include "statementplans.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

void item(const QString& barcode, const QString& desc, double qty, double cost, int cod) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 4, 1)",
               {barcode, desc, cod, cost});
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, ?, 'Pz')",
               {barcode, desc, QString::number(cod), qty, cost});
}
double stockOf(const QString& bc) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {bc}).toDouble(); }
double costOf(const QString& bc) { return DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = ?", {bc}).toDouble(); }
double productCost(const QString& bc) { return DbBar.scalar("SELECT Costo FROM Prodotti WHERE BarCodeField = ?", {bc}).toDouble(); }

// A shop with "Acqua" (B) 10 at 2.00, the supplier L'Orto and the warehouses Magazzino centrale (0) and Bar (3).
struct Shop {
    RestaurantSite site;
    Shop() {
        item("B", "Acqua", 10, 2, 1);
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (7, 'L''Orto')");
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, ?), (3, 'Bar')",
                          {parolaChiave("Magazzino centrale")});
        CaricaMagazzinoRAM();
        CaricaFornitoriRAM();
    }
};

void line(ListModel& list, const QString& desc, const QString& price, const QString& qty, const QString& party, const QString& num,
          const QString& date, const QString& kind = QString()) {
    ListItem& r = list.add(desc);
    r.setSubItems(1, price);
    r.setSubItems(2, qty);
    r.setSubItems(3, party);
    r.setSubItems(4, num);
    r.setSubItems(5, date);
    if (!kind.isEmpty()) r.setSubItems(6, kind);
}

int plainBoxes(ModalScript& s, int n) {
    for (int i = 0; i < n; ++i) s.expectPlain(1);
    return n;
}

}  // namespace

// The replay books only the 40 days, each day's loads before its requisitions, skips a line
// whose product is unknown, and keeps the costs: 10 at 2.00 and 5 at 3.50 give 2.50 on 15.
TEST(StockReplay, LoadsBeforeRequisitionsWithinTheDays) {
    Shop shop;
    ListModel docs, reqs;
    line(reqs, "Acqua", "1", "12", "Bar", "R1", "02/01/2017", parolaChiave("Requisizione"));
    line(docs, "Acqua", "9", "1", "L'Orto", "Z0", "01/01/2017");
    line(docs, "Nulla", "1", "1", "L'Orto", "Z1", "02/01/2017");
    line(docs, "Acqua", "3,50", "5", "L'Orto", "A12", "02/01/2017");
    line(docs, "Acqua", "9", "1", "L'Orto", "Z2", "11/02/2017");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expectPlain(1);  // prodotto non trovato: Nulla
    EXPECT_TRUE(generaRequisizioni(docs, reqs, true));
    EXPECT_EQ(script.pending(), 0);

    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM StoricoAcquisti").toInt(), 1);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT PrezzoRiferimento FROM StoricoAcquisti").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT GiacenzaAttuale FROM StoricoAcquisti").toDouble(), 15);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT NumDocumento FROM StoricoAcquisti").toString(), "A12-L Orto");
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT Giacenza FROM MovimentiCarico WHERE CodBarre = 'B' AND Quantità = 5").toDouble(), 10);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ProdottiFornitori").toInt(), 1);
    // The requisition of 12 came after the load (15 on hand), moving 12 to the Bar at 2.50.
    EXPECT_DOUBLE_EQ(stockOf("B"), 3);
    EXPECT_DOUBLE_EQ(stockOf("03B"), 12);
    EXPECT_DOUBLE_EQ(costOf("03B"), 2.5);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Stato FROM MovimentiCarico WHERE NumDocumento = 'R1'").toString(), "-->Bar");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(), 2);
    EXPECT_FALSE(QFile::exists(shop.site.path("Drovese.txt")));
}

// The replay of an English station stores the kind keywords; the loads of a site's file are
// found by the keyword, the station's word, or "Load" as older sites' files hold it; the
// realignment of an Italian station then books the replayed loads as loads.
TEST(StockReplay, KindsStoredAsKeywordsAndLoadsFoundInEitherLanguage) {
    Shop shop;
    parolechiavetradotte([](const QString& t) {
        if (t == "Carico") return QStringLiteral("Goods In");
        if (t == "Fattura") return QStringLiteral("Invoice");
        if (t == "Requisizione") return QStringLiteral("Requisition");
        return t;
    });
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, PrezzoAcquisto, Quantità, Stato, CodFornitore, NumDocumento, DataDocumento) "
                      "VALUES ('B', 2.5, 4, 'Carico', 7, '00012', '2017-01-05 00:00:00'), ('B', 3, 2, 'Load', 7, '00012', '2017-01-05 00:00:00'), "
                      "('B', 2, 1, 'Goods In', 7, '00012', '2017-01-05 00:00:00'), ('B', 2, 1, '-->Bar', 0, '00012', '2017-01-05 00:00:00')");
    shop.site.writeFile("Doc_Da_Includere.txt", "Data: 05/01/2017 Num.: 00012Tipo: F\r\n");
    ListModel docs, reqs;
    EXPECT_TRUE(LeggiDocumentiDaFile(shop.site.programFolder().replace('/', '\\') + "\\Dati\\DbPuntoCassa.mdb", docs, reqs));
    ASSERT_EQ(docs.count(), 3);
    ASSERT_EQ(reqs.count(), 1);

    DbPuntoCassa.exec("DELETE FROM MovimentiCarico");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(generaRequisizioni(docs, reqs, true));
        EXPECT_EQ(script.pending(), 0);
    }
    QStringList movements, headers;
    QSqlQuery m = DbPuntoCassa.query("SELECT DISTINCT TipoDocumento || '|' || Stato || '|' || Causale FROM MovimentiCarico ORDER BY ID");
    while (m.next()) movements << m.value(0).toString();
    EXPECT_EQ(movements, (QStringList{"Fattura|Carico|Carico", "Requisizione|-->Bar|-->Bar"}));
    QSqlQuery h = DbStoricoCassa.query("SELECT TipoDocumento || '|' || Descrizione FROM ListaCarichiRequisizioni ORDER BY ID");
    while (h.next()) headers << h.value(0).toString();
    EXPECT_EQ(headers, (QStringList{"Fattura|Carico", "Requisizione|Requisizione"}));

    parolechiavetradotte();
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (8, 0, 'B', 10, 2, 4)");
    InventoryReplay run;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expectPlain(1);  // Fine
    EXPECT_TRUE(allineaPrezzoMedio(run));
    EXPECT_DOUBLE_EQ(stockOf("B"), 16) << "10 counted, 7 loaded, 1 sent to the Bar";
}

// A requisition carries one figure from the list to the books: an article of no cost moves at the
// list's price as the money type reads it (2,34567 is 2,3457), in the copy, the move and its row;
// one of a cost moves at that cost.
TEST(StockReplay, ARequisitionBooksTheSameFigureEverywhere) {
    Shop shop;
    item("Z", "Zucchero", 6, 0, 2);
    CaricaMagazzinoRAM();
    ListModel docs, reqs;
    line(reqs, "Zucchero", "2,34567", "2", "Bar", "R1", "03/01/2017", parolaChiave("Requisizione"));
    line(reqs, "Acqua", "9", "1", "Bar", "R2", "03/01/2017", parolaChiave("Requisizione"));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(generaRequisizioni(docs, reqs, true));
    EXPECT_EQ(script.pending(), 0);
    const auto moved = [](const char* number) {
        return DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico WHERE NumDocumento = ?", {QString(number)}).toDouble();
    };
    EXPECT_DOUBLE_EQ(stockOf("03Z"), 2);
    EXPECT_DOUBLE_EQ(costOf("03Z"), 2.3457);
    EXPECT_DOUBLE_EQ(moved("R1"), 2.3457);
    EXPECT_DOUBLE_EQ(costOf("03B"), 2);
    EXPECT_DOUBLE_EQ(moved("R2"), 2);
}

// On an English station the lines that find no product, supplier or warehouse are told in English.
TEST(StockReplay, NotFoundMessagesInTheStationsLanguage) {
    Shop shop;
    station().Lingua = "English";
    // the rows of the demo's translation list
    addDemoTranslations({{"Prodotto non trovato: %1", "item not found: %1"},
                         {"fornitore non trovato:", "supplier not found:"},
                         {"Centro non trovato:", "Centre not found:"}});
    ListModel docs, reqs;
    line(docs, "Nulla", "1", "1", "L'Orto", "A1", "02/01/2017");
    line(docs, "Acqua", "1", "1", "Nessuno", "A2", "02/01/2017");
    line(reqs, "Acqua", "1", "1", "Cantina", "R1", "02/01/2017", "Req");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    plainBoxes(script, 3);
    EXPECT_TRUE(generaRequisizioni(docs, reqs, true));
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[1].texts.value("text"), "item not found: Nulla");
    EXPECT_EQ(script.shown()[2].texts.value("text"), "supplier not found: Nessuno");
    EXPECT_EQ(script.shown()[3].texts.value("text"), "Centre not found: ");
}

// A requisition short of stock goes to the shortage log, an unknown warehouse is told; neither books.
TEST(StockReplay, ShortStockAndUnknownWarehouseBookNothing) {
    Shop shop;
    ListModel docs, reqs;
    line(reqs, "Acqua", "1", "11", "Bar", "R1", "03/01/2017", "Req");
    line(reqs, "Acqua", "1", "1", "Cantina", "R2", "03/01/2017", "Req");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expectPlain(1);  // Centro non trovato:
    EXPECT_TRUE(generaRequisizioni(docs, reqs, true));
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 0);
    EXPECT_EQ(shop.site.readFile("Drovese.txt"), QByteArray("R1 - 03/01/2017 - Acqua Qt\xe0 load: 11 Qt\xe0 Attuale: 10 Costo: 2 - Bar\r\n"));
    {
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        EXPECT_FALSE(generaRequisizioni(docs, reqs, true));
    }
}

// Without "Lettura automatica" a requisition comes back from the line's warehouse to the central
// one: the Bar's item goes down, the central item up, and the movement is the Bar's (03 and the
// barcode, warehouse 3, "-->" and the central warehouse). Lines of one document share one header; a
// document number with the supplier past 50 characters is cut to 50 everywhere.
TEST(StockReplay, ARequisitionBackToTheCentralWarehouseAndHeadersByDocument) {
    Shop shop;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) "
               "VALUES ('03B', '3-Acqua', 3, '9', 4, 2, 'Pz')");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES ('03B', '3-Acqua', 9, 1, 2, 1)");
    CaricaMagazzinoRAM();
    const QString longNumber = QString(46, u'N');
    ListModel docs, reqs;
    line(docs, "Acqua", "2", "1", "L'Orto", "A1", "02/01/2017");
    line(docs, "Acqua", "2", "1", "L'Orto", "A1", "02/01/2017");
    line(docs, "Acqua", "2", "1", "L'Orto", longNumber, "02/01/2017");
    line(reqs, "Acqua", "2", "2", "Bar", "R7", "02/01/2017", "Req");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(generaRequisizioni(docs, reqs, false));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(stockOf("03B"), 2);
    EXPECT_DOUBLE_EQ(stockOf("B"), 15);  // 10 + 3 loaded + 2 back
    QSqlQuery m = DbPuntoCassa.query("SELECT CodBarre, IdMagazzino, Stato, Causale, Giacenza FROM MovimentiCarico WHERE NumDocumento = 'R7'");
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), "03B");
    EXPECT_EQ(m.value(1).toInt(), 3);
    EXPECT_EQ(m.value(2).toString(), "-->" + parolaChiave("Magazzino centrale"));
    EXPECT_EQ(m.value(3).toString(), m.value(2).toString());
    EXPECT_DOUBLE_EQ(m.value(4).toDouble(), 13);  // the central item's stock before the move
    EXPECT_FALSE(m.next());
    const QString cut = (longNumber + "-L Orto").left(50);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = 'A1-L Orto'").toInt(), 1);
    for (const char* sql : {"SELECT COUNT(*) FROM ListaCarichiRequisizioni WHERE NumDocumento = ?",
                            "SELECT COUNT(*) FROM StoricoAcquisti WHERE NumDocumento = ?"})
        EXPECT_EQ(DbStoricoCassa.scalar(sql, {cut}).toInt(), 1) << sql;
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico WHERE NumDocumento = ?", {cut}).toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaCarichiRequisizioni").toInt(), 3);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ProdottiFornitori").toInt(), 1);
}

// The calibration weighs every line against the inventory's quantity: 2.50, then 2.8333.
TEST(StockReplay, CalibrationKeepsTheInventoryQuantity) {
    Shop shop;
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (6, 0, 'B', 10, 2, 4)");
    ListModel docs, reqs;
    line(docs, "Acqua", "3,50", "5", "L'Orto", "A1", "31/12/2016");
    line(docs, "Acqua", "3,50", "5", "L'Orto", "A2", "02/01/2017");
    line(docs, "Acqua", "99", "5", "L'Orto", "A3", "09/02/2017");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    bool afterFirst = false;
    script.expectPlain(1);  // 31/12/2016
    for (int i = 1; i < 40; ++i) script.expectPlain(1);
    script.expect("FrmNewMsgBox").then([&](Form&) { afterFirst = true; }).click("CmdOk");
    calibraCostoMedio(docs, reqs, false);
    EXPECT_TRUE(afterFirst);
    EXPECT_NEAR(costOf("B"), 2.8333, 0.0001);
    EXPECT_NEAR(productCost("B"), 2.8333, 0.0001);
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);
}

// "Genera Requisizioni" passes over, and logs, a line whose date is not a date; the lines after
// it are still booked.
TEST(StockReplay, ALineWithoutADateIsPassedOver) {
    Shop shop;
    auto& w = form<AggiornaArchivio>();
    line(w.LstDoc->model(), "Acqua", "9", "1", "L'Orto", "Z1", "non una data");
    line(w.LstDoc->model(), "Nulla", "1", "1", "L'Orto", "Z2", "02/01/2017");
    line(w.LstDoc->model(), "Acqua", "3,50", "5", "L'Orto", "A12", "02/01/2017");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expectPlain(1);  // prodotto non trovato: Nulla
        w.CmdOkProdIns_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT NumDocumento FROM StoricoAcquisti").toString(), "A12-L Orto");
    EXPECT_DOUBLE_EQ(stockOf("B"), 15);
    EXPECT_TRUE(shop.site.errorLog().contains("genera archi"));
    w.Unload();
}

// "Calibra": a requisition from a warehouse the site does not have still reweighs the cost (its
// movement is not found); a database error ends the run without the closing message.
TEST(StockReplay, CalibrationOfAnUnknownWarehouseAndAFailedWrite) {
    Shop shop;
    auto& w = form<AggiornaArchivio>();
    line(w.LstRequisition->model(), "Acqua", "3", "4", "Cantina", "R1", "02/01/2017", "Req");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione 1!
        plainBoxes(script, 41);                        // the days, and the movement not found
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita correttamente!
        w.Command2_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        ASSERT_GE(script.shown().size(), 5);
        EXPECT_EQ(script.shown()[3].texts.value("text"), "Prod:Acqua");
    }
    EXPECT_DOUBLE_EQ(costOf("B"), 3) << "no stock in the inventory: the line's price";
    EXPECT_DOUBLE_EQ(productCost("B"), 3);

    w.LstRequisition->model().clear();
    line(w.LstDoc->model(), "Acqua", "3,50", "5", "L'Orto", "A1", "31/12/2016");
    DbBar.exec("DROP TABLE Prodotti");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione 1!, then nothing more
        w.Command2_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_EQ(script.shown().size(), 1) << seen(script);
    }
    EXPECT_TRUE(shop.site.errorLog().contains("Command2_Click"));
    w.Unload();
}

// The realignment: stock to the inventory, then a load of 10 at 3.00 onto 10 at 2.00 gives 2.50 on 20.
TEST(StockRepairs, RealignmentOnTheInventory) {
    Shop shop;
    item("C", "Birra", 5, 9, 2);  // not in the inventory: to 0 at cost 0
    CaricaMagazzinoRAM();
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (8, 0, 'B', 10, 2, 4)");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, Stato, Quantità, PrezzoAcquisto, IdMagazzino) VALUES "
                      "('B', '2017-01-03 00:00:00', 'Load', 10, 3, 0), ('B', '2017-01-04 00:00:00', '-->Bar', 4, 2, 0), "
                      "('B', '2017-03-04 00:00:00', 'Load', 10, 50, 0)");
    InventoryReplay run;
    for (int days : {2, 32}) {
        run.days = days;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expectPlain(1);  // Fine
        EXPECT_TRUE(allineaPrezzoMedio(run));
        if (days == 2) {
            EXPECT_DOUBLE_EQ(stockOf("B"), 20);
            EXPECT_DOUBLE_EQ(costOf("B"), 2.5);
        }
    }
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 1);
    // 10 at 3.00 onto 10 at 2.00: 2.50 on 20; then 4 out at 2.00: (50 - 8) / 16, its price replaced.
    EXPECT_DOUBLE_EQ(stockOf("B"), 16);
    EXPECT_DOUBLE_EQ(costOf("B"), 2.625);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT PrezzoAcquisto FROM MovimentiCarico WHERE Stato = '-->Bar'").toDouble(), 2.625);
    EXPECT_DOUBLE_EQ(stockOf("C"), 0);
    EXPECT_DOUBLE_EQ(costOf("C"), 0);

    run.inventory = 9;  // no rows: refused, nothing changed
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(allineaPrezzoMedio(run));
    EXPECT_DOUBLE_EQ(stockOf("B"), 16);
}

// The two replays read each day's movements through the date index, whatever the years of loads
// before and after them; a movement stored with its day alone is found as one with its time.
TEST(StockRepairs, ReplaysReadTheDaysThroughTheIndex) {
    Shop shop;
    CaricaMagazzinoRAM();
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (8, 0, 'B', 10, 2, 4), (2, 0, 'B', 10, 2, 4)");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, Stato, Quantità, PrezzoAcquisto, IdMagazzino) VALUES "
                      "('B', '2017-01-02', 'Load', 10, 3, 0), ('B', '2016-11-29', 'Load', 10, 3, 0), "
                      "('B', '2016-11-28 23:59:59', 'Load', 10, 99, 0)");
    StatementPlans plans;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expectPlain(1);  // Fine
        EXPECT_TRUE(allineaPrezzoMedio(InventoryReplay{8, QDate(2017, 1, 2), 2}));
    }
    EXPECT_DOUBLE_EQ(stockOf("B"), 20);
    EXPECT_DOUBLE_EQ(costOf("B"), 2.5);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(rigeneraCostoMedio({2, QDate(2016, 11, 29), 1}));
    }
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Quantità FROM InventarioProdotti WHERE IdInventario = 2").toDouble(), 20);
    const QStringList scans = plans.scanning("MovimentiCarico");
    EXPECT_TRUE(scans.isEmpty()) << scans.join("\n").toStdString();
}

// The toolbox keys of the two replays ask nothing but their confirmation: inventory, days and
// first day are the command's own; a no changes nothing.
TEST(StockRepairs, ReplayKeysAskOnlyTheirConfirmation) {
    RestaurantSite site;
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo) VALUES (2, 0, 'B', 3, 1)");
    auto& w = form<FrmAssistenza>();
    const struct {
        QPushButton* key;
        const char* question;
    } keys[] = {{w.CmdAllineaPrezzoMedio, "Vuoi Aggiornare l'archivio "}, {w.Command7, "epmh jtvjcd!"}};
    for (const auto& k : keys) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        k.key->click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1) << k.question;
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), QString(k.question).trimmed());
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 1);
    w.Unload();
}

// "RETURN-31" rows of the central warehouse get their warehouse number in front, each run again.
TEST(StockRepairs, ReturnRowsGetTheWarehousePrefixEachRun) {
    Shop shop;
    const QString req = parolaChiave("Requisizione"), central = parolaChiave("Magazzino centrale");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, TipoDocumento, Stato, NumDocumento, IdMagazzino) VALUES "
                      "('B', ?, ?, 'x-return-31', 5), ('C', ?, 'altro', 'RETURN-31', 5), ('D', ?, ?, 'RETURN-3', 5)",
                      {req, QString("-->") + central, req, req, QString("-->") + central});
    EXPECT_EQ(allineamentoCodiciBarre(), 1);
    EXPECT_EQ(allineamentoCodiciBarre(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT CodBarre FROM MovimentiCarico WHERE NumDocumento = 'x-return-31'").toString(), "0505B");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT CodBarre FROM MovimentiCarico WHERE Stato = 'altro'").toString(), "C");
}

// The three stock repairs ask first; a no changes nothing.
TEST(StockRepairs, ZeroingAndReplayOfLoadsAndSales) {
    Shop shop;
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, Quantità, PrezzoAcquisto) VALUES ('B', 6, 2)");
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità, PrezzoAcquisto, TipoDocumento) VALUES "
                      "('B', 2, 2, 'Scontrino'), ('B', 5, 2, 'Receipt')");
    {
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        EXPECT_FALSE(azzeraQuantitaProdotti());
        EXPECT_TRUE(no.shown()[0].texts.values().join("|").contains("epmh jtvjcd!"));
    }
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(azzeraQuantitaProdotti());
    EXPECT_DOUBLE_EQ(stockOf("B"), 0);
    CaricaMagazzinoRAM();
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(scaricaVendutoAStock());
    EXPECT_DOUBLE_EQ(stockOf("B"), 4);  // 6 loaded, 2 sold by receipt; the other sale is not a receipt
}

// The year clearing asks the year (four digits) and then names it; only that year goes.
TEST(YearClearing, TouchesTheTypedYearOnly) {
    RestaurantSite site;
    for (const char* d : {"2014-05-01 10:00:00", "2015-05-01 10:00:00", "2016-05-01 10:00:00"}) {
        dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta, Data) VALUES (?, ?)", {QString(d).left(4), QString(d)});
        DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico) VALUES ('B', ?)", {QString(d)});
    }
    for (const char* d : {"01/03/2014", "01/03/2015"}) DbContabilitaCassa.exec("INSERT INTO Movimenti (Data) VALUES (?)", {QString(d)});
    DbStoricoCassa.exec("INSERT INTO ProdottiFornitori (BarCode, CodFornitore) VALUES ('B', 1)");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (50)");

    struct Case {
        const char* typed;
        int boxes;  // after the prompt
        bool runs;
    } cases[] = {{"", 0, false}, {"15", 1, false}, {"2015", 1, false}, {"2015", 2, true}};
    for (const Case& c : cases) {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", c.typed).click(*c.typed ? "cmdConferma" : "CmdEsci");
        if (c.boxes >= 1) script.expect("FrmNewMsgBox").click(c.runs || QString(c.typed).size() != 4 ? "CmdOk" : "cmdAnnulla");
        if (c.boxes == 2) script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_EQ(azzeraAnno(), c.runs) << c.typed;
        if (c.boxes >= 1 && QString(c.typed).size() == 4)
            EXPECT_TRUE(script.shown()[1].texts.values().join("|").contains("2015"));
    }
    EXPECT_EQ(dbContabilita.scalar("SELECT group_concat(CodRicevuta) FROM (SELECT CodRicevuta FROM Ricevute ORDER BY 1)").toString(),
              "2014,2016");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiCarico").toInt(), 2);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT Data FROM Movimenti").toString(), "01/03/2014");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ProdottiFornitori").toInt(), 0);
    EXPECT_DOUBLE_EQ(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toDouble(), 0);
}

// The compaction writes NewStorico<y> beside the year's archive and refuses an existing one.
TEST(YearClearing, CompactionRefusesAnExistingCopy) {
    RestaurantSite site;
    station().PathBackup = site.programFolder().replace('/', '\\') + "\\Bck";
    QDir().mkpath(site.path("Bck"));
    QFile::copy(site.path("DataBase/Storico.sqlite"), site.path("Bck/Storico2016.sqlite"));
    compattaStorico(2016);
    EXPECT_TRUE(QFile::exists(site.path("Bck/NewStorico2016.sqlite")));
    EXPECT_TRUE(QFile::exists(site.path("Bck/Storico2016.sqlite")));
    EXPECT_THROW(compattaStorico(2016), AppError);
    EXPECT_THROW(compattaStorico(2015), AppError);
}

// "Leggi file": loads to the purchase list with their supplier, other rows to the requisitions,
// a document without movements told and logged once per run.
TEST(DocumentReconcile, SplitsLoadsAndRequisitions) {
    Shop shop;
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, PrezzoAcquisto, Quantità, Stato, CodFornitore, NumDocumento, DataDocumento) "
                      "VALUES ('B', 2.5, 4, 'Load', 7, '00012', '2017-01-05 00:00:00'), "
                      "('B', 2, 1, '-->Bar', 0, '00012', '2017-01-05 00:00:00')");
    shop.site.writeFile("Doc_Da_Includere.txt", "Data: 05/01/2017 Num.: 00012Tipo: F\r\nData: 06/01/2017 Num.: 00099Tipo: F\r\n");
    ListModel docs, reqs;
    reqs.add("old");
    const QString db = shop.site.programFolder().replace('/', '\\') + "\\Dati\\DbPuntoCassa.mdb";
    {
        ModalScript script;
        script.expectPlain(1);  // 00099 06/01/2017
        EXPECT_TRUE(LeggiDocumentiDaFile(db, docs, reqs));
    }
    ASSERT_EQ(docs.count(), 1);
    ASSERT_EQ(reqs.count(), 1);
    EXPECT_EQ(docs.item(1).Text, "Acqua");
    EXPECT_EQ(docs.item(1).SubItems(3), "L'Orto");
    EXPECT_EQ(docs.item(1).SubItems(5), "05/01/2017");
    EXPECT_EQ(reqs.item(1).SubItems(3), "Bar");
    EXPECT_EQ(QString::fromLatin1(shop.site.readFile("Drovese.txt")), "00099 - 06/01/2017\r\n");
}

// The picker records a name without its part in parentheses, once; rows of that name are renamed.
TEST(DocumentReconcile, PickerRecordsTheNameOnce) {
    Shop shop;
    item("C", "Birra", 1, 1, 2);
    CaricaMagazzinoRAM();
    ListModel reqs;
    reqs.add("Acqua naturale (1L)");
    reqs.add("Acqua naturale");
    reqs.add("Acqua naturale (1L)");
    EXPECT_EQ(scegliProdottoRequisizione(reqs, 1, "B"), "Acqua");
    EXPECT_EQ(reqs.item(1).Text, "Acqua naturale (1L)");
    EXPECT_EQ(reqs.item(2).Text, "Acqua");
    EXPECT_EQ(scegliProdottoRequisizione(reqs, 3, "C"), "Birra");
    EXPECT_TRUE(QString::fromLatin1(shop.site.readFile("ProdottiUlvani.ini")).contains("Acqua naturale=Acqua"));
    EXPECT_FALSE(QString::fromLatin1(shop.site.readFile("ProdottiUlvani.ini")).contains("Birra"));
}

// Components matched by description; an unknown description adds one product, shared by both rows.
TEST(StockRepairs, BillOfMaterialsRelinked) {
    Shop shop;
    DbStoricoCassa.exec("INSERT INTO DistintaPadre (IdDistintaPadre, DescrizionePadre) VALUES (1, 'acqua')");
    DbStoricoCassa.exec("INSERT INTO DistintaFiglio (IdDistintaPadre, DescrizioneFiglio) VALUES (1, 'Limone'), (1, 'Limone'), (1, ' ACQUA ')");
    const int before = DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(recuperoDistintaBase());
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), before + 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodBarrePadre FROM DistintaPadre").toString(), "B");
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(DISTINCT CodBarreFiglio) FROM DistintaFiglio WHERE DescrizioneFiglio = 'Limone'").toInt(), 1);
    EXPECT_FALSE(DbStoricoCassa.scalar("SELECT CodBarreFiglio FROM DistintaFiglio WHERE DescrizioneFiglio = 'Limone'").toString().isEmpty());
}

// The toolbox's "Recupero bill of material" walks the bills in their order, each bill's components
// before its own product, and leaves alone a component whose bill is gone: no product is made for it.
TEST(StockRepairs, BillOfMaterialsRelinkedBillByBill) {
    Shop shop;
    DbStoricoCassa.exec("INSERT INTO DistintaPadre (IdDistintaPadre, DescrizionePadre) VALUES (1, 'Nuovo A'), (2, 'Nuovo B')");
    DbStoricoCassa.exec("INSERT INTO DistintaFiglio (IdDistintaPadre, DescrizioneFiglio) VALUES (2, 'Nuovo C'), (1, 'Nuovo D'), "
                        "(9, 'Orfano')");
    auto& w = form<FrmAssistenza>();
    w.Load();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.Command10->click();
    EXPECT_EQ(script.pending(), 0);
    QStringList made;
    QSqlQuery q = DbBar.query("SELECT Descrizione FROM Prodotti WHERE Descrizione LIKE 'Nuovo%' OR Descrizione = 'Orfano' ORDER BY Cod");
    while (q.next()) made << q.value(0).toString();
    EXPECT_EQ(made, QStringList({"Nuovo D", "Nuovo A", "Nuovo C", "Nuovo B"}));
    EXPECT_TRUE(DbStoricoCassa.scalar("SELECT CodBarreFiglio FROM DistintaFiglio WHERE IdDistintaPadre = 9").isNull());
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT CodBarreFiglio FROM DistintaFiglio WHERE IdDistintaPadre = 1").toString(),
              DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Descrizione = 'Nuovo D'").toString());
    w.Unload();
}

// The second price from the first and a markup; a markup that is not a number changes nothing.
TEST(StockRepairs, SecondPriceWithMarkup) {
    Shop shop;
    DbBar.exec("UPDATE Prodotti SET Prezzo1 = 8, Prezzo2 = 1");
    struct Case {
        const char* typed;
        double second;
    } cases[] = {{"abc", 1}, {"25", 10}, {"-50", 4}, {"12,5", 9}};
    for (const Case& c : cases) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", c.typed).click("cmdConferma");
        if (QString(c.typed) != "abc") script.expect("FrmNewMsgBox").click("CmdOk");
        prezzo2ConRicarico();
        EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Prezzo2 FROM Prodotti WHERE BarCodeField = 'B'").toDouble(), c.second) << c.typed;
    }
}

// Every product gets its own second price: products that share a code, and one without a code.
TEST(StockRepairs, SecondPriceForEveryProductWhateverItsCode) {
    Shop shop;
    DbBar.exec("DELETE FROM Prodotti");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Cod, Prezzo1, Prezzo2) VALUES ('P1', 7, 4, 1), ('P2', 7, 10, 1), ('P3', NULL, 2, 1)");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("frmInserisciStringa").type("TxtInputString", "50").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(prezzo2ConRicarico());
    EXPECT_EQ(DbBar.scalar("SELECT group_concat(BarCodeField || '=' || Prezzo2, ' ') FROM "
                           "(SELECT BarCodeField, Prezzo2 FROM Prodotti ORDER BY BarCodeField)")
                  .toString()
                  .toStdString(),
              "P1=6.0 P2=15.0 P3=3.0");
}

// The VAT rate of each invoice load's article into its packaging column; an unknown article gives 0.
TEST(StockRepairs, VatIntoThePackagingColumn) {
    Shop shop;
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, TipoDocumento, TipoImballaggio) VALUES ('B', ?, 'x'), ('ZZ', ?, 'x'), "
                      "('B', 'Altro', 'x')",
                      {parolaChiave("Fattura"), parolaChiave("Fattura")});
    EXPECT_EQ(ivaInImballaggio(), 2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoImballaggio FROM MovimentiCarico WHERE CodBarre = 'ZZ'").toString(), "0");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoImballaggio FROM MovimentiCarico WHERE CodBarre = 'B' AND TipoDocumento <> 'Altro'").toString(),
              regionalNumberText(ProdottiRam()[cercacampoprodotti(QString("B"), 0)].AliquotaIva));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoImballaggio FROM MovimentiCarico WHERE TipoDocumento = 'Altro'").toString(), "x");
}

// The headers a reference copy lacks are listed; equal copies write nothing.
TEST(StockRepairs, DifferencesAgainstAReferenceCopy) {
    Shop shop;
    DbStoricoCassa.exec("INSERT INTO ListaCarichiRequisizioni (NumDocumento, DataDocumento, TipoDocumento, Descrizione) VALUES "
                        "('A1', '2017-01-02 00:00:00', 'Fattura', 'Carico')");
    QFile::copy(shop.site.path("Dati/DbStoricoCassa.sqlite"), shop.site.path("Riferimento.sqlite"));
    const QString reference = shop.site.programFolder().replace('/', '\\') + "\\Riferimento.mdb";
    EXPECT_EQ(scriviDifferenze(reference), 0);
    EXPECT_FALSE(QFile::exists(shop.site.path("prova.txt")));
    DbStoricoCassa.exec("INSERT INTO ListaCarichiRequisizioni (NumDocumento, DataDocumento, TipoDocumento, Descrizione) VALUES "
                        "('A2', '2017-01-03 00:00:00', 'Fattura', 'Carico')");
    EXPECT_EQ(scriviDifferenze(reference), 1);
    EXPECT_EQ(QString::fromLatin1(shop.site.readFile("prova.txt")), "Data: 03/01/2017 Num.: A2 Tipo: Fattura Des.: Carico\r\n");
}

// The inventory regeneration adds the day's movements to the inventory, with averages from its values.
TEST(StockRepairs, InventoryRegeneratedWithTheDaysMovements) {
    Shop shop;
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (2, 0, 'B', 10, 2, 4)");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, DataCarico, Quantità, PrezzoAcquisto) VALUES "
                      "('B', '2016-11-29 09:00:00', 10, 3), ('N', '2016-11-29 10:00:00', 4, 1.5), ('B', '2016-11-30 10:00:00', 1, 99)");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(rigeneraCostoMedio({2, QDate(2016, 11, 29), 1}));
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Quantità FROM InventarioProdotti WHERE BarCode = 'B'").toDouble(), 20);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Costo FROM InventarioProdotti WHERE BarCode = 'B'").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT PrezzoVendita FROM InventarioProdotti WHERE BarCode = 'N'").toDouble(), 0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 2);
    EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("epmh jtvjcd!"));
    {  // any answer but yes leaves the inventory as it is
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        EXPECT_FALSE(rigeneraCostoMedio({2, QDate(2016, 11, 29), 1}));
    }
    EXPECT_DOUBLE_EQ(DbStoricoCassa.scalar("SELECT Quantità FROM InventarioProdotti WHERE BarCode = 'B'").toDouble(), 20);
}
