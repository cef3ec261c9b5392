// The data import window's commands on the work list: names matched through the aliases, the
// special character cleared, the stock count, the tobacco price list, the dishes of a menu, the
// customers; and the window's opening, its "Network" and tobacco keys.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "loopbackservers.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "platform/textfile.h"
#include "restaurantsite.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "sourcetexts.h"
#include "service/dataimport/aggiornaarchivio.h"
#include "service/dataimport/importcommands.h"
#include "service/dataimport/productimport.h"
#include "warehouse/stock/magazzino.h"
#include "core/base/programexit.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <set>

namespace {

using platform::SheetCell;

ListModel workList(int columns = 30) {
    ListModel list;
    for (int c = 0; c < columns; ++c) list.addColumn(QString::number(c));
    return list;
}

void addRow(ListModel& list, const std::map<int, QString>& cells) {
    ListItem& row = list.add(QStringLiteral("+++"));
    for (const auto& [k, text] : cells) row.setCell(k, text);
}

// Whether the skin of button number n is shown (its caption element n - 1), or the plain button.
bool skinVisible(Form& w, int button) {
    for (QWidget* l : w.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(l) == button - 1 && l->isVisible()) return true;
    return false;
}

struct ImportSite : ::testing::Test, UiFixture {
    ImportSite() : UiFixture(RestaurantSite::options(false)) {
        PathProgramma();
        parolechiavetradotte();
        resetProductTables();
    }
    ~ImportSite() override {
        platform::setWorkbookOpener(nullptr);
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static void product(const QString& barcode, const QString& description) {
        RecordProdottoRam p;
        p.BarCode = barcode;
        p.Descrizione = description;
        p.CodReparto = 1;
        ProdottiRam().append(p);
    }
    // The warehouses Magazzino centrale (0) and Bar (3).
    static void centralAndBar() {
        DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, ?), (3, 'Bar')",
                          {parolaChiave("Magazzino centrale")});
    }
    static QVariant value(platform::Database& db, const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p); }
};

}  // namespace

TEST_F(ImportSite, NamesAreMatchedDirectlyOrThroughTheAliases) {
    product("A1", "Acqua Naturale");
    writeFile("ProdottiUlvani.ini", "[Prodotti]\r\nWater=Acqua naturale\r\nGhost=Nessun prodotto\r\n");
    ListModel list = workList();
    addRow(list, {{1, "acqua naturale (1,5 l)"}});
    addRow(list, {{1, "Water (big)"}});
    addRow(list, {{1, "Ghost"}});
    addRow(list, {{1, "Sconosciuto"}});
    const QStringList unmatched = dataimport::matchProductNames(list, programFolder() + "/ProdottiUlvani.ini");
    EXPECT_EQ(list.item(1).SubItems(1), "Acqua Naturale*-");
    EXPECT_EQ(list.item(2).SubItems(1), "Acqua Naturale*-");
    EXPECT_EQ(list.item(3).SubItems(1), "Ghost");
    EXPECT_EQ(list.item(4).SubItems(1), "Sconosciuto");
    EXPECT_EQ(unmatched, QStringList{"Ghost"});  // only the alias naming no product is reported
}

TEST(DataImportText, SpecialCharacterLeavesColumnsAfterTenAndRowsBeforeTheStart) {
    ListModel list = workList();
    addRow(list, {{1, "a.b"}});
    addRow(list, {{0, "+.+"}, {1, "1.000"}, {10, "x.y"}, {11, "k.k"}});
    dataimport::removeText(list, " ", 1);  // a blank character changes nothing
    EXPECT_EQ(list.item(1).SubItems(1), "a.b");
    dataimport::removeText(list, ".", 2);
    EXPECT_EQ(list.item(1).SubItems(1), "a.b");
    EXPECT_EQ(list.item(2).Text, "++");
    EXPECT_EQ(list.item(2).SubItems(1), "1000");
    EXPECT_EQ(list.item(2).SubItems(10), "xy");
    EXPECT_EQ(list.item(2).SubItems(11), "k.k");
}

TEST(DataImportText, CountCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"123", "00000123"}, {"0012", "00000012"}, {"123456789", "123456789"}, {"12,6", "00000013"}, {"AB12", "AB12"}, {"", ""}};
    for (const auto& [code, expected] : cases) EXPECT_EQ(dataimport::countCode(code), QString::fromLatin1(expected)) << code;
}

// The stock count overwrites the quantity of the product of each row (the later row wins), from
// the start row on; a product without a stock row is reported.
TEST_F(ImportSite, StockCountOverwritesTheQuantities) {
    product("00000123", "Vino rosso");
    product("ZZ", "Senza scorta");
    product("00000999", "Fuori lista");
    for (const char* b : {"00000123", "00000999"})
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità) VALUES (?, 50)", {QString::fromLatin1(b)});
    ListModel list = workList();
    addRow(list, {{1, "123"}, {3, "1"}});   // the first row of the default start row 2 is not read
    addRow(list, {{1, "123"}, {3, "5"}});
    addRow(list, {{1, "zz"}, {3, "x"}});
    addRow(list, {{1, "123"}, {3, "7,5"}});
    addRow(list, {{1, ""}, {3, "9"}});
    const QStringList notices = dataimport::countStock(list, 2, 1, 3);
    EXPECT_EQ(notices, QStringList{"Errore. barcode. non trovato ZZ-Senza scorta"});
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000123'").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000999'").toDouble(), 50);

    // "Genera" in the window, with the start row the window opens on: its first row is not counted
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    addRow(w.ListFileRecord->model(), {{1, "999"}, {3, "1"}});
    addRow(w.ListFileRecord->model(), {{1, "123"}, {3, "4"}});
    w.TxtCampo.at(100)->setText("1");
    w.TxtCampo.at(102)->setText("3");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdInventario_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000999'").toDouble(), 50);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000123'").toDouble(), 4);
    EXPECT_EQ(w.TxtCampo.at(0)->text(), "0") << "the product tab's blank column boxes read 0 afterwards";
}

// "Genera": a stock row that cannot be saved is logged and skipped, the rows after it are still
// counted; the station's product table holds the counted quantities afterwards.
TEST_F(ImportSite, StockCountSkipsARowThatCannotBeSaved) {
    for (const char* b : {"00000123", "00000999"}) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto) VALUES (?, ?, ?, 1)",
                   {QString::fromLatin1(b), QString::fromLatin1(b), QString::fromLatin1(b).toInt()});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, IdMagazzino) VALUES (?, 50, 0)", {QString::fromLatin1(b)});
    }
    CaricaMagazzinoRAM();
    DbBar.exec("CREATE TRIGGER Blocca BEFORE UPDATE ON Magazzino WHEN OLD.BarCode = '00000123' "
               "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    addRow(w.ListFileRecord->model(), {{1, "Codice"}, {3, "Quantita"}});
    addRow(w.ListFileRecord->model(), {{1, "123"}, {3, "4"}});
    addRow(w.ListFileRecord->model(), {{1, "999"}, {3, "6"}});
    w.TxtCampo.at(100)->setText("1");
    w.TxtCampo.at(102)->setText("3");
    {
        ModalScript script;  // no: nothing changes, not even the blank column boxes
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdInventario_Click();
    }
    EXPECT_EQ(w.TxtCampo.at(0)->text(), "");
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000999'").toDouble(), 50);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdInventario_Click();
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000999'").toDouble(), 6);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '00000123'").toDouble(), 50);
    EXPECT_TRUE(errorLog().contains("Cmdinventario_Click")) << errorLog().toStdString();
    EXPECT_DOUBLE_EQ(ProdottiRam()[cercacampoprodotti(QStringLiteral("00000999"), 0)].Quantita, 6);
}

namespace {

// Stock items T1 and T2 carry the official code 1001, T1 with its sale article; T3 another code.
struct TobaccoSite : ImportSite {
    ListModel list = workList(16);
    TobaccoSite() {
        for (const char* b : {"T1", "T2"})
            DbBar.exec("INSERT INTO Magazzino (BarCode, CodProdottoFornitore, Descrizione, Costo) VALUES (?, '1001', 'vecchio', 1)",
                       {QString::fromLatin1(b)});
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodProdottoFornitore, Descrizione, Costo) VALUES ('T3', '3003', 'altro', 2)");
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, Costo, Prezzo1, StampaBarCode) VALUES ('T1', 'vecchio', 1, 2, 0)");
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, Costo, Prezzo1, StampaBarCode) VALUES ('T3', 'altro', 2, 3, 0)");
        addRow(list, {{1, "Listino"}});
        addRow(list, {{1, "Categoria"}, {2, "Codice"}});
        addRow(list, {{1, "Sigarette"}, {2, "1001"}, {3, " Marca rossa "}, {5, "5,20"}});
        addRow(list, {{1, "Sigari"}, {2, "2002"}, {3, "Nessuno"}, {5, "4"}});
        addRow(list, {{1, "Sigari"}, {2, "3003"}, {3, "Senza prezzo"}, {5, ""}});
    }
};

}  // namespace

