// The toolbox's product and history commands: scale loading, dishes from products, the history
// copy, the duplicate report and the barcode variants, run through their keys.
#include "service/toolbox/barcodevariants.h"
#include "cashdesk/sale/scaleorders.h"
#include "service/toolbox/duplicateanalysis.h"
#include "service/toolbox/frmassistenza.h"
#include "service/toolbox/historytransfer.h"
#include "service/toolbox/scaleloading.h"

#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "queryrows.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/spreadsheet.h"
#include "restaurantsite.h"
#include "core/startup/operatorlogin.h"
#include "service/support/onlineservice.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The rows of a query, cells joined by "|", one row a line.
std::string rows(platform::Database& db, const QString& sql) { return queryRows(db, sql).join('\n').toStdString(); }
std::string lines(const QStringList& l) { return l.join('\n').toStdString(); }

void product(const QVariant& barcode, const QString& desc, const QVariant& price, const QVariant& dept = 1, const QVariant& cod = QVariant(),
             const QVariant& cost = 0) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, Prezzo1, CodReparto, Cod, Costo, PrezzoAttivo) VALUES (?, ?, ?, ?, ?, ?, 1)",
               {barcode, desc, price, dept, cod, cost});
}

void stockItem(const QVariant& barcode, const QString& desc, const QString& unit = "Pz", const QVariant& material = QVariant(), int warehouse = 0) {
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, UnitaMisura, CodMateriale, IdMagazzino, Quantità, Costo) VALUES (?, ?, ?, ?, ?, 4, 1)",
               {barcode, desc, unit, material, warehouse});
}

}  // namespace

// The record's columns: code and key with leading zeros, the description cut or padded to 20, the
// price in hundredths of its money value (no decimal mark looked for), 130 characters in all.
TEST(ScaleLoading, RecordColumnsAndPrices) {
    const auto price = [](const char* t) { return platform::Currency::fromText(t); };
    struct Case {
        ScaleArticle a;
        const char* codeAndKey;
        const char* description;
        const char* priceField;
    } cases[] = {
        {{"000001", "02", "Pane", "1", price("12")}, "000001002", "Pane                ", "001200"},
        {{"000002", "03", "Formaggio grattugiato", "0", price("12.5")}, "000002003", "Formaggio grattugiat", "001250"},
        {{"000003", "04", "Vino", "1", price("12.55")}, "000003004", "Vino                ", "001255"},
        {{"000004", "05", "", "1", price("0")}, "000004005", "                    ", "000000"},
    };
    for (const Case& c : cases) {
        const QString r = scaleRecord(c.a);
        EXPECT_EQ(r.size(), 130) << c.a.descrizione.toStdString();
        EXPECT_EQ(r.left(7), "00X100M");
        EXPECT_EQ(r.mid(7, 9), c.codeAndKey);
        EXPECT_EQ(r.mid(16, 20), c.description);
        EXPECT_EQ(r.mid(64, 6), c.priceField);
        EXPECT_EQ(r.mid(82, 1), c.a.tipoProdotto);
    }
    // A key or price wider than its field is written whole and shifts what follows.
    const QString wide = scaleRecord({"000005", "1000", "Oro", "1", price("12345.67")});
    EXPECT_EQ(wide.size(), 132);
    EXPECT_EQ(wide.mid(7, 10), "0000051000");
    EXPECT_EQ(wide.mid(65, 7), "1234567");
    const QString r = scaleRecord({"000001", "02", "Pane", "0", price("1.5")});
    EXPECT_EQ(r.mid(36, 28), QString(28, ' '));
    EXPECT_EQ(r.mid(70), QString(12, ' ') + "0" + "010109" + "010407" + "00000" + "05" + QString(6, ' ') + "0" + QString(3, ' ') + "00" +
                             QString(2, ' ') + "0" + "00" + QString(11, ' '));
    EXPECT_EQ(scalePriceField(price("2.999")), "000300");  // rounded to the cent
}