TEST_F(TobaccoSite, PriceListUpdatesTheItemsOfEachCode) {
    const dataimport::TobaccoOutcome out = dataimport::updateTobaccoPrices(list);
    EXPECT_EQ(out.updated, 1);   // T2 has no sale article
    EXPECT_EQ(out.notFound, 1);  // 2002
    EXPECT_EQ(out.skipped, 1);   // the row without a price
    for (const char* b : {"T1", "T2"}) {
        QSqlQuery q = DbBar.query("SELECT Descrizione, Genere, Fornitore, Costo FROM Magazzino WHERE BarCode = ?", {QString::fromLatin1(b)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "MARCA ROSSA");
        EXPECT_EQ(q.value(1).toString(), "SIGARETTE");
        EXPECT_EQ(q.value(2).toString(), "Monopoli");
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 4.68);
    }
    QSqlQuery p = DbBar.query("SELECT Descrizione, Costo, Prezzo1, StampaBarCode FROM Prodotti WHERE BarCodeField = 'T1'");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toString(), "MARCA ROSSA");
    EXPECT_DOUBLE_EQ(p.value(1).toDouble(), 4.68);
    EXPECT_DOUBLE_EQ(p.value(2).toDouble(), 5.2);
    EXPECT_EQ(p.value(3).toInt(), 1);
    // A row without a price keeps its item's price and cost, and is logged.
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Prezzo1 FROM Prodotti WHERE BarCodeField = 'T3'").toDouble(), 3);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Costo FROM Magazzino WHERE BarCode = 'T3'").toDouble(), 2);
    EXPECT_TRUE(logLines().join("\n").contains("3003"));
    EXPECT_EQ(value(DbBar, "SELECT COUNT(*) FROM GeneriMagazzino WHERE Descrizione = 'SIGARETTE'").toInt(), 1);
}

// A stock item that cannot be saved is logged; the rest of the list is still saved.
TEST_F(TobaccoSite, AFailingSaveIsLoggedAndTheOtherItemsAreKept) {
    DbBar.exec("CREATE TRIGGER Rotto BEFORE UPDATE ON Magazzino WHEN OLD.BarCode = 'T2' BEGIN SELECT RAISE(ABORT, 'rotto'); END");
    const dataimport::TobaccoOutcome out = dataimport::updateTobaccoPrices(list);
    EXPECT_EQ(value(DbBar, "SELECT Descrizione FROM Magazzino WHERE BarCode = 'T1'").toString(), "MARCA ROSSA");
    EXPECT_EQ(value(DbBar, "SELECT Descrizione FROM Prodotti WHERE BarCodeField = 'T1'").toString(), "MARCA ROSSA");
    EXPECT_EQ(value(DbBar, "SELECT Descrizione FROM Magazzino WHERE BarCode = 'T2'").toString(), "vecchio");
    EXPECT_EQ(out.updated, 1);
    EXPECT_EQ(value(DbBar, "SELECT COUNT(*) FROM GeneriMagazzino WHERE Descrizione = 'SIGARETTE'").toInt(), 1);
    const QString log = logLines().join("\n");
    EXPECT_TRUE(log.contains("rotto") && log.contains("CmdPrezzoTabacchi_Click")) << log.toStdString();
}

// The window downloads the list from the address of the setting, on loopback only.
TEST_F(TobaccoSite, WindowDownloadsThePriceListOrSaysItCannot) {
    FakeHttpServer server({{"/listino.xls", {200, "xls"}}});
    platform::setWorkbookOpener([](const QString&) {
        std::vector<std::vector<SheetCell>> sheet = {
            {SheetCell::of("Categoria"), SheetCell::of("Codice"), SheetCell::of("Nome"), SheetCell::of("-"), SheetCell::of("Prezzo")},
            {SheetCell::of("x")},
            {SheetCell::of("Sigarette"), SheetCell::of("1001"), SheetCell::of("Marca"), {}, SheetCell::of("5,20")}};
        return std::make_unique<platform::MemoryWorkbook>(sheet);
    });
    auto& w = form<AggiornaArchivio>();
    setIni("SetUp.ini", "PrezziTabacchi", "Indirizzo", QString::fromLatin1(server.url("/mancante.xls")));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi Aggiornare l'archivio dei prezzi delle sigarette?
        script.expect("FrmNewMsgBox").click("CmdOk");  // Impossibile scaricare file prezzi aggiornato...
        w.CmdPrezzoTabacchi_Click();
        EXPECT_TRUE(QStringList(script.shown()[1].texts.values()).join("|").contains("Impossibile scaricare"));
    }
    EXPECT_EQ(value(DbBar, "SELECT Descrizione FROM Magazzino WHERE BarCode = 'T1'").toString(), "vecchio");
    setIni("SetUp.ini", "PrezziTabacchi", "Indirizzo", QString::fromLatin1(server.url("/listino.xls")));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");                      // Scarico file prezzi tabacchi avvenuto correttamente.
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ok
        w.CmdPrezzoTabacchi_Click();
    }
    EXPECT_EQ(value(DbBar, "SELECT Descrizione FROM Magazzino WHERE BarCode = 'T1'").toString(), "MARCA");
    EXPECT_EQ(w.Label1->text(), "Aggiornati: 1");
    EXPECT_EQ(w.Label2->text(), "Non TRovati: 0");
    EXPECT_TRUE(platform::fileExists(station().databaseRoot + "\\Files\\FilePrezziTabacchi.xls"));
}

TEST_F(ImportSite, MenuRowsBecomeDishesWithTheNextCodes) {
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano) VALUES ('000007', 'a'), ('000123', 'b')");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, CodArea, PathIcon, Ordinale) VALUES ('Primi', 'Bar', 'primi.png', 4)");
    ListModel list = workList();
    addRow(list, {{2, "Spaghetti alla carbonara speciali"}, {3, "Primi"}, {4, "8,50"}, {5, "Cucina"}});
    addRow(list, {{2, "Tiramisù"}, {3, "Dolci"}, {4, "abc"}, {5, "  "}});
    EXPECT_EQ(dataimport::createDishes(list), 2);
    QSqlQuery q = dbZorid.query("SELECT CodPiatto, nomeitaliano, NomeAbb, CostoMenu, CentroProduzione FROM TabellaPiatti "
                                "WHERE CodPiatto > '000123' ORDER BY CodPiatto");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000124");
    EXPECT_EQ(q.value(1).toString(), "Spaghetti alla carbonara speciali");
    EXPECT_EQ(q.value(2).toString(), "Spaghetti alla carbo");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 8.5);
    EXPECT_EQ(q.value(4).toString(), "Cucina");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000125");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0);
    EXPECT_EQ(q.value(4).toString(), parolaChiave("Non in uso"));
    EXPECT_EQ(value(dbZorid, "SELECT COUNT(*) FROM TipoPiatto").toInt(), 2);
    EXPECT_EQ(value(dbZorid, "SELECT CodArea || '|' || PathIcon || '|' || Ordinale FROM TipoPiatto WHERE Genere = 'Primi'").toString(),
              "Cucina||1");
    EXPECT_EQ(dataimport::createDishes(workList()), 0);
}

// "Crea Menù" numbers on from the largest code's number, whatever its spelling: a by-kilo code
// counts by its digits, a code written without its zeros does not send it back below the top.
TEST_F(ImportSite, CreaMenuNumbersPastTheLargestCode) {
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano) VALUES ('000007', 'a'), ('000123', 'b'), ('000200P', 'c'), "
                 "('5', 'd')");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    addRow(w.ListFileRecord->model(), {{2, "Lasagne"}, {3, "Primi"}, {4, "9"}, {5, "Cucina"}});
    addRow(w.ListFileRecord->model(), {{2, "Panna cotta"}, {3, "Dolci"}, {4, "4"}, {5, "Cucina"}});
    w.CmdCreaMenu->click();
    EXPECT_EQ(value(dbZorid, "SELECT CodPiatto FROM TabellaPiatti WHERE nomeitaliano = 'Lasagne'").toString(), "000201");
    EXPECT_EQ(value(dbZorid, "SELECT CodPiatto FROM TabellaPiatti WHERE nomeitaliano = 'Panna cotta'").toString(), "000202");
    w.Unload();
}

TEST(DataImportText, DiscountNoteParts) {
    EXPECT_EQ(dataimport::discountNoteParts("X*1*2*3*4*5*Y*6*"), (QStringList{"X", "1", "2", "3", "4", "5", "Y", "6"}));
    EXPECT_EQ(dataimport::discountNoteParts("A*B*resto"), (QStringList{"A", "B"}));
    EXPECT_TRUE(dataimport::discountNoteParts("").isEmpty());
}

// An existing customer is updated in its mapped fields and keeps the rest; a new one is made;
// discount notes and cards are added.
TEST_F(ImportSite, CustomerRowsUpdateOrMakeCustomers) {
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Citta, FAX, Indirizzo2) "
                      "VALUES (5, 'Rossi Srl', 'Via Vecchia', 'Bolzano', '0471 99', 'Magazzino')");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome, DataNascita) VALUES (5, '', '', '1970-03-04 00:00:00')");
    DbPuntoCassa.exec("INSERT INTO ScontiCarte (TipoCarta) VALUES ('Oro'), ('Argento')");
    CaricaClientiRAM();
    ListModel list = workList();
    addRow(list, {{1, " rossi srl "}, {2, "Via Nuova 1"}, {3, "X*1*2*3*4*5*Y*6*"}, {4, "2"}, {5, "non data"}, {6, "A"}, {7, "B"}});
    addRow(list, {{1, ""}, {8, "Verdi"}, {9, "Anna"}, {4, "0"}, {5, "12/05/1980"}});
    const std::map<int, int> columns{{15, 1}, {17, 2}, {14, 3}, {26, 4}, {28, 5}, {29, 6}, {16, 8}, {25, 9}};
    EXPECT_EQ(dataimport::importCustomers(list, columns, 1), 3);
    QSqlQuery c = DbPuntoCassa.query("SELECT Ragione_Sociale, Indirizzo, Citta, FAX, Indirizzo2 FROM Clienti WHERE Codice = 5");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "rossi srl");
    EXPECT_EQ(c.value(1).toString(), "Via Nuova 1");
    EXPECT_EQ(c.value(2).toString(), "Bolzano");   // not mapped: kept
    EXPECT_EQ(c.value(3).toString(), "0471 99");   // kept, not blanked
    EXPECT_EQ(c.value(4).toString(), "Magazzino");
    EXPECT_EQ(value(DbStoricoCassa, "SELECT NoteCliente FROM IdentificazioneCliente WHERE CodiceCliente = 5").toString(), "A - B");
    EXPECT_EQ(value(DbStoricoCassa, "SELECT DataNascita FROM IdentificazioneCliente WHERE CodiceCliente = 5").toString().left(10),
              "1970-03-04");  // no date in the row: kept
    EXPECT_EQ(value(DbPuntoCassa, "SELECT COUNT(*) FROM ScontiInfoCliente WHERE CodiceCliente = 5").toInt(), 2);
    EXPECT_EQ(value(DbPuntoCassa, "SELECT Tipo1 || Tipo2 || Tipo3 || Tipo4 || Tipo5 FROM ScontiInfoCliente WHERE Descrizione = 'Y'").toString(), "6");
    EXPECT_EQ(value(DbPuntoCassa, "SELECT TipoCarta FROM ScontoClienti WHERE CodiceCliente = 5").toString(), "Argento");
    const qint32 verdi = value(DbPuntoCassa, "SELECT Codice FROM Clienti WHERE Ragione_Sociale = 'Verdi Anna'").toInt();
    ASSERT_GT(verdi, 5);
    EXPECT_EQ(value(DbStoricoCassa, "SELECT Cognome || ' ' || Nome FROM IdentificazioneCliente WHERE CodiceCliente = ?", {verdi}).toString(),
              "Verdi Anna");
    EXPECT_EQ(value(DbPuntoCassa, "SELECT COUNT(*) FROM ScontoClienti WHERE CodiceCliente = ? AND TipoCarta = ''", {verdi}).toInt(), 1);
    QString name = "Verdi Anna";
    EXPECT_GT(CercaNomeClienteRam(name), 0);  // the table is reloaded

    // from the window: the three counters are shown, the last one past the list's last row
    auto& w = form<AggiornaArchivio>();
    addRow(w.ListFileRecord->model(), {{1, "Bianchi Snc"}});
    w.TxtCampo.at(15)->setText("1");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
        w.CmdAggionaClienti_Click();
    }
    EXPECT_EQ(w.Label1->text(), "0");
    EXPECT_EQ(w.Label2->text(), "0");
    EXPECT_EQ(w.Label3->text(), "2");
    for (QLabel* counter : {w.Label1, w.Label2, w.Label3}) EXPECT_TRUE(counter->isVisibleTo(&w)) << counter->objectName().toStdString();
    w.Unload();
}

// Card numbers run from 0 to 10 whatever the number of card types stored: a number without a
// card type of its own gives a card with no type and the import goes on; one beyond 10 stops it.
TEST_F(ImportSite, CardNumberWithoutItsTypeGivesAnEmptyCardAndOnlyOneBeyondTenStops) {
    DbPuntoCassa.exec("INSERT INTO ScontiCarte (TipoCarta) VALUES ('Oro'), ('Argento'), ('Bronzo')");
    auto& w = form<AggiornaArchivio>();
    addRow(w.ListFileRecord->model(), {{1, "Bianchi Snc"}, {2, "5"}});
    addRow(w.ListFileRecord->model(), {{1, "Neri Sas"}, {2, "10"}});
    addRow(w.ListFileRecord->model(), {{1, "Gialli Spa"}, {2, "3"}});
    w.TxtCampo.at(15)->setText("1");
    w.TxtCampo.at(26)->setText("2");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAggionaClienti_Click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(QStringList(script.shown()[1].texts.values()).join("|").contains("Operazione eseguita"));
    }
    EXPECT_EQ(w.Label3->text(), "4");
    EXPECT_EQ(value(DbPuntoCassa, "SELECT group_concat(c.Ragione_Sociale || '=' || s.TipoCarta, ',') FROM ScontoClienti s "
                                  "JOIN Clienti c ON c.Codice = s.CodiceCliente ORDER BY s.rowid")
                  .toString(),
              "Bianchi Snc=,Neri Sas=,Gialli Spa=Bronzo");

    // The row before the failing one goes with it: a run that stops writes no customer, so the
    // same list can be imported again once mended without doubling the rows before it.
    w.ListFileRecord->model().clear();
    addRow(w.ListFileRecord->model(), {{1, "Viola Snc"}, {2, "1"}});
    addRow(w.ListFileRecord->model(), {{1, "Rosa Srl"}, {2, "11"}});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // the failure's description
        w.CmdAggionaClienti_Click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_FALSE(QStringList(script.shown()[1].texts.values()).join("|").contains("Operazione eseguita"));
    }
    EXPECT_EQ(value(DbPuntoCassa, "SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale IN ('Rosa Srl', 'Viola Snc')").toInt(), 0);
    EXPECT_EQ(value(DbPuntoCassa, "SELECT COUNT(*) FROM ScontoClienti").toInt(), 3);
    w.Unload();
}

// The window: the stored folder, the key of the working mode, "Network" and its notice.
TEST_F(ImportSite, WindowOpensOnTheStoredFolderAndNetworkOpensTheUpdateWindow) {
    writeFile("Excel/clienti.xls", "xls");
    writeFile("Altro/Sotto/x.txt", "");
    InterfaceSettings& colours = interfaceSettings();
    colours.Sfondo1 = RGB(10, 20, 30);
    colours.Sfondo2 = RGB(200, 210, 220);
    colours.ListTitleColor2 = RGB(120, 0, 0);
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    EXPECT_EQ(w.FileExcel->count(), 1);
    // the station's colours: the window's ground, the product and customer frames and the
    // product tab's switches with their ground and text, its column captions' text
    EXPECT_EQ(backColor(&w), colours.Sfondo1);
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrTabProdotti, w.FrClienti, w.CkProd, w.CkSomma, w.CheckAccoda,
                                                      w.CkAccodaTipoMat, w.OptKey.at(0), w.OptKey.at(2)})
        EXPECT_EQ(backColor(c), colours.Sfondo2) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrTabProdotti, w.FrClienti, w.CkProd, w.OptKey.at(1)})
        EXPECT_EQ(foreColor(c), colours.ListTitleColor2) << c->objectName().toStdString();
    for (QLabel* l : w.FrTabProdotti->findChildren<QLabel*>("LblCampo")) EXPECT_EQ(foreColor(l), colours.ListTitleColor2);
    EXPECT_TRUE(platform::fileExists(programFolder() + "/ProdottiUlvani.ini"));
    EXPECT_EQ(w.ListFileRecord->model().column(1).Text, "Campo 0");
    EXPECT_EQ(w.ListFileRecord->model().column(3).Text, "Descrizione");  // working mode ZORID
    w.setFolder(programFolder());
    w.DirExcel_Click("Altro");
    EXPECT_EQ(platform::localPath(LeggiIni(settings::filePath(settings::File::RootSetUp), "PathExcell", "LastPathRecFile", "")),
              programFolder() + "/Altro");
    ModalScript script;
    script.expect("frmInfo");
    script.expect("FrmAggiornamentoPrezzi").then([](Form& f) { f.Unload(); });
    w.CmdInternet->click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg").toStdString(), "Servizio a richiesta di carico ed aggiornamento in automatico.");
}

// The sheet chosen in the list loads again from the load key, also after a text load: the box
// that the first load filled with the file's whole path is not joined to the folder twice.
TEST_F(ImportSite, ChosenSheetLoadsAgainFromTheLoadKey) {
    writeFile("Excel/lista.xls", "xls");
    platform::setWorkbookOpener([](const QString&) {
        return std::make_unique<platform::MemoryWorkbook>(std::vector<std::vector<SheetCell>>{
            {SheetCell::of(QStringLiteral("Cod")), SheetCell::of(QStringLiteral("Nome"))},
            {SheetCell::of(QStringLiteral("A1")), SheetCell::of(QStringLiteral("Pane"))}});
    });
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    w.setFolder(programFolder() + "\\Excel");
    const QString ok = QStringLiteral("Operazione eseguita correttamente");
    EXPECT_EQ(answeringBoxes([&] { w.FileExcel_Click("lista.xls"); }, {"ok"}), QStringList{ok});
    EXPECT_EQ(w.ListFileRecord->model().count(), 2);
    EXPECT_EQ(answeringBoxes([&] { w.CmdLoadExcell_Click(); }, {"ok"}), QStringList{ok});
    EXPECT_EQ(w.ListFileRecord->model().count(), 2);
    EXPECT_TRUE(platform::fileExists(w.TxtFileScelto->text()));
}