// "Carica Bilancia" on an English station: the table rebuilt with codes, keys and kinds, Tx.Txt
// one CR LF record per row in table order, Ctrl.Txt "S" before the first one-second wait, "R"
// before the second and "s" at the end; a second run gives the same table and file.
TEST(ScaleLoading, TableFilesAndControlOrder) {
    RestaurantSite site;
    station().Lingua = "English";
    QDir().mkpath(platform::localPath("C:\\Programmi\\DibalCom"));
    product("B1", "Pane", 12.5);
    product("B2", "Formaggio grattugiato fine", 7);
    product("B3", "Senza magazzino", 0.1);
    stockItem("B1", "Pane", "pz");
    stockItem("B2", "Formaggio", "Kg");
    DbBar.exec("INSERT INTO ProdottiBilancia (CodBilancia) VALUES ('vecchio')");
    QStringList control;
    const auto controlNow = [] {
        QFile f(platform::localPath(scaleControlFile()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("?");
    };
    site.clock().onWait = [&](int ms) {
        EXPECT_EQ(ms, 1000);
        control << controlNow();
    };
    auto& w = form<FrmAssistenza>();
    w.CaricaBilancia->click();
    EXPECT_EQ(control.join('/').toStdString(), "S\r\n/R\r\n");
    EXPECT_EQ(controlNow(), "s\r\n");
    EXPECT_EQ(site.clock().waitedMs(), 2000);
    const std::string table = rows(DbBar, "SELECT CodBilancia, TastoBilancia, CodBarreProdotto, Descrizione, Prezzo, TipoProdotto "
                                          "FROM ProdottiBilancia ORDER BY rowid");
    EXPECT_EQ(table, lines({"000001|02|B1|Pane|12.5|1", "000002|03|B2|Formaggio grattugiato fine|7|0",
                                  "000003|04|B3|Senza magazzino|0.1|1"}));
    QFile tx(platform::localPath(scaleArticleFile()));
    ASSERT_TRUE(tx.open(QIODevice::ReadOnly));
    const QByteArray file = tx.readAll();
    tx.close();
    const QList<QByteArray> records = file.split('\n');
    ASSERT_EQ(records.size(), 4);
    EXPECT_TRUE(records[3].isEmpty());
    EXPECT_EQ(records[0], scaleRecord({"000001", "02", "Pane", "1", platform::Currency::fromText("12.5")}).toLatin1() + "\r");
    EXPECT_EQ(records[0], QByteArray("00X100M000001002Pane                ") + QByteArray(28, ' ') + "001250" + QByteArray(12, ' ') +
                              "10101090104070000005" + QByteArray(6, ' ') + "0" + QByteArray(3, ' ') + "00" + QByteArray(2, ' ') + "000" +
                              QByteArray(11, ' ') + "\r");
    EXPECT_EQ(records[1].mid(16, 20), "Formaggio grattugiat");
    EXPECT_EQ(records[1].mid(82, 1), "0");
    EXPECT_EQ(records[2].mid(64, 6), "000010");
    w.CaricaBilancia->click();
    EXPECT_EQ(rows(DbBar, "SELECT CodBilancia, TastoBilancia, CodBarreProdotto, Descrizione, Prezzo, TipoProdotto FROM ProdottiBilancia "
                          "ORDER BY rowid"),
              table);
    ASSERT_TRUE(tx.open(QIODevice::ReadOnly));
    EXPECT_EQ(tx.readAll(), file);
    w.Unload();
}

// No products: the table and the article file empty, the control letters still sent. Without the
// communication program's folder the files fail (logged, once per record for the article file)
// and the table is still rebuilt.
TEST(ScaleLoading, EmptyListAndMissingFolder) {
    RestaurantSite site;
    DbBar.exec("INSERT INTO ProdottiBilancia (CodBilancia) VALUES ('vecchio')");
    caricaBilancia("FrmAssistenza");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM ProdottiBilancia").toInt(), 0);
    EXPECT_FALSE(platform::fileExists(scaleArticleFile()));
    EXPECT_TRUE(site.errorLog().contains("Carica prod Bilance "));
    // With products, each record that cannot be written is logged, and the table is still rebuilt.
    product("B1", "Pane", 12.5);
    product("B2", "Latte", 1);
    const int before = site.errorLog().count("Carica prod Bilance ");
    caricaBilancia("FrmAssistenza");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM ProdottiBilancia").toInt(), 2);
    EXPECT_EQ(site.errorLog().count("Carica prod Bilance ") - before, 3 + 1 + 2);  // S, R, s; the file; two records
    DbBar.exec("DELETE FROM Prodotti");
    QDir().mkpath(platform::localPath("C:\\Programmi\\DibalCom"));
    caricaBilancia("FrmAssistenza");
    QFile tx(platform::localPath(scaleArticleFile())), ctrl(platform::localPath(scaleControlFile()));
    ASSERT_TRUE(tx.open(QIODevice::ReadOnly));
    EXPECT_EQ(tx.size(), 0);
    ASSERT_TRUE(ctrl.open(QIODevice::ReadOnly));
    EXPECT_EQ(ctrl.readAll(), "s\r\n");
}

// The till finds what a scale weighed by the codes the loading gave: an order for the second
// code sent brings the second product, as listed when the scales were loaded.
TEST(ScaleLoading, TheTillReadsTheCodesTheLoadingWrote) {
    RestaurantSite site;
    QDir().mkpath(platform::localPath("C:\\Programmi\\DibalCom"));
    product("B1", "Pane", 2);
    product("B2", "Formaggio", 18);
    stockItem("B1", "Pane");
    stockItem("B2", "Formaggio", "Kg");
    auto& w = form<FrmAssistenza>();
    w.CaricaBilancia->click();
    w.Unload();
    CaricaMagazzinoRAM();
    DbBar.exec("INSERT INTO OrdiniBilance (CodiceOperatore, CodiceProdotto, Peso, Importo) VALUES ('01', '000002', 12, 216)");
    const std::vector<ScaleOrderLine> lines = takeScaleOrders("01");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].barcode, "B2");
    EXPECT_EQ(lines[0].amount, platform::Currency::fromText("2.16"));
}