namespace {

// Stock item A1 (5 in stock) with its sale article; six departments, none a placeholder.
struct ProductSite : ImportSite {
    ListModel list = workList();
    dataimport::ProductImportSettings settings;
    ProductSite() {
        DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Costo, Fornitore, Genere, UnitaMisura) "
                   "VALUES ('A1', '56', 'Vecchio', 5, 2, 'F0', 'G0', 'Pz')");
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, Costo, Prezzo1, Prezzo2) VALUES ('A1', 56, 'Vecchio', 2, 3, 4)");
        for (int c = 1; c <= 6; ++c) DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (?, ?)", {c, QString("Dep%1").arg(c)});
        settings.columns = {{0, 1}, {2, 2}, {3, 3}, {5, 4}, {7, 5}, {13, 6}};
        settings.keyBox = 0;
        settings.markup = "10";
    }
    static QVariant stock(const char* column, const char* barcode) {
        return DbBar.scalar(QString("SELECT %1 FROM Magazzino WHERE BarCode = ?").arg(column), {QString::fromLatin1(barcode)});
    }
    static QVariant article(const char* column, const char* barcode) {
        return DbBar.scalar(QString("SELECT %1 FROM Prodotti WHERE BarCodeField = ?").arg(column), {QString::fromLatin1(barcode)});
    }
    // "Aggiorna Prodotti" answered yes, its closing notice confirmed, the program's end held off.
    static void updateConfirmed(AggiornaArchivio& w) {
        const ExitRequestHandler previous = exitRequestHandler();
        setExitRequestHandler([] {});
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            script.expect("FrmNewMsgBox").click("CmdOk");
            w.CmdAggiornaDb_Click();
        }
        setExitRequestHandler(previous);
    }
};

}  // namespace

TEST(DataImportText, UnitsOfMeasure) {
    const std::pair<const char*, const char*> cases[] = {{"kg", "Kg"}, {"LT", "Lt"}, {"pz", "Pz"}, {"gr", "Pz"}, {"", "Pz"}};
    for (const auto& [cell, unit] : cases) EXPECT_EQ(dataimport::unitOfMeasure(cell), QString::fromLatin1(unit)) << cell;
}

// New items get both rows or none: a sale article that cannot be written takes its stock item
// with it. An existing item changes only in its mapped fields; a department is made with the
// next code.
TEST_F(ProductSite, RowsAddOrUpdateWholePairs) {
    DbBar.exec("CREATE TRIGGER guasto BEFORE INSERT ON Prodotti WHEN NEW.Descrizione = 'Rotto' BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    addRow(list, {{1, "a1"}, {2, "Nuovo nome"}, {3, "3"}, {4, ""}, {6, "lt"}});
    addRow(list, {{1, ""}, {2, "Senza codice"}});  // a blank key abandons the row
    addRow(list, {{1, "B2"}, {2, "Birra"}, {3, "x"}, {4, "€ 12,50"}, {5, "Birre"}, {6, "kg"}});
    addRow(list, {{1, "C3"}, {2, "Rotto"}, {3, "1"}});
    const int department = DbBar.scalar("SELECT MAX(Cod) FROM Reparti").toInt() + 1;
    const dataimport::ProductImportOutcome out = dataimport::importProducts(list, settings);
    EXPECT_EQ(out.added, 3);
    EXPECT_EQ(out.updated, 1);
    EXPECT_EQ(out.stoppedAt, 5);
    EXPECT_TRUE(out.stopMessage.isEmpty());
    EXPECT_EQ(stock("Descrizione", "A1").toString(), "Nuovo nome");
    EXPECT_DOUBLE_EQ(stock("Quantità", "A1").toDouble(), 3);
    EXPECT_EQ(stock("UnitaMisura", "A1").toString(), "Pz");   // an existing item's unit stays
    EXPECT_EQ(stock("Fornitore", "A1").toString(), "F0");
    EXPECT_DOUBLE_EQ(article("Prezzo1", "A1").toDouble(), 3);  // no price in the row
    EXPECT_DOUBLE_EQ(article("Prezzo2", "A1").toDouble(), 4);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE Descrizione = 'Senza codice'").toInt(), 0);
    EXPECT_DOUBLE_EQ(stock("Quantità", "B2").toDouble(), 0);
    EXPECT_EQ(stock("UnitaMisura", "B2").toString(), "Kg");
    EXPECT_DOUBLE_EQ(article("Prezzo1", "B2").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(article("Prezzo2", "B2").toDouble(), 13.75);
    EXPECT_EQ(article("CodReparto", "B2").toInt(), department);
    EXPECT_EQ(DbBar.scalar("SELECT Descrizione FROM Reparti WHERE Cod = ?", {department}).toString(), "Birre");
    EXPECT_EQ(article("Cod", "B2").toInt(), stock("CodMateriale", "B2").toInt());
    EXPECT_TRUE(stock("BarCode", "C3").isNull());  // no stock item without its sale article
    EXPECT_TRUE(article("Cod", "C3").isNull());
    EXPECT_TRUE(logLines().join("\n").contains("guasto"));
    // the item card offers the imported supplier and category among its choices
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Fornitori WHERE Descrizione = 'F0'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM GeneriMagazzino WHERE Descrizione = 'G0'").toInt(), 1);
}

// An item found by its description keeps its barcode whatever the row's barcode cell holds, and
// the sale article updated is its own, never the one of another item that carries that barcode.
TEST_F(ProductSite, AnItemFoundByDescriptionUpdatesItsOwnArticle) {
    DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Costo) VALUES ('X9', '57', 'Altro', 1, 9)");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, Costo, Prezzo1, Prezzo2) VALUES ('X9', 57, 'Altro', 9, 50, 60)");
    settings.columns = {{0, 1}, {2, 2}, {4, 3}, {5, 4}};
    settings.keyBox = 2;
    settings.mode = dataimport::UpdateMode::UpdateOnly;
    addRow(list, {{1, "X9"}, {2, "Vecchio"}, {3, "2"}, {4, "7"}});
    const dataimport::ProductImportOutcome out = dataimport::importProducts(list, settings);
    EXPECT_EQ(out.updated, 1);
    EXPECT_DOUBLE_EQ(article("Prezzo1", "A1").toDouble(), 7);
    EXPECT_DOUBLE_EQ(article("Costo", "A1").toDouble(), 2);  // 5 at 2 and none more: the average stays
    EXPECT_EQ(stock("Descrizione", "A1").toString(), "Vecchio");
    EXPECT_DOUBLE_EQ(article("Prezzo1", "X9").toDouble(), 50);
    EXPECT_DOUBLE_EQ(article("Costo", "X9").toDouble(), 9);
    EXPECT_DOUBLE_EQ(stock("Costo", "X9").toDouble(), 9);
}

TEST_F(ProductSite, UpdateOnlyListsTheMissingAndNoKeyStops) {
    settings.mode = dataimport::UpdateMode::UpdateOnly;
    addRow(list, {{1, "ZZ9"}, {2, "Ignoto"}, {5, "Nuovo reparto"}});
    addRow(list, {{1, "A1"}, {2, "Vecchio"}, {3, "2"}});
    settings.addQuantity = true;
    const int departments = DbBar.scalar("SELECT COUNT(*) FROM Reparti").toInt();
    QStringList notices;
    auto out = dataimport::importProducts(list, settings, [&](const QString& n) { notices << n; });
    EXPECT_EQ(notices, QStringList{"Non trovato: ZZ9"});
    EXPECT_EQ(platform::readLines(programFolder() + "/ProdottiMancanti.txt"), QStringList{"Non trovato: ZZ9"});
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti").toInt(), departments);  // none made in this mode
    EXPECT_DOUBLE_EQ(stock("Quantità", "A1").toDouble(), 7);  // "Somma": added to the 5 in stock
    settings.keyBox = -1;
    out = dataimport::importProducts(list, settings);
    EXPECT_EQ(out.stopMessage, "Nessuna chiave scelta es. codice barre, codice articolo fornitore");
    EXPECT_DOUBLE_EQ(stock("Quantità", "A1").toDouble(), 7);
}

// Keyed by description with no barcode column, each new item's product code is its material code
// and its barcode that code in eight digits; where the stock's codes run past a product code's
// range (a site that keeps EANs as material codes) the product code is the next free one, never
// shared.
TEST_F(ProductSite, WindowGivesNewItemsTheirOwnCodes) {
    for (const char* material : {"", "8001234567890"}) {
        if (*material)
            DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione) VALUES ('EAN', ?, 'Ean')", {QString(material)});
        auto& w = form<AggiornaArchivio>();
        w.ListFileRecord->model().clear();
        const QString tag = *material ? "ean" : "nuovo";
        addRow(w.ListFileRecord->model(), {{1, "Primo " + tag}});
        addRow(w.ListFileRecord->model(), {{1, "Secondo " + tag}});
        w.TxtCampo.at(0)->setText("0");
        w.TxtCampo.at(2)->setText("1");
        w.OptKey.at(2)->setChecked(true);
        updateConfirmed(w);
        QSqlQuery q = DbBar.query("SELECT p.Cod, m.CodMateriale, m.BarCode FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField "
                                  "WHERE p.Descrizione LIKE ? ORDER BY p.rowid", {"% " + tag});
        std::set<int> codes;
        int rows = 0;
        while (q.next()) {
            ++rows;
            const int code = q.value(0).toInt();
            EXPECT_GT(code, 0) << material;
            EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Cod = ?", {code}).toInt(), 1) << material;
            codes.insert(code);
            if (!*material) {
                EXPECT_EQ(QString::number(code), q.value(1).toString());
                EXPECT_EQ(q.value(2).toString(), q.value(1).toString().rightJustified(8, '0'));
            } else {
                EXPECT_NE(q.value(2).toString(), "00000000");
                EXPECT_EQ(q.value(2).toString(), q.value(1).toString());
            }
        }
        EXPECT_EQ(rows, 2) << material;
        EXPECT_EQ(codes.size(), 2u) << material;
    }
}