// "Prod Cassa-->Prod Zorid": cancelling keeps the archive; going on makes one category per
// department (two names differing in case merge into the later one's code), one dish per product
// with a department (a repeated description keeps the later product and code), codes counted for
// every product; a statement that fails is told and the rest goes on.
TEST(DishesFromProducts, CategoriesDishesAndMerges) {
    RestaurantSite site;
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano) VALUES ('999999', 'Vecchio')");
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Icon) VALUES (1, 'Bevande', 'b.ico'), (2, 'BEVANDE', NULL), (3, 'Cucina', 'c.ico'), "
               "(3, 'Doppio', '')");
    product("A1", "Acqua", 1.5, 1, 1, 0.3);
    product("P1", "Pasta all'amatriciana", 9, 3, 2, 2.5);
    product("A2", "ACQUA", 2, 2, 3, 0.4);
    for (const QVariant& dept : {QVariant(0), QVariant(-1), QVariant()}) product("X", "Fuori", 1, dept);
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdRiversaZorid->click();
    }
    EXPECT_EQ(rows(dbZorid, "SELECT nomeitaliano FROM TabellaPiatti"), lines({"Vecchio"}));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // the second department 3: its code is taken
        script.expect("FrmNewMsgBox").click("CmdOk");  // done
        w.CmdRiversaZorid->click();
        EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Errore di conversione");
        EXPECT_EQ(script.shown()[2].texts.value("LblTitolo"), "Operazione eseguita");
    }
    EXPECT_EQ(site.clock().waitedMs(), 3000);
    EXPECT_TRUE(site.errorLog().contains("CmdRiversaZorid_Click"));
    const QString icons = station().programFolder + "\\Icone";
    EXPECT_EQ(rows(dbZorid, "SELECT CodTipoPiatto, Genere, CodArea, CodArea2, PathIcon, NomeFileIcona, Ordinale FROM TipoPiatto ORDER BY Ordinale"),
              lines({"2|BEVANDE|||" + icons + "||2", "3|Cucina|||" + icons + "|c.ico|3"}));
    EXPECT_EQ(rows(dbZorid, "SELECT CodPiatto, nomeitaliano, NomeAbb, NomeEstero, CostoMenu, CostoReale, TipoPiatto, TOTALE_PERSONE, "
                            "Coefficente, CodTarvo, Menù, alchilo, CentroProduzione FROM TabellaPiatti ORDER BY CodPiatto"),
              lines({"000002|Pasta all'amatriciana|Pasta all'amatri| |9|2.5|Cucina|0|0|2|0|0|Banco",
                           "000003|ACQUA|ACQUA| |2|0.4|BEVANDE|0|0|3|0|0|Banco"}));
    EXPECT_EQ(dbZorid.scalar("SELECT Data_Introduzione FROM TabellaPiatti WHERE CodPiatto = '000003'").toString().left(10), "2026-01-15");
    w.Unload();
}