// The window's "Aggiorna Prodotti" ends with the restart notice and asks the program to end.
TEST_F(ProductSite, WindowUpdateAsksForTheRestart) {
    int exits = 0;
    const ExitRequestHandler previous = exitRequestHandler();
    setExitRequestHandler([&] { ++exits; });
    auto& w = form<AggiornaArchivio>();
    addRow(w.ListFileRecord->model(), {{1, "A1"}, {2, "Dal foglio"}});
    w.TxtCampo.at(0)->setText("1");
    w.TxtCampo.at(2)->setText("2");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no: nothing changes, not even the boxes
        w.CmdAggiornaDb_Click();
    }
    EXPECT_EQ(w.TxtCampo.at(3)->text(), "");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita. Rilanciare programma.
        w.CmdAggiornaDb_Click();
    }
    setExitRequestHandler(previous);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(stock("Descrizione", "A1").toString(), "Dal foglio");
    EXPECT_EQ(w.TxtCampo.at(3)->text(), "0");
    // the counters of added and updated rows are shown (they move while the pass runs)
    EXPECT_EQ(w.Label1->text(), "0");
    EXPECT_EQ(w.Label2->text(), "1");
    EXPECT_TRUE(w.Label1->isVisibleTo(&w));
    EXPECT_TRUE(w.Label2->isVisibleTo(&w));
    // and the row where the pass stopped, in a place of its own
    EXPECT_EQ(w.Label3->text(), "2");
    EXPECT_TRUE(w.Label3->isVisibleTo(&w));
    for (QWidget* other : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.Label2), static_cast<QWidget*>(w.ListFileRecord)})
        EXPECT_FALSE(w.Label3->geometry().intersects(other->geometry())) << other->objectName().toStdString();
}

// An article the sheet brings in is stocked in the central warehouse, so the stock window lists
// it beside the articles made on the item card.
TEST_F(ProductSite, WindowAddsItemsTheStockWindowLists) {
    centralAndBar();
    auto& w = form<AggiornaArchivio>();
    addRow(w.ListFileRecord->model(), {{1, "8009990000017"}, {2, "Farina 1 kg"}, {3, "30"}, {4, "0,85"}, {5, "1,90"}});
    addRow(w.ListFileRecord->model(), {{1, "8009990000024"}, {2, "Caffè in grani"}, {3, "12"}, {6, "KG"}});
    w.TxtCampo.at(0)->setText("1");
    w.TxtCampo.at(2)->setText("2");
    w.TxtCampo.at(3)->setText("3");
    w.TxtCampo.at(13)->setText("6");
    updateConfirmed(w);
    for (const char* barcode : {"8009990000017", "8009990000024"}) EXPECT_EQ(stock("IdMagazzino", barcode).toInt(), 0) << barcode;
    DbBar.exec("UPDATE Magazzino SET IdMagazzino = 0 WHERE BarCode = 'A1'");  // the item card's article beside them
    DbBar.exec("UPDATE Prodotti SET CodReparto = 1 WHERE BarCodeField = 'A1'");
    Magazzino& stockWindow = Magazzino::instance();
    QStringList listed;
    for (const ListItem& it : stockWindow.ListMagazzino->model().items()) listed << it.SubItems(1);
    EXPECT_EQ(listed, QStringList({"8009990000024", "8009990000017", "A1"})) << listed.join('|').toStdString();
    EXPECT_EQ(stockWindow.lblTotProdotti->text(), "3");
}

TEST_F(ImportSite, TextRecordsBecomeRowsOfSixFields) {
    writeFile("Import/listino.txt", "A1; Birra ;12.50;Bar;;Nota;con;punto e virgola\r\n\r\n   \r\nB2;Vino;dodici;Cantina;kg;\r\n");
    ListModel list = workList();
    addRow(list, {{1, "vecchia"}});
    EXPECT_EQ(dataimport::loadTextRecords(programFolder() + "/Import/listino.txt", list), 2);
    ASSERT_EQ(list.count(), 2);
    QStringList first;
    for (int k = 1; k <= 6; ++k) first << list.item(1).SubItems(k);
    EXPECT_EQ(first, (QStringList{"A1", "Birra", "12,50", "Bar", "Pz", "Nota;con;punto e virgola"}));
    EXPECT_EQ(list.item(2).SubItems(3), "0");
    EXPECT_EQ(list.item(2).SubItems(5), "kg");
    writeFile("Import/corto.txt", "A1;Birra;1;Bar;Pz;x\r\nsolo;tre;campi\r\nC3;x;1;y;Pz;z\r\n");
    try {
        dataimport::loadTextRecords(programFolder() + "/Import/corto.txt", list);
        ADD_FAILURE() << "a short record ends the load";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 13);
    }
    EXPECT_EQ(list.count(), 1);  // the rows before it stay
}

// "File Testo" in the window: the records read are counted in Label1 (blank lines not), the other
// counters emptied, "Operazione eseguita" told and the update keys enabled. "File Access" answered
// no or cancel, or given 0 fields, leaves the work list as it was; a failed text load tells its
// error and keeps the rows read before it.
TEST_F(ImportSite, TextAndTableKeysOfTheWindow) {
    writeFile("Import/listino.txt", "A1;Birra;1.5;Bar;;x\r\n\r\nB2;Vino;2;Cantina;kg;y\r\n");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    w.TxtFileScelto->setText(programFolder() + "/Import/listino.txt");
    w.Label2->setText("vecchio");
    w.CmdAggiornaDb->setEnabled(false);
    w.CmdAggionaClienti->setEnabled(false);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdLoadTesto_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(QStringList(script.shown()[0].texts.values()).join("|").contains("Operazione eseguita"));
    }
    EXPECT_EQ(w.Label1->text(), "2");
    EXPECT_EQ(w.Label2->text(), "");
    EXPECT_EQ(w.Label3->text(), "");
    EXPECT_TRUE(w.CmdAggiornaDb->isEnabled());
    EXPECT_TRUE(w.CmdAggionaClienti->isEnabled());
    ASSERT_EQ(w.ListFileRecord->model().count(), 2);
    EXPECT_EQ(w.ListFileRecord->model().item(1).SubItems(3), "1,5");
    EXPECT_EQ(w.ListFileRecord->model().item(1).SubItems(5), "Pz");
    for (const char* answer : {"CmdRiprova", "cmdAnnulla"}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        w.CmdAccess_Click();
        EXPECT_EQ(script.shown().size(), 1u) << answer;
        EXPECT_EQ(w.ListFileRecord->model().count(), 2) << answer;
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", "Articoli").click("cmdConferma");
        script.expect("frmInserisciStringa").type("TxtInputString", "0").click("cmdConferma");
        w.CmdAccess_Click();
        EXPECT_EQ(script.shown().size(), 3u);
        EXPECT_EQ(w.ListFileRecord->model().count(), 2);
    }
    writeFile("Import/rotto.txt", "A1;Birra;1;Bar;Pz;x\r\nsolo;tre;campi\r\n");
    w.TxtFileScelto->setText(programFolder() + "/Import/rotto.txt");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdLoadTesto_Click();
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_FALSE(QStringList(script.shown()[0].texts.values()).join("|").contains("Operazione eseguita"));
    }
    EXPECT_EQ(w.ListFileRecord->model().count(), 1);
    w.Unload();
}