// Without departments the categories stay empty and the dishes get no category name.
TEST(DishesFromProducts, NoDepartments) {
    RestaurantSite site;
    DbBar.exec("DELETE FROM Reparti");
    product("A1", "Acqua", 1.5, 4);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    form<FrmAssistenza>().CmdRiversaZorid->click();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TipoPiatto").toInt(), 0);
    EXPECT_EQ(rows(dbZorid, "SELECT CodPiatto, TipoPiatto, CodTarvo FROM TabellaPiatti"), lines({"000001||1"}));
    form<FrmAssistenza>().Unload();
}

// A department without a description or an icon, and a product without a description, give
// empty texts, not Nulls: the dish's category name ("") is the category's Genere.
TEST(DishesFromProducts, MissingTextsBecomeEmptyTexts) {
    RestaurantSite site;
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Icon) VALUES (5, NULL, NULL)");
    product("N1", QString(), 1, 5);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    form<FrmAssistenza>().CmdRiversaZorid->click();
    EXPECT_EQ(rows(dbZorid, "SELECT CodTipoPiatto, quote(Genere), quote(NomeFileIcona) FROM TipoPiatto"), lines({"5|''|''"}));
    EXPECT_EQ(rows(dbZorid, "SELECT quote(nomeitaliano), quote(NomeAbb), quote(TipoPiatto) FROM TabellaPiatti"), lines({"''|''|''"}));
    form<FrmAssistenza>().Unload();
}

namespace {

// The other installation's restaurant accounting file with its closed-order history.
void historyFile(RestaurantSite& site, const std::vector<QVariantList>& lines) {
    QDir().mkpath(site.path("DbNew"));
    const QString file = historySourceFile();
    if (!platform::fileExists(platform::databaseFilePath(file))) platform::createDatabaseFile(file, schemaText("dbcontabilita"));
    platform::Database db("historyTest");
    db.open(file);
    for (const QVariantList& l : lines)
        db.exec("INSERT INTO StoricoComande (descrizionepiatto, Quantita, CostoValore, numordine, Data) VALUES (?, ?, ?, ?, ?)", l);
}

}  // namespace

// "Storico Zorid-->Cassa": no keeps every table; yes writes N history lines as N sale lines and N
// unloads shaped like a receipt's, products found by description in warehouse 0 ignoring case,
// the caption counting; a second run doubles them.
TEST(HistoryTransfer, EachLineASaleAndAnUnload) {
    RestaurantSite site;
    product("PANE1", "PANE", 1, 4, 11);
    stockItem("PANE1", "PANE", "Pz");
    product("VINO1", "Vino", 5, 5, 12);
    stockItem("VINO1", "Vino", "LT", QVariant(), 2);
    CaricaMagazzinoRAM();
    RecordProdottoRam scratch;  // element 0 is the sort's scratch slot: never taken for a product
    scratch.Cod = 99;
    scratch.BarCode = "SCRATCH";
    ProdottiRam().replace(0, scratch);
    historyFile(site, {{"pane", 2, 3.1, 125, "2009-03-15 00:00:00"}, {"Vino", 1, 5, 126, "2009-03-16 00:00:00"},
                       {"Ignoto", 1.5, 0.35, 127, "2009-03-16 00:00:00"}});
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.Command1->click();
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Vuoi proseguire?");
    }
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toInt(), 0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.Command1->click();
    }
    EXPECT_EQ(w.windowTitle(), "3");
    EXPECT_EQ(rows(DbContabilitaCassa, "SELECT CodArticolo, Qta, CodReparto, Valore, NroScontrino, Data, TipoMovimento, Turno, CodAffiliato "
                                       "FROM Movimenti ORDER BY rowid"),
              lines({"11|2|4|3.1|125|15/03/2009|1|0|1", "0|1|0|5|126|16/03/2009|1|0|1", "0|1.5|0|0.35|127|16/03/2009|1|0|1"}));
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, Causale, CodBarre, NumColli, Quantità, um, "
                                 "Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, CodFornitore, CodCliente, DataScadenza, NumLotto, "
                                 "Note, Stato, IdOrdine, NumDocumento, DataDocumento, TipoDocumento FROM MovimentiScarico ORDER BY ID LIMIT 1"),
              "0|0|2009-03-15 00:00:00|00:00:00|Scontrino|PANE1|1|2|Pz|0|0|3.1||0|0|2009-03-15 00:00:00|-||Vendita|0|"
              "15/03/2009*00:00:00*-125|2009-03-15 00:00:00|Scontrino");
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT CodBarre, um FROM MovimentiScarico WHERE NumDocumento LIKE '%-126'"), lines({"|"}));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.Command1->click();
    }
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 6);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toInt(), 6);
    w.Unload();
}

// Many lines are saved in several units, all of them; a missing file is told and copies nothing.
TEST(HistoryTransfer, LongHistoryAndMissingFile) {
    RestaurantSite site;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // the file is missing
        form<FrmAssistenza>().Command1->click();
        EXPECT_TRUE(script.shown()[1].texts.value("LblTitolo").contains("righe copiate 0"));
    }
    EXPECT_TRUE(site.errorLog().contains("Command1_Click"));
    std::vector<QVariantList> lines;
    for (int i = 0; i < 450; ++i) lines.push_back({"Pane", 1, 1, i, "2010-01-02 00:00:00"});
    historyFile(site, lines);
    std::vector<int> seen;
    const HistoryTransfer t = transferRestaurantHistory("FrmAssistenza", [&](int n) { seen.push_back(n); });
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.copied, 450);
    EXPECT_EQ(seen.size(), 450u);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 450);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toInt(), 450);
    form<FrmAssistenza>().Unload();
}

// On an English station the unloads keep the keywords the till's own receipts store ("Scontrino",
// "Vendita"): the stock and its reports read them, whatever the station shows.
TEST(HistoryTransfer, TheUnloadsKeepTheKeywordsOnAnEnglishStation) {
    RestaurantSite site;
    station().Lingua = "English";
    addTranslation("Scontrino", "Receipt");
    addTranslation("Vendita", "Sale");
    historyFile(site, {{"Pane", 1, 1, 1, "2010-01-02 00:00:00"}});
    const HistoryTransfer t = transferRestaurantHistory("FrmAssistenza");
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT Causale, Stato, TipoDocumento FROM MovimentiScarico"), lines({"Scontrino|Vendita|Scontrino"}));
    ListaTraduzioni().clear();
}

// A line that cannot be saved ends the copy: the lines before it stay, each with both its rows,
// and the failing line leaves neither.
TEST(HistoryTransfer, FailingLineKeepsTheLinesBefore) {
    RestaurantSite site;
    historyFile(site, {{"Pane", 1, 1, 1, "2010-01-02 00:00:00"}, {"Pane", 1, 1, 2, "2010-01-02 00:00:00"},
                       {"Pane", 1, 1, 3, "2010-01-02 00:00:00"}, {"Pane", 1, 1, 4, "2010-01-02 00:00:00"}});
    DbPuntoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON MovimentiScarico WHEN NEW.NumDocumento LIKE '%-3' "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const HistoryTransfer t = transferRestaurantHistory("FrmAssistenza");
    EXPECT_FALSE(t.complete);
    EXPECT_EQ(t.copied, 2);
    EXPECT_TRUE(t.error.contains("disk full"));
    EXPECT_EQ(rows(DbContabilitaCassa, "SELECT NroScontrino FROM Movimenti ORDER BY rowid"), lines({"1", "2"}));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico").toInt(), 2);
    EXPECT_TRUE(site.errorLog().contains("Command1_Click"));
}