// The loaders' refusals read in the station's language.
TEST_F(ImportSite, LoaderRefusalsInTheStationsLanguage) {
    station().Lingua = "English";
    addDemoTranslations({{"Record non valido alla riga %1: %2", "Invalid record at line %1: %2"},
                         {"Numero campi non valido: %1", "Invalid number of fields: %1"},
                         {"Tabella non trovata:", "Table not found:"}});
    const auto refusal = [](const std::function<void()>& load) {
        try {
            load();
        } catch (const AppError& e) {
            return e.description;
        }
        return QString();
    };
    writeFile("Import/corto.txt", "solo;tre;campi\r\n");
    ListModel list = workList();
    EXPECT_EQ(refusal([&] { dataimport::loadTextRecords(programFolder() + "/Import/corto.txt", list); }),
              "Invalid record at line 1: solo;tre;campi");
    const QString path = platform::windowsPath(programFolder()) + "\\DbNew\\manca.mdb";
    EXPECT_EQ(refusal([&] { dataimport::loadTableRows(path, "Articoli", 22, list); }), "Invalid number of fields: 22");
    QDir().mkpath(programFolder() + "/DbNew");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make-vuoto");
        db.setDatabaseName(programFolder() + "/DbNew/vuoto.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE Altro (Codice TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("make-vuoto");
    EXPECT_EQ(refusal([&] { dataimport::loadTableRows(platform::windowsPath(programFolder()) + "\\DbNew\\vuoto.mdb", "Articoli", 3, list); }),
              "Table not found: Articoli");
}

// The table loader takes only a table the file holds; the name typed never reaches the query; the
// list is emptied before the file is opened, so a failed load leaves none of the rows before.
TEST_F(ImportSite, TableLoaderRefusesAnUnknownTable) {
    const QString file = programFolder() + "/DbNew/vecchio.sqlite";
    QDir().mkpath(programFolder() + "/DbNew");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make-vecchio");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE Articoli (Codice TEXT, Nome TEXT, Prezzo DOUBLE, Note TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO Articoli VALUES ('A1', 'Birra', 2.5, 'x'), ('B2', NULL, 3, 'y')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("make-vecchio");
    const QString path = platform::windowsPath(programFolder()) + "\\DbNew\\vecchio.mdb";
    ListModel list = workList();
    addRow(list, {{1, "resta"}});
    for (const char* table : {"Clienti", "Articoli; DROP TABLE Articoli", "Articoli\" --"}) {
        try {
            dataimport::loadTableRows(path, QString::fromLatin1(table), 3, list);
            ADD_FAILURE() << table;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 3078) << table;
        }
    }
    // A refused load leaves the list empty, not holding the rows of the source before.
    EXPECT_EQ(list.count(), 0);
    for (const auto& [file, fields] : {std::pair{path, 22}, std::pair{platform::windowsPath(programFolder()) + "\\DbNew\\manca.mdb", 3}}) {
        addRow(list, {{1, "resta"}});
        EXPECT_THROW(dataimport::loadTableRows(file, "Articoli", fields, list), AppError) << file.toStdString();
        EXPECT_EQ(list.count(), 0) << file.toStdString();
    }
    dataimport::loadTableRows(path, "articoli", 3, list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(1), "A1");
    EXPECT_EQ(list.item(1).SubItems(2), "Birra");
    EXPECT_EQ(list.item(1).SubItems(3), "");  // fields 0 to N - 2 only
    EXPECT_EQ(list.item(2).SubItems(2), "");  // a null field
}

// "Calcola Lista": the rows of one document together where the document first occurs, the same
// list on a second run, the load list by date; every missing product named and logged.
TEST_F(ImportSite, CalcolaListaGroupsByDocumentAndSortsLoadsByDate) {
    product("A1", "Acqua");
    ListModel file = workList(12);
    const auto row = [&](const char* doc, const char* date, const char* name) {
        addRow(file, {{1, name}, {2, doc}, {3, date}, {4, "2,50"}, {5, "2"}, {6, "Fornitore"}, {7, "Magazzino centrale"}});
    };
    row("D1", "03/05/2017", "*-Acqua");
    row("D2", "01/05/2017", "Acqua");
    row("D1", "03/05/2017", "Ignoto");
    row("D1 ", "04/05/2017", "Acqua");  // a trailing blank: another document
    row("D3", "02/05/2017", "Acqua");
    ListModel loads = workList(), requisitions = workList();
    const auto column = [](const ListModel& l, int k) {
        QStringList out;
        for (int i = 1; i <= l.count(); ++i) out << l.item(i).cell(k);
        return out;
    };
    QStringList notices = dataimport::CalcolaLista(file, loads, requisitions, false);
    EXPECT_EQ(column(requisitions, 4), (QStringList{"D1", "D1", "D2", "D1 ", "D3"}));
    EXPECT_EQ(column(requisitions, 0), (QStringList{"Acqua", "Ignoto", "Acqua", "Acqua", "Acqua"}));
    EXPECT_EQ(column(requisitions, 6).front(), parolaChiave("Requisizione"));
    EXPECT_EQ(column(file, 10), (QStringList{"", "", "***", "", ""}));
    EXPECT_TRUE(notices.contains("prodotto non trovato: Ignoto"));
    const QStringList first = column(requisitions, 4);
    dataimport::CalcolaLista(file, loads, requisitions, false);
    EXPECT_EQ(column(requisitions, 4), first);  // the same list again

    notices = dataimport::CalcolaLista(file, loads, requisitions, true);
    EXPECT_EQ(column(loads, 5), (QStringList{"01/05/2017", "02/05/2017", "03/05/2017", "03/05/2017", "04/05/2017"}));
    EXPECT_EQ(column(loads, 4), (QStringList{"D2", "D3", "D1", "D1", "D1 "}));
    EXPECT_EQ(column(loads, 3).front(), "Fornitore");
    EXPECT_EQ(requisitions.count(), 5);  // the other list keeps its rows
    EXPECT_TRUE(notices.contains("Fornitore non trovato: Fornitore"));
    EXPECT_EQ(platform::readLines(programFolder() + "/PrezzoMedio.txt").count("Ignoto"), 3);  // once per run that met it

    const QStringList captions = dataimport::totalsCaptions(dataimport::listTotals(loads, 2, 1));
    EXPECT_EQ(captions, (QStringList{"Qta Tot: 10,00", "costo Tot: 25,00"}));
    EXPECT_EQ(dataimport::totalsCaptions(dataimport::listTotals(workList(), 5, 4)), (QStringList{"Qta Tot: 0", "costo Tot: 0"}));
    // Both totals in the number form of the other figures, a cost that is no number counting 0.
    ListModel odd = workList();
    addRow(odd, {{4, "0,333"}, {5, "3"}});
    addRow(odd, {{4, "n.d."}, {5, "1"}});
    addRow(odd, {{4, "1.234,50"}, {5, "1"}});
    EXPECT_EQ(dataimport::totalsCaptions(dataimport::listTotals(odd, 5, 4)),
              (QStringList{"Qta Tot: " + FormattaNumeroDouble(5), "costo Tot: " + FormattaNumeroDouble(0.999 + 1234.5)}));
}

// On an English station the product, supplier and cost centre that "Calcola Lista" does not find
// are told in English, with their names.
TEST_F(ImportSite, CalcolaListaTellsTheMissingInTheStationsLanguage) {
    station().Lingua = "English";
    addDemoTranslations({{"Prodotto non trovato: %1", "item not found: %1"},
                         {"fornitore non trovato:", "supplier not found:"},
                         {"Centro non trovato:", "Centre not found:"}});
    ListModel file = workList(12);
    addRow(file, {{1, "Ignoto"}, {2, "D1"}, {3, "03/05/2017"}, {4, "1"}, {5, "1"}, {6, "Nessuno"}, {7, "Cantina"}});
    ListModel loads = workList(), requisitions = workList();
    EXPECT_EQ(dataimport::CalcolaLista(file, loads, requisitions, true),
              (QStringList{"item not found: Ignoto", "supplier not found: Nessuno"}));
    EXPECT_EQ(dataimport::CalcolaLista(file, loads, requisitions, false),
              (QStringList{"item not found: Ignoto", "Centre not found: Cantina"}));
    // The log keeps the names alone.
    EXPECT_EQ(platform::readLines(programFolder() + "/PrezzoMedio.txt"), (QStringList{"Ignoto", "Nessuno", "Ignoto", "Cantina"}));
}

// "Calcola Lista" in the window: a not-found product told in the plain box, the load list in the
// file list's place and the totals of the load list in the two labels.
TEST_F(ImportSite, CalcolaListaInTheWindowSwapsTheListsAndShowsTheTotals) {
    product("A1", "Acqua");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    ListModel& file = w.ListFileRecord->model();
    file.clear();
    for (const char* name : {"Acqua", "Ignoto"}) {
        ListItem& row = file.add(QStringLiteral("+++"));
        const std::map<int, QString> cells = {{1, name}, {2, "D1"}, {3, "03/05/2017"}, {4, "2,50"}, {5, "2"}, {6, "Fornitore"}};
        for (const auto& [k, text] : cells) row.setSubItems(k, text);
    }
    w.CkCaricoFattura->setChecked(true);
    ModalScript script;
    for (int i = 0; i < 3; ++i) script.expectPlain(vb::OK);  // the supplier twice, the product once
    w.Command1_Click();
    EXPECT_FALSE(w.ListFileRecord->isVisibleTo(&w));
    EXPECT_TRUE(w.LstDoc->isVisibleTo(&w));
    EXPECT_FALSE(w.LstRequisition->isVisibleTo(&w));
    EXPECT_EQ(w.LstDoc->model().count(), 2);
    EXPECT_EQ(w.Label1->text(), "Qta Tot: 4,00");
    EXPECT_EQ(w.Label2->text(), "costo Tot: 10,00");
    EXPECT_TRUE(w.Label1->isVisibleTo(&w));
    w.CmdUscita_Click();
    UiFixture::flushDeletes();
}