// "Analisi dop": costs copied to the first stock item of each barcode as money; the report lists a
// group once per member: three products sharing a barcode give nine lines, two stock items sharing
// a barcode are listed for the product that carries it, two sharing a material code always.
TEST(DuplicateAnalysis, ReportLinesAndCosts) {
    RestaurantSite site;
    site.writeFile("Doppi.Txt", "vecchio\r\n");
    product("111", "Prima", 1, 1, 1);
    product("111", "Seconda", 1, 1, 2);
    product("111", "Terza", 1, 1, 3, 12.3456789);  // the last product of a barcode gives the cost
    product("222", "Quarta", 1, 1, 4, 2.5);
    product("444", "Quinta", 1, 1, 5);
    stockItem("111", "Item A", "Pz", "1");
    stockItem("222", "Item X", "Pz", "2");
    stockItem("222", "Item Y", "Pz", "3");
    stockItem("333", "Item Z1", "Pz", "9");
    stockItem("333", "Item Z2", "Pz", "9");
    form<FrmAssistenza>().Analisidoppi->click();
    const QString report = QString::fromLatin1(site.readFile("Doppi.Txt"));
    QStringList expected;
    for (int i = 0; i < 3; ++i) expected << "P 111 Prima" << "P 111 Seconda" << "P 111 Terza";
    expected << "M 222 Item X" << "M 222 Item Y";
    for (int i = 0; i < 2; ++i) expected << "M 333 Item Z1" << "M 333 Item Z2";
    EXPECT_EQ(report, expected.join("\r\n") + "\r\n");
    EXPECT_EQ(rows(DbBar, "SELECT Costo FROM Magazzino ORDER BY rowid"), lines({"12.3457", "2.5", "1", "1", "1"}));
    form<FrmAssistenza>().Unload();
}

// Data without duplicates leaves an empty report (an earlier one overwritten).
TEST(DuplicateAnalysis, NoDuplicatesEmptyReport) {
    RestaurantSite site;
    site.writeFile("Doppi.Txt", "vecchio\r\n");
    product("111", "Prima", 1, 1, 1, 3);
    stockItem("111", "Item A", "Pz", "1");
    analisiDoppi();
    EXPECT_TRUE(site.readFile("Doppi.Txt").isEmpty());
    EXPECT_EQ(DbBar.scalar("SELECT Costo FROM Magazzino").toDouble(), 3);
}

namespace {

struct VariantSite {
    RestaurantSite site;
    explicit VariantSite(const std::vector<std::vector<QString>>& sheet) {
        site.writeFile("files/TArticoliCodBarre.xls", "xls");
        std::vector<std::vector<platform::SheetCell>> cells{{platform::SheetCell::of("Codice"), platform::SheetCell::of("BarCode"),
                                                             platform::SheetCell::of("Salta")}};
        for (const auto& r : sheet) {
            std::vector<platform::SheetCell> row;
            for (const QString& c : r) row.push_back(platform::SheetCell::of(c));
            cells.push_back(row);
        }
        platform::setWorkbookOpener([cells](const QString&) { return std::make_unique<platform::MemoryWorkbook>(cells); });
    }
    ~VariantSite() { platform::setWorkbookOpener(nullptr); }
};

}  // namespace