// "Crea Menù" and the dish headers of the work list belong to working mode ZORID only.
// The picker lists the products of warehouse 0 that have a department, a product without a
// barcode among them; other warehouses, products without a department and the spare are left out.
TEST_F(ImportSite, PickerListsTheProductsOfTheMainWarehouseWithADepartment) {
    product("A1", "Acqua");
    product("", "Pane sfuso");
    RecordProdottoRam noDepartment;
    noDepartment.BarCode = "C3";
    noDepartment.Descrizione = "Senza reparto";
    ProdottiRam().append(noDepartment);
    RecordProdottoRam bar;
    bar.BarCode = "03A1";
    bar.Descrizione = "Acqua al bar";
    bar.CodReparto = 1;
    bar.IdMagazzino = 3;
    ProdottiRam().append(bar);
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    QStringList listed;
    const ListModel& m = w.LstProdotti->model();
    for (int i = 1; i <= m.count(); ++i) listed << m.item(i).SubItems(1) + "/" + m.item(i).SubItems(5);
    EXPECT_EQ(listed, (QStringList{"Acqua/A1", "Pane sfuso/"}));
    w.CmdUscita_Click();
}

// The three combos at the opening, each with its blank first entry: the departments without the
// numbered placeholders ("Reparto ..." in any case, or a number from the eighth letter on), the
// categories not deleted, the suppliers with a name.
TEST_F(ImportSite, CombosListDepartmentsCategoriesAndSuppliers) {
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("DELETE FROM GeneriMagazzino");
    DbPuntoCassa.exec("DELETE FROM Fornitori");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'REPARTO 3'), (2, 'Reparto bar'), (3, ' Cucina'), "
               "(4, 'Bar'), (5, 'Cantina1'), (6, 'Pizzeria')");
    DbBar.exec("INSERT INTO GeneriMagazzino (Cod, Descrizione, eliminato) VALUES (1, 'Vini', 0), (2, 'Vecchi', 1), (3, 'Bibite', 0)");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (1, 'Rossi'), (2, NULL), (3, 'Bianchi')");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    const auto entries = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(entries(w.CmbReparto), (QStringList{" ", "Bar", "Cucina", "Pizzeria"}));
    EXPECT_EQ(entries(w.Genere), (QStringList{"", "Bibite", "Vini"}));
    EXPECT_EQ(entries(w.Fornitore), (QStringList{"", "Bianchi", "Rossi"}));
    w.CmdUscita_Click();
}

// The stock-count frame: every warehouse offered with warehouse 0 chosen; the warehouse is asked
// only for a return or a requisition, and choosing one gives its number.
TEST_F(ImportSite, OperationAsksForTheWarehouseOfAReturnOrARequisition) {
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (4, 'Bar'), (7, 'Cucina')");
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    EXPECT_EQ(w.CbMagazzino->count(), 3);
    EXPECT_EQ(w.CbMagazzino->currentText(), "Centrale");
    EXPECT_EQ(w.TxtIdMagazzino->text(), "0");
    EXPECT_FALSE(w.CbMagazzino->isVisibleTo(&w));  // "Carico Merce"
    for (int option : {1, 2, 0}) {
        w.CkTipoCarico.at(option)->click();
        EXPECT_EQ(w.CbMagazzino->isVisibleTo(&w), option != 0) << option;
    }
    w.CbMagazzino->setCurrentText("Cucina");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "7");
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini WHERE IdMagazzino = 7");  // gone meanwhile
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "-1");
    w.CmdUscita_Click();
}

TEST_F(ImportSite, WorkingModeChoosesTheMenuKeyAndHeaders) {
    const struct {
        const char* mode;
        bool menu;
        QStringList headers;  // the work list's first seven columns
    } cases[] = {{"ZORID", true, {"Campo 0", "Campo 1", "Descrizione", "Genere", "Prezzo", "Stampante", "Campo 6"}},
                 {"CASSA", false, {"Campo 0", "Campo 1", "Campo 2", "Campo 3", "Campo 4", "Campo 5", "Campo 6"}}};
    for (const auto& c : cases) {
        station().workingMode = c.mode;
        auto& w = form<AggiornaArchivio>();
        w.Show(vbModeless);
        QStringList headers;
        for (int k = 1; k <= 7; ++k) headers << w.ListFileRecord->model().column(k).Text;
        EXPECT_EQ(headers, c.headers) << c.mode;
        EXPECT_EQ(skinVisible(w, 9), c.menu) << c.mode;
        if (c.menu) {
            // "Crea Menù" takes each field from the column its header names.
            const QStringList fields{"Lasagne", "Primi", "9", "Cucina"};
            std::map<int, QString> row;
            for (int f = 0; f < 4; ++f) row[int(headers.indexOf(c.headers[2 + f]))] = fields[f];
            addRow(w.ListFileRecord->model(), row);
            w.CmdCreaMenu->click();
            EXPECT_EQ(value(dbZorid, "SELECT TipoPiatto || '|' || CentroProduzione FROM TabellaPiatti WHERE nomeitaliano = 'Lasagne'")
                          .toString(),
                      "Primi|Cucina");
            EXPECT_DOUBLE_EQ(value(dbZorid, "SELECT CostoMenu FROM TabellaPiatti WHERE nomeitaliano = 'Lasagne'").toDouble(), 9);
        }
        w.CmdUscita_Click();
        UiFixture::flushDeletes();
    }
}

// "Calibra", hidden beside "Calcola Lista": the purchase lines that list made from the file rows
// weighed against the stock of inventory 6, each on its day, into the item's and the article's cost.
TEST_F(ImportSite, CalibraWorksTheCostsFromTheLoadListOfCalcolaLista) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, PrezzoAttivo) "
               "VALUES ('A1', 'Acqua', 1, 1, 2, 4, 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) "
               "VALUES ('A1', 'Acqua', 0, '1', 10, 2, 'Pz')");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (7, 'Fornitore')");
    DbStoricoCassa.exec("INSERT INTO InventarioProdotti (IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita) "
                        "VALUES (6, 0, 'A1', 10, 2, 4)");
    CaricaMagazzinoRAM();
    CaricaFornitoriRAM();
    auto& w = form<AggiornaArchivio>();
    EXPECT_EQ(w.Command2->text(), "Calibra");
    EXPECT_FALSE(w.Command2->isVisibleTo(&w));
    for (const char* date : {"02/01/2017", "31/12/2016"})
        addRow(w.ListFileRecord->model(),
               {{1, "Acqua"}, {2, "D1"}, {3, date}, {4, "3,50"}, {5, "5"}, {6, "Fornitore"}, {7, "Magazzino centrale"}});
    w.CkCaricoFattura->setChecked(true);
    w.Command1->click();
    ASSERT_EQ(w.LstDoc->model().count(), 2);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione 1!"
    for (int day = 0; day < 40; ++day) script.expectPlain(1);
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione Eseguita correttamente!"
    w.Command2->click();
    EXPECT_EQ(script.shown().size(), 42u);  // the two messages and the forty days
    // 10 at 2.00 and 5 at 3.50 make 2.50; the next day's 5 at 3.50 is weighed against the same 10.
    EXPECT_NEAR(value(DbBar, "SELECT Costo FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 2.8333, 0.0001);
    EXPECT_NEAR(value(DbBar, "SELECT Costo FROM Prodotti WHERE BarCodeField = 'A1'").toDouble(), 2.8333, 0.0001);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 10);
}

// "Leggi file" and "Genera Requisizioni", hidden beside "Calibra": the documents of the document
// list read into the window's load and requisition lists, then booked again from those lists, the
// requisition leaving the central warehouse for the Bar as "Lettura automatica" has it.
TEST_F(ImportSite, LeggiFileFillsTheListsThatGeneraRequisizioniBooks) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, PrezzoAttivo) "
               "VALUES ('A1', 'Acqua', 1, 1, 2, 4, 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) "
               "VALUES ('A1', 'Acqua', 0, '1', 10, 2, 'Pz')");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (7, 'Fornitore')");
    centralAndBar();
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (CodBarre, PrezzoAcquisto, Quantità, Stato, CodFornitore, NumDocumento, DataDocumento) "
                      "VALUES ('A1', 3.5, 5, 'Load', 7, '00012', '2017-01-05 00:00:00'), "
                      "('A1', 2, 4, '-->Bar', 0, '00012', '2017-01-05 00:00:00')");
    CaricaMagazzinoRAM();
    CaricaFornitoriRAM();
    ScriviIni(settings::filePath(settings::File::StationSetUp), "Assistenza", "ArchivioDocumenti",
              QString(programFolder()).replace('/', '\\') + "\\Dati\\DbPuntoCassa.mdb");
    writeFile("Doc_Da_Includere.txt", "Data: 05/01/2017 Num.: 00012Tipo: F\r\n");
    auto& w = form<AggiornaArchivio>();
    EXPECT_EQ(w.CmdLeggiDaFile->text(), "Leggi file");
    EXPECT_EQ(w.CmdOkProdIns->text(), "Genera Requisizioni");
    EXPECT_FALSE(w.CmdLeggiDaFile->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdOkProdIns->isVisibleTo(&w));

    w.CmdLeggiDaFile->click();
    ASSERT_EQ(w.LstDoc->model().count(), 1);
    ASSERT_EQ(w.LstRequisition->model().count(), 1);
    EXPECT_EQ(w.LstDoc->model().item(1).SubItems(3), "Fornitore");
    EXPECT_EQ(w.LstRequisition->model().item(1).SubItems(3), "Bar");

    DbPuntoCassa.exec("DELETE FROM MovimentiCarico");
    w.CkLetturaAutomatica->setChecked(true);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the question
    w.CmdOkProdIns->click();
    EXPECT_EQ(script.pending(), 0);
    // 10 on hand, 5 loaded, 4 sent to the Bar.
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 11);
    EXPECT_DOUBLE_EQ(value(DbBar, "SELECT Quantità FROM Magazzino WHERE BarCode = '03A1'").toDouble(), 4);
    EXPECT_EQ(value(DbStoricoCassa, "SELECT COUNT(*) FROM StoricoAcquisti").toInt(), 1);
    EXPECT_EQ(value(DbPuntoCassa, "SELECT Stato FROM MovimentiCarico WHERE CodBarre = 'A1' AND Quantità = 4").toString(), "-->Bar");
}

// The product picker: a click on a requisition row opens it on that row; the product chosen names
// the row's name (without its part in parentheses) in the aliases and renames the rows of that name.
TEST_F(ImportSite, PickerOpensOnTheRequisitionRowAndRenamesItsName) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, PrezzoAttivo) "
               "VALUES ('A1', 'Acqua', 1, 1, 2, 4, 1), ('B2', 'Birra', 2, 1, 1, 3, 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura) "
               "VALUES ('A1', 'Acqua', 0, '1', 10, 2, 'Pz'), ('B2', 'Birra', 0, '2', 5, 1, 'Pz')");
    centralAndBar();
    CaricaMagazzinoRAM();
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    EXPECT_FALSE(w.FrProdotti->isVisible());
    for (const char* name : {"Acqua naturale (1L)", "Acqua naturale", "Acqua naturale"})
        addRow(w.ListFileRecord->model(),
               {{1, name}, {2, "R1"}, {3, "05/01/2017"}, {4, "2"}, {5, "1"}, {7, "Magazzino centrale"}});
    {
        ModalScript script;
        for (int i = 0; i < 3; ++i) script.expectPlain(1);  // prodotto non trovato
        w.Command1->click();
    }
    ASSERT_EQ(w.LstRequisition->model().count(), 3);
    emit w.LstRequisition->ItemClick(2);
    EXPECT_TRUE(w.FrProdotti->isVisible());
    EXPECT_EQ(w.TxtIndex->text(), "2");
    EXPECT_EQ(w.FrProdotti->title(), "Acqua naturale");

    const ListModel& products = w.LstProdotti->model();
    int birra = 0;
    for (int i = 1; i <= products.count(); ++i)
        if (products.item(i).SubItems(5) == "B2") birra = i;
    ASSERT_GT(birra, 0);
    emit w.LstProdotti->ItemClick(birra);
    EXPECT_EQ(w.LstRequisition->model().item(1).Text, "Acqua naturale (1L)");
    EXPECT_EQ(w.LstRequisition->model().item(2).Text, "Birra");
    EXPECT_EQ(w.LstRequisition->model().item(3).Text, "Birra");
    EXPECT_TRUE(QString::fromLatin1(readFile("ProdottiUlvani.ini")).contains("Acqua naturale=Birra"));
    EXPECT_FALSE(w.FrProdotti->isVisible());  // the choice closes the picker
    w.CmdUscita_Click();
}

// "Lettura automatica": the requisition sheet read from the file list, each name matched directly
// (its part in parentheses cut) or through the aliases; an alias naming no product is shown and
// appended to PrezzoMedio.txt, after the lines of earlier runs; a sheet that cannot be read says
// so and goes no further.
TEST_F(ImportSite, AutomaticReadingMatchesTheNamesOfTheSheet) {
    product("A1", "Acqua Naturale");
    writeFile("ProdottiUlvani.ini", "[Prodotti]\r\nGhost=Nessun prodotto\r\n");
    writeFile("PrezzoMedio.txt", "Vecchio\r\n");
    writeFile("Excel/req.xls", "xls");
    const auto t = [](const char* s) { return SheetCell::of(QString::fromUtf8(s)); };
    platform::setWorkbookOpener([t](const QString&) {
        return std::make_unique<platform::MemoryWorkbook>(std::vector<std::vector<SheetCell>>{
            {t("Bevande")},
            {t("acqua naturale (1 l)"), t("riga 1")},
            {t("Ghost"), t("riga 2")},
            {t("Sconosciuto"), t("riga 3")},
            {t("Fine file")}});
    });
    auto& w = form<AggiornaArchivio>();
    w.Show(vbModeless);
    w.setFolder(programFolder() + "\\Excel");
    w.CkLetturaAutomatica->setChecked(true);
    {
        ModalScript script;
        script.expectPlain(vb::OK);  // the alias that names no product
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.FileExcel_Click("req.xls");
        ASSERT_EQ(script.shown().size(), 2u) << seen(script);
        EXPECT_EQ(script.shown()[0].texts.value("text"), "Ghost");
        EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Operazione eseguita correttamente");
    }
    const ListModel& rows = w.ListFileRecord->model();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.item(1).SubItems(1), "Acqua Naturale*-");
    EXPECT_EQ(rows.item(2).SubItems(1), "Ghost");
    EXPECT_EQ(rows.item(3).SubItems(1), "Sconosciuto");
    EXPECT_EQ(platform::readLines(programFolder() + "/PrezzoMedio.txt"), (QStringList{"Vecchio", "Ghost"}));
    EXPECT_TRUE(w.TxtFileScelto->text().endsWith("\\req.xls"));

    ModalScript script;
    script.expectPlain(vb::OK);  // the reader: no such file
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.FileExcel_Click("manca.xls");
    ASSERT_EQ(script.shown().size(), 2u) << seen(script);
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Operazione Non Eseguita correttamente!");
}

// The department of a row: a name no department has is made with the next code, unless some
// department in memory is a placeholder ("Reparto ..."), which leaves code 1; a numeric cell is
// looked up by name and then gives its own code; a blank cell names no department and makes none.
// "Aggiungi solo" leaves an existing item alone but its row's department step has run.
TEST_F(ProductSite, DepartmentsOfTheRows) {
    settings.columns = {{0, 1}, {2, 2}, {7, 3}};
    settings.department = "Dep4";
    struct Case {
        const char* what;
        const char* barcode;
        const char* cell;
        bool placeholder;
        dataimport::UpdateMode mode;
        int code;         // the new item's CodReparto; 0: no new item
        int departments;  // rows of Reparti after the run
    } cases[] = {
        {"a new name", "N1", "Nuovo", false, dataimport::UpdateMode::AddAndUpdate, 7, 7},
        {"a placeholder in memory", "N2", "Altro", true, dataimport::UpdateMode::AddAndUpdate, 1, 7},
        {"a number", "N3", "3", false, dataimport::UpdateMode::AddAndUpdate, 3, 8},
        {"a blank cell", "N4", "", false, dataimport::UpdateMode::AddAndUpdate, 1, 8},
        {"add only, existing item", "A1", "Ancora", false, dataimport::UpdateMode::AddOnly, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RepartiRam().clear();
        RecordRepartoRam d;
        d.Cod = 1;
        d.Descrizione = c.placeholder ? "REPARTO 1" : "Dep1";
        RepartiRam().push_back(d);
        d.Cod = 4;
        d.Descrizione = "Dep4";  // the department combo's, not taken while the column is mapped
        RepartiRam().push_back(d);
        RepartiRam().push_back(RecordRepartoRam());
        settings.mode = c.mode;
        list.clear();
        addRow(list, {{1, c.barcode}, {2, "Articolo"}, {3, c.cell}});
        dataimport::importProducts(list, settings);
        if (c.code) EXPECT_EQ(article("CodReparto", c.barcode).toInt(), c.code);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti").toInt(), c.departments);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE COALESCE(Descrizione, '') = ''").toInt(), 0);
    }
    EXPECT_EQ(stock("Descrizione", "A1").toString(), "Vecchio");
    EXPECT_EQ(DbBar.scalar("SELECT Iva FROM Reparti WHERE Descrizione = 'Nuovo'").toInt(), 0);
}

// With the chosen key not mapped the first row stops "Aggiorna Prodotti": its message, nothing written, the
// program kept running, and the place of the stopped row is not shown (only a full pass shows it).
TEST_F(ProductSite, WindowWithoutAKeyStopsAtTheFirstRow) {
    int exits = 0;
    const ExitRequestHandler previous = exitRequestHandler();
    setExitRequestHandler([&] { ++exits; });
    auto& w = form<AggiornaArchivio>();
    addRow(w.ListFileRecord->model(), {{1, "A1"}, {2, "Dal foglio"}});
    w.TxtCampo.at(0)->setText("");  // the barcode, the chosen key, not mapped
    w.TxtCampo.at(2)->setText("2");
    w.OptKey.at(0)->setChecked(true);
    const QStringList shown = answeringBoxes([&] { w.CmdAggiornaDb_Click(); }, {"yes", "ok"});
    setExitRequestHandler(previous);
    EXPECT_EQ(shown.value(1), "Nessuna chiave scelta es. codice barre, codice articolo fornitore");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(stock("Descrizione", "A1").toString(), "Vecchio");
    EXPECT_EQ(w.TxtCampo.at(3)->text(), "0");
    EXPECT_FALSE(w.Label3->isVisibleTo(&w));
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
}