// "Agg.Lista traduzioni db": each row a copy of the source article under its barcode, the number
// restarting at each change of supplier code, rows marked "1", unknown codes and barcodes already
// in the archive skipped; the description cut to 46; "Ok" at the end; the translation list untouched.
TEST(BarcodeVariants, NumberingCutAndSkips) {
    VariantSite v({{"F1", "V01", ""}, {"F1", "V02", "1"}, {"F1", "V03", ""}, {"F2", "V04", ""}, {"F2", "B1", ""}, {"F1", "V05", ""},
                   {"ZZ", "V06", ""}, {"F2", "", ""}});
    const QString longName = QString(50, 'x');
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, Cod, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona, StampaBarCode) "
               "VALUES ('B1', 'Maglia', 7, 3, 4.1234, 19.9, 18.5, 2, 'm.ico', 1), ('B2', 'Lunga', 9, 4, 1, 2.3, 2, 1, '', 0)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, CodMateriale, IdMagazzino, Quantità, Costo, UnitaMisura, Minimo, Genere, Fornitore, "
               "CodProdottoFornitore, Taglia, COLORE, TipoMateriale, Eliminato) VALUES "
               "('B1', 'Maglia', '5', 0, 6, 4.1234, 'Pz', 2, 'Abiti', 'Tessile', 'F1', 'M', 'Rosso', 'Lana', 1), "
               "('B2', ?, '12', 0, 3, 1, 'Pz', 0, '', '', 'F2', '', '', '', 0)",
               {longName});
    station().Lingua = "English";
    addTranslation("PROVA", "Test");
    const int translations = ListaTraduzioni().count();
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        form<FrmAssistenza>().Command8->click();
        EXPECT_EQ(script.shown()[0].texts.value("text"), "Ok");
    }
    EXPECT_EQ(ListaTraduzioni().count(), translations);
    EXPECT_EQ(Traduci("Prova"), "Test");
    const QString cut = QString(46, 'x');
    EXPECT_EQ(rows(DbBar, "SELECT Cod, BarCodeField, Descrizione, numordine, StampaBarCode, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, "
                          "Icona FROM Prodotti WHERE Cod > 9 ORDER BY Cod"),
              lines({"10|V01|Maglia 0|0|1|3|4.1234|19.9|18.5|2|m.ico", "11|V03|Maglia 1|0|1|3|4.1234|19.9|18.5|2|m.ico",
                           "12|V04|" + cut + " 0|0|0|4|1|2.3|2|1|", "13|V05|Maglia 0|0|1|3|4.1234|19.9|18.5|2|m.ico"}));
    EXPECT_EQ(rows(DbBar, "SELECT BarCode, Descrizione, Eliminato, CodMateriale, Costo, Quantità, UnitaMisura, Minimo, Genere, Fornitore, "
                          "CodProdottoFornitore, Taglia, COLORE, TipoMateriale FROM Magazzino WHERE BarCode LIKE 'V%' ORDER BY rowid"),
              lines({"V01|Maglia 0|0|13|4.1234|6|Pz|2|Abiti|Tessile|F1|M|Rosso|Lana", "V03|Maglia 1|0|14|4.1234|6|Pz|2|Abiti|Tessile|F1|M|Rosso|Lana",
                           "V04|" + cut + " 0|0|15|1|3|Pz|0|||F2|||", "V05|Maglia 0|0|16|4.1234|6|Pz|2|Abiti|Tessile|F1|M|Rosso|Lana"}));
    EXPECT_EQ(DbBar.scalar("SELECT DataOrdine FROM Prodotti WHERE Cod = 10").toString().left(10), "2026-01-15");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'B1'").toInt(), 1);
    // A second run finds every barcode in the archive.
    const VariantRun again = createBarcodeVariants("FrmAssistenza");
    EXPECT_EQ(again.created, 0);
    EXPECT_EQ(again.skipped, 6);
    form<FrmAssistenza>().Unload();
}

// Only the heading row: nothing made, still "Ok"; no workbook: the reader's message and no "Ok".
TEST(BarcodeVariants, HeadingOnlyAndMissingWorkbook) {
    {
        VariantSite v({});
        ModalScript script;
        script.expectPlain(vb::OK);
        form<FrmAssistenza>().Command8->click();
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 0);
        form<FrmAssistenza>().Unload();
    }
    RestaurantSite site;
    ModalScript script;
    script.expectPlain(vb::OK);
    script.expectPlain(vb::OK);
    form<FrmAssistenza>().Command8->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].texts.value("text"), "File Traduzione non trovato!");
    EXPECT_EQ(script.shown()[1].texts.value("text"), "Selezionare file!");
    form<FrmAssistenza>().Unload();
}

// "Compatta db": this year's order history compacted beside it into NewStorico<year>.
TEST(Toolbox, CompactionKeyUsesThisYear) {
    RestaurantSite site;
    station().PathBackup = site.programFolder().replace('/', '\\') + "\\Bck";
    QDir().mkpath(site.path("Bck"));
    QFile::copy(site.path("DataBase/Storico.sqlite"), site.path("Bck/Storico2026.sqlite"));
    form<FrmAssistenza>().Command5->click();
    EXPECT_TRUE(QFile::exists(site.path("Bck/NewStorico2026.sqlite")));
    EXPECT_TRUE(QFile::exists(site.path("Bck/Storico2026.sqlite")));
    form<FrmAssistenza>().Unload();
}

// The keys run from the window the online services open behind the service password.
TEST(Toolbox, ProductKeysRunFromTheServiceWindow) {
    RestaurantSite site;
    setGuestPassword("Segreto");
    product("111", "Prima", 1, 1, 1);
    product("111", "Seconda", 1, 1, 2);
    auto& services = form<OnlineService>();
    ModalScript script;
    script.expect("frmInserisciStringa").type("TxtInputString", "segreto").click("cmdConferma");
    script.expect("FrmAssistenza").click("Analisidoppi").click("CmdEsci");
    services.CmdFunzAssistenza_Click();
    EXPECT_EQ(QString::fromLatin1(site.readFile("Doppi.Txt")), "P 111 Prima\r\nP 111 Seconda\r\nP 111 Prima\r\nP 111 Seconda\r\n");
    services.Unload();
}
