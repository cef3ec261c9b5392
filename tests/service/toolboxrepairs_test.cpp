// The toolbox keys over the archives: year reset, archive clearing, register conversion, product
// alignment, centres regeneration, old sales clean-up and the file checks.
#include "service/repairs/documentreconcile.h"
#include "service/repairs/productalignment.h"
#include "service/repairs/registerconversion.h"
#include "service/repairs/salesclearing.h"
#include "service/repairs/warehousecentres.h"
#include "service/repairs/yearclearing.h"
#include "service/toolbox/filechecks.h"
#include "service/toolbox/frmassistenza.h"
#include "cashdesk/sale/tillrecords.h"
#include "platform/unitofwork.h"
#include "statementplans.h"

#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "platform/spreadsheet.h"
#include "demostation.h"
#include "restaurantsite.h"
#include "toolboxkeys.h"

#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QString boxText(const ShownDialog& d) { return d.texts.values().join("|"); }

QStringList column(platform::Database& db, const QString& sql) {
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The tables of the year reset: file, table, date column, and the text form of the date when the
// column holds day/month/year text.
struct Dated {
    platform::Database* db;
    const char *table, *column;
    bool text;
};

std::vector<Dated> datedTables() {
    return {{&dbContabilita, "Ricevute", "Data", false},          {&dbContabilita, "RicevuteStFiscale", "Data", false},
            {&dbContabilita, "Fatture", "DataFattura", false},    {&dbContabilita, "Scontrini", "Data", false},
            {&dbContabilita, "StoricoComande", "Data", false},    {&dbContabilita, "FondoCassa", "DataMov", false},
            {&dbZorid, "OrdiniAnnullati", "DataAnnul", false},    {&dbZorid, "PortateEliminate", "DataAnnul", false},
            {&DbPuntoCassa, "MovimentiScarico", "DataCarico", false}, {&DbPuntoCassa, "Fatture", "Data_Reg", false},
            {&DbPuntoCassa, "ListaBolle", "Data_Reg", false},     {&DbPuntoCassa, "ListaFatture", "Data_Reg", false},
            {&DbPuntoCassa, "MovimentiCarico", "DataCarico", false}, {&DbPuntoCassa, "Storico_Movimenti", "Data_Reg", false},
            {&DbStoricoCassa, "MovimentiCliente", "Data", false}, {&DbStoricoCassa, "SchedaCliente", "DataScheda", false},
            {&DbStoricoCassa, "StoricoAcquisti", "DataAcquisto", false}, {&DbContabilitaCassa, "Movimenti", "Data", true},
            {&DbContabilitaCassa, "Scontrini", "Data", true},     {&dbPrenotazioni, "MovimentiClienteHotel", "Data", false},
            {&dbPrenotazioni, "ListaRicevute", "Data_Reg", false}, {&dbPrenotazioni, "StoricoMovimenti", "DataMovimento", false},
            {&dbPrenotazioni, "StoricoMovimentiHotel", "Data", false}};
}

// A 2015 and a 2016 row in every table of the reset; hotel receipts R15 and R16 with one line each.
void fillTwoYears() {
    for (const Dated& t : datedTables())
        for (int year : {2015, 2016}) {
            const QString value = t.text ? QString("05/03/%1").arg(year) : QString("%1-03-05 10:00:00").arg(year);
            t.db->exec(QString("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(t.table, t.column), {value});
        }
    dbPrenotazioni.exec("UPDATE ListaRicevute SET Num_Ricevuta = 'R' || substr(Data_Reg, 3, 2)");
    dbPrenotazioni.exec("INSERT INTO MovimentiRicevuta (IdRicevuta) VALUES ('R15'), ('R16')");
    DbStoricoCassa.exec("INSERT INTO ProdottiFornitori (BarCode) VALUES ('B'), ('C')");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (50)");
}

// Each table's rows, as the years (or text dates) they hold.
QStringList yearsLeft() {
    QStringList out;
    for (const Dated& t : datedTables())
        out << QString(t.table) + ":" +
                   column(*t.db, QString("SELECT substr(\"%1\", %2, 4) FROM \"%3\" ORDER BY 1").arg(t.column, t.text ? "7" : "1", t.table))
                       .join(",");
    out << "MovimentiRicevuta:" + column(dbPrenotazioni, "SELECT IdRicevuta FROM MovimentiRicevuta ORDER BY 1").join(",");
    out << "ProdottiFornitori:" + QString::number(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ProdottiFornitori").toInt());
    out << "TotaleFondoCassa:" + DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toString();
    return out;
}

void item(const QString& barcode, const QString& desc, int warehouse, double qty, double cost, const QString& supplier = QString()) {
    const int cod = DbBar.scalar("SELECT COALESCE(MAX(Cod), 0) + 1 FROM Prodotti").toInt();
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, PrezzoAttivo) VALUES (?, ?, ?, 1, ?, 4, 1)",
               {barcode, desc, cod, cost});
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo, UnitaMisura, Fornitore) "
               "VALUES (?, ?, ?, ?, ?, ?, 'Pz', ?)",
               {barcode, desc, warehouse, QString::number(cod), qty, cost, supplier});
}

}  // namespace

// The key asks the year in the plain input box and clears it at once, asking nothing more: an
// answer that is no number (empty, "abc", cancelled) changes nothing and shows nothing; the typed
// year leaves every table (text dates too), the supplier price list is emptied and the cash float
// total reset, then "Operazione terminata."; a year without documents still does the last two.
TEST(YearReset, TheTypedYearLeavesEveryTable) {
    RestaurantSite site(true);
    fillTwoYears();
    const QStringList before = yearsLeft();
    auto& w = form<FrmAssistenza>();
    for (const char* answer : {"", "abc"})
        for (const char* button : {"CmdOK", "CmdCancel"}) {
            ModalScript script;
            script.expect("InputBoxWindow").type("TxtInput", answer).click(button);
            w.CmdAzzeraAnnoContabile->click();
            EXPECT_EQ(script.shown().size(), 1) << answer << button;
        }
    EXPECT_EQ(yearsLeft(), before);
    QStringList expected;
    for (const Dated& t : datedTables()) expected << QString(t.table) + ":2016";
    expected << "MovimentiRicevuta:R16" << "ProdottiFornitori:0" << "TotaleFondoCassa:0";
    for (const char* year : {"2015", "1999"}) {
        ModalScript script;
        script.expect("InputBoxWindow").type("TxtInput", year).click("CmdOK");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAzzeraAnnoContabile->click();
        ASSERT_EQ(script.shown().size(), 2) << year;
        EXPECT_EQ(script.shown()[0].texts.value("Prompt"), "Digita anno azzeramento:");
        EXPECT_TRUE(boxText(script.shown()[1]).contains("Operazione terminata.")) << year;
        EXPECT_EQ(yearsLeft(), expected) << year;
        DbStoricoCassa.exec("INSERT INTO ProdottiFornitori (BarCode) VALUES ('D')");
        DbPuntoCassa.exec("UPDATE DatiProgramma SET TotaleFondoCassa = 30");
    }
    w.Unload();
}

// A statement that fails late (the last hotel table) leaves every file as it was.
TEST(YearReset, AllFilesOrNone) {
    RestaurantSite site(true);
    fillTwoYears();
    const QStringList before = yearsLeft();
    dbPrenotazioni.exec("CREATE TRIGGER Blocca BEFORE DELETE ON StoricoMovimentiHotel BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(clearYear(2015, "CmdAzzeraAnnoContabile_Click"), AppError);
    EXPECT_EQ(yearsLeft(), before);
    dbPrenotazioni.exec("DROP TRIGGER Blocca");
    EXPECT_GT(clearYear(2015, "CmdAzzeraAnnoContabile_Click"), 20);
}

// "Db Azzeramento": no clears nothing; yes empties the archives, brings the base products back
// and reloads the in-memory tables.
TEST(FirstStartClearing, AsksThenEmptiesAndReloads) {
    RestaurantSite site(true);
    item("B", "Acqua", 0, 5, 1);
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Rossi')");
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta) VALUES ('R1')");
    CaricaMagazzinoRAM();
    CaricaClientiRAM();
    auto& w = form<FrmAssistenza>();
    EXPECT_TRUE(boxText(pressAnsweringNo(w.CmdPrimoAvvioDb)[0]).contains("Sicuro di voler azzerare gli archivi?"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 1);
    EXPECT_TRUE(boxText(pressAnsweringYes(w.CmdPrimoAvvioDb).last()).contains("Operazione di azzeramento riuscita"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 0);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM ListaRicevute").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'B'").toInt(), 0);
    EXPECT_EQ(cercacampoprodotti(QString("B"), 0), 0);
    EXPECT_GT(ProdottiRam().ubound(), 1);  // the base products, in memory too
    EXPECT_EQ(CercaNomeCliente("Rossi", "", ""), 0);
    w.Unload();
}

// The demo site cleared from the toolbox: the VAT rates and the hotel's reference lists go with
// the rest, and the station starts again on the emptied files, at the tables and at the till.
TEST(FirstStartClearing, TheClearedSiteStartsAgain) {
    for (const char* mode : {"ZORID", "CASSA"}) {
        SCOPED_TRACE(mode);
        DemoStation site(mode);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        ASSERT_GT(DbStoricoCassa.scalar("SELECT COUNT(*) FROM TabellaCodiciIva").toInt(), 0);
        ASSERT_GT(dbPrenotazioni.scalar("SELECT COUNT(*) FROM ModPagamenti").toInt(), 0);
        auto& w = form<FrmAssistenza>();
        EXPECT_TRUE(boxText(pressAnsweringYes(w.CmdPrimoAvvioDb).last()).contains("Operazione di azzeramento riuscita"));
        w.Unload();
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM TabellaCodiciIva").toInt(), 0);
        ASSERT_TRUE(PrenotazioniPresenti);
        for (const char* t : {"Comuni", "Nazioni", "TipoDoc", "ModPagamenti"})
            EXPECT_EQ(dbPrenotazioni.scalar(QString("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0) << t;
        const QString logged = site.errors();

        UiFixture::stopStation(site.home);
        resetStationState();
        installRestaurantWiring();
        site.first = startStation(site.home, &site.error);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        EXPECT_TRUE(site.first->isVisible());
        EXPECT_EQ(site.errors(), logged);  // the start logs nothing
    }
}

// Customers ("A") and suppliers ("F") of the older register into the new ones: every column as
// text, the postal code in Cap or Cap2, each supplier with a code; other kinds are ignored.
TEST(RegisterConversion, CustomersAndSuppliersCarriedOver) {
    RestaurantSite site;
    dbZorid.exec("DELETE FROM CliFor");
    dbZorid.exec(QString::fromUtf8("INSERT INTO CliFor (CodCliFor, Nome, Indirizzo, Cap, Città, Telefono, pIVA) VALUES "
                                   "('a1', 'Bianchi', 'Via Roma 1', NULL, 'Torino', '011', '123'), "
                                   "('F7', 'Orto Srl', 'Via Po 2', '10100', 'Asti', '0141', '456'), "
                                   "('X9', 'Altro', '', '', '', '', '')"));
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (40, 'Esistente')");
    auto& w = form<FrmAssistenza>();
    w.CmdCliForNewTab->click();  // no question, no notice
    QSqlQuery c = DbPuntoCassa.query("SELECT Ragione_Sociale, Indirizzo, Cap, Citta, Telefono, Cod_Fisc, P_IVA, FAX FROM Clienti");
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "Bianchi");
    EXPECT_FALSE(c.value(2).isNull());
    EXPECT_EQ(c.value(2).toString(), "");
    EXPECT_EQ(c.value(3).toString(), "Torino");
    EXPECT_EQ(c.value(6).toString(), "123");
    EXPECT_FALSE(c.next());
    QSqlQuery f = DbPuntoCassa.query("SELECT codice, Descrizione, Cap2, Citta, P_IVA, FAX FROM Fornitori WHERE Descrizione = 'Orto Srl'");
    ASSERT_TRUE(f.next());
    EXPECT_GT(f.value(0).toInt(), 40);
    EXPECT_EQ(f.value(2).toString(), "10100");
    EXPECT_EQ(f.value(4).toString(), "456");
    EXPECT_EQ(f.value(5).toString(), "");
    EXPECT_GT(CercaCodFornitoreRam(f.value(0).toInt()), 0);  // the in-memory tables follow
    EXPECT_NE(CercaNomeCliente("Bianchi", "", ""), 0);
    w.Unload();
}

// A failed save asks abort / retry / ignore: ignore skips the row, retry runs it again, abort ends
// the command; rows already added stay.
TEST(RegisterConversion, FailedRowsAskWhatToDo) {
    RestaurantSite site;
    dbZorid.exec("DELETE FROM CliFor");
    dbZorid.exec("INSERT INTO CliFor (CodCliFor, Nome) VALUES ('A1', 'Primo'), ('A2', 'Rotto'), ('A3', 'Terzo'), ('F1', 'Fornitore')");
    struct Case {
        const char* answer;
        int customers, suppliers;
        bool completed;
    } cases[] = {{"5", 2, 1, true}, {"4", 3, 1, true}, {"3", 1, 0, false}};
    for (const Case& c : cases) {
        DbPuntoCassa.exec("DELETE FROM Clienti");
        DbPuntoCassa.exec("DELETE FROM Fornitori");
        DbPuntoCassa.exec("CREATE TRIGGER Rotto BEFORE INSERT ON Clienti WHEN NEW.Ragione_Sociale = 'Rotto' "
                          "BEGIN SELECT RAISE(ABORT, 'rotto'); END");
        QStringList asked;
        const RegisterConversion r = convertiClientiFornitori([&](const QString& description) {
            asked << description;
            if (QString(c.answer) == "4") DbPuntoCassa.exec("DROP TRIGGER Rotto");
            return QString(c.answer);
        });
        DbPuntoCassa.exec("DROP TRIGGER IF EXISTS Rotto");
        EXPECT_EQ(asked.size(), 1) << c.answer;
        EXPECT_EQ(r.customers, c.customers) << c.answer;
        EXPECT_EQ(r.suppliers, c.suppliers) << c.answer;
        EXPECT_EQ(r.completed, c.completed) << c.answer;
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), c.customers) << c.answer;
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Fornitori").toInt(), c.suppliers) << c.answer;
    }
    // The shared message box: the error after its text, abort/retry/ignore.
    DbPuntoCassa.exec("CREATE TRIGGER Rotto BEFORE INSERT ON Clienti WHEN NEW.Ragione_Sociale = 'Rotto' BEGIN SELECT RAISE(ABORT, 'rotto'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    convertiClientiFornitori();
    EXPECT_EQ(script.shown()[0].caption.isEmpty(), false);
    EXPECT_TRUE(boxText(script.shown()[0]).contains("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_TRUE(boxText(script.shown()[0]).contains("rotto"));
    EXPECT_TRUE(site.errorLog().contains("CmdCliForNewTab_Click") || site.siteErrorLog().contains("CmdCliForNewTab_Click"));
}

// The pair alignment adds the missing half of every pair once: a second run adds nothing.
TEST(ProductAlignment, MissingHalvesOnceAndCostsAsStored) {
    RestaurantSite site;
    item("B", "Acqua", 0, 5, 1);
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, Costo) VALUES ('P1', 'Solo prodotto', 50, NULL)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, CodMateriale, Costo, Quantità) VALUES ('M1', 'Solo articolo', '77', 1.2345, 3)");
    const int materials = DbBar.scalar("SELECT MAX(CAST(CodMateriale AS INTEGER)) FROM Magazzino").toInt();
    EXPECT_EQ(alignProductPairs(), 2);
    EXPECT_EQ(alignProductPairs(), 0);
    QSqlQuery m = DbBar.query(QString::fromUtf8("SELECT Descrizione, Costo, CodMateriale, Quantità, UnitaMisura, Minimo, Genere, Eliminato, "
                                                "IdMagazzino FROM Magazzino WHERE BarCode = 'P1'"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), "Solo prodotto");
    EXPECT_EQ(m.value(1).toDouble(), 0);
    EXPECT_EQ(m.value(2).toString(), QString::number(materials + 1));
    EXPECT_EQ(m.value(3).toDouble(), 1);
    EXPECT_EQ(m.value(4).toString(), "Pz");
    EXPECT_EQ(m.value(6).toString(), "");
    // stocked in the central warehouse, where the stock window lists it
    EXPECT_FALSE(m.value(8).isNull());
    EXPECT_EQ(m.value(8).toInt(), 0);
    QSqlQuery p = DbBar.query("SELECT Descrizione, Costo, cod, Prezzo1, Prezzo2, PrezzoAttivo FROM Prodotti WHERE BarCodeField = 'M1'");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(1).toDouble(), 1.2345);
    EXPECT_EQ(p.value(2).toInt(), 77);
    EXPECT_EQ(p.value(3).toDouble(), 0);
    EXPECT_EQ(p.value(5).toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino").toInt(), 3);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 3);
}

// Halves met twice under one barcode (a repeated stock row, a repeated article) are made once; a
// half without a barcode pairs with nothing and is left alone, so a second run still adds nothing.
TEST(ProductAlignment, ABarcodeMetTwiceGetsOneOtherHalf) {
    RestaurantSite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, CodMateriale, IdMagazzino) VALUES ('M2', 'Doppio', '78', 0), "
               "('M2', 'Doppio', '78', 0), (NULL, 'Senza codice', '79', 0)");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod) VALUES ('P2', 'Ripetuto', 60), ('P2', 'Ripetuto', 60), "
               "(NULL, 'Senza codice', 61)");
    EXPECT_EQ(alignProductPairs(), 2);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'M2'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'P2'").toInt(), 1);
    EXPECT_EQ(alignProductPairs(), 0);
}

// The key asks first; yes aligns, tells "Eseguito! " and the in-memory products hold the new pair.
TEST(ProductAlignment, KeyAsksAndReloads) {
    RestaurantSite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, CodMateriale, IdMagazzino) VALUES ('M1', 'Solo articolo', '77', 0)");
    CaricaMagazzinoRAM();
    auto& w = form<FrmAssistenza>();
    EXPECT_TRUE(boxText(pressAnsweringNo(w.CmdProdMag)[0]).contains("Vuoi proseguire?!"));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = 'M1'").toInt(), 0);
    EXPECT_TRUE(boxText(pressAnsweringYes(w.CmdProdMag)[1]).contains("Eseguito!"));
    EXPECT_NE(cercacampoprodotti(QString("M1"), 0), 0);
    w.Unload();
}

namespace {

void dishes() {
    dbZorid.exec("DELETE FROM TipoPiatto");
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1), ('Secondi', 2)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto, alchilo, CostoReale, CostoMenu, CentroProduzione) VALUES "
                 "('123', 'Lasagne', 'Primi', 0, 3, 9, 'Cucina'), ('124', 'Orata', 'Secondi', 0, 8, 20, 'Cucina')");
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Tabacchi'), (2, 'Primi')");
}

}  // namespace

// "Prod.Zorid --> Prod.Cassa" runs at once and shows nothing: a failing rebuild is logged and
// leaves the departments as they were; otherwise the dish categories replace the departments and
// the dishes' products are made.
TEST(DishesIntoTheTill, RebuildsAtOnceWithoutAMessageInOneUnit) {
    RestaurantSite site;
    dishes();
    auto& w = form<FrmAssistenza>();
    const auto departments = [] { return column(DbBar, "SELECT Descrizione FROM Reparti ORDER BY Cod"); };
    DbBar.exec("CREATE TRIGGER Blocca BEFORE INSERT ON Magazzino BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    {
        ModalScript script;  // no dialog expected
        w.CmdZoridCassa->click();
        EXPECT_TRUE(script.shown().empty()) << seen(script);
    }
    EXPECT_EQ(departments(), (QStringList{"Tabacchi", "Primi"}));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 0);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("-FrmAssistenza-Cmdprodristocassa-"))
        << site.readFile("DataBase/Errori.ini").toStdString();
    DbBar.exec("DROP TRIGGER Blocca");
    {
        ModalScript script;
        w.CmdZoridCassa->click();
        EXPECT_TRUE(script.shown().empty()) << seen(script);
    }
    EXPECT_EQ(departments(), (QStringList{"Primi", "Secondi"}));
    EXPECT_EQ(column(DbBar, "SELECT Descrizione FROM Prodotti ORDER BY Descrizione"), (QStringList{"Lasagne", "Orata"}));
    EXPECT_NE(cercacampoprodotti(QString("10000000123"), 0), 0);
    QStringList inMemory;
    for (const RecordRepartoRam& r : RepartiRam()) inMemory << r.Descrizione;
    EXPECT_TRUE(inMemory.contains("Secondi"));
    EXPECT_FALSE(inMemory.contains("Tabacchi"));
    w.Unload();
}

namespace {

// The central "Acqua" (B) 10 at 2.00, the warehouses Magazzino centrale (0) and Bar (2), a menu
// item of warehouse 100 and a stale Bar item of 99 pieces.
struct Centres {
    RestaurantSite site;
    QString req = parolaChiave("Requisizione"), central = parolaChiave("Magazzino centrale");
    Centres() {
        item("B", "Acqua", 0, 10, 2);
        item("02B", "2-Acqua", 2, 99, 7);
        item("10000000123", "Lasagne", 100, 0, 3);
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, ?), (2, 'Bar')", {central});
        CaricaMagazzinoRAM();
    }
    void move(const char* date, const QString& kind, const QString& to, const QString& barcode, double qty, double price) {
        DbPuntoCassa.exec(QString::fromUtf8("INSERT INTO MovimentiCarico (TipoDocumento, DataCarico, OraCarico, Stato, IdMagazzino, CodBarre, "
                                            "Quantità, PrezzoAcquisto) VALUES (?, ?, '10:00', ?, ?, ?, ?, ?)"),
                          {kind, QString(date), "-->" + to, barcode.startsWith("02") ? 2 : 0, barcode, qty, price});
    }
};

double stockOf(const QString& bc) { return DbBar.scalar(QString::fromUtf8("SELECT Quantità FROM Magazzino WHERE BarCode = ?"), {bc}).toDouble(); }

}  // namespace

// 5 and then 3 pieces to the Bar give one item "02B" of 8 at the averaged cost; a return within
// its stock lowers it, one beyond books nothing; an unknown warehouse and other kinds are skipped.
TEST(CentresRegeneration, RequisitionsReplayedByDate) {
    Centres c;
    c.move("2016-02-01", c.req, "Bar", "B", 3, 4);
    c.move("2016-01-01", c.req, "Bar", "B", 5, 2);
    c.move("2016-03-01", c.req, c.central.toUpper(), "02B", 2, 2.75);
    c.move("2016-03-02", c.req, c.central, "02B", 100, 2.75);
    c.move("2016-03-03", c.req, "Nessuno", "B", 4, 1);
    c.move("2016-03-04", "Fattura", "Bar", "B", 50, 1);
    const CentresRegeneration r = regenerateCentres();
    EXPECT_EQ(r.unknown, QStringList{"Nessuno"});
    EXPECT_EQ(r.replayed, 4);
    EXPECT_DOUBLE_EQ(stockOf("02B"), 6);
    EXPECT_NEAR(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = '02B'").toDouble(), 2.75, 1e-4);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = '02B'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = '02B'").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode LIKE '-1%'").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE IdMagazzino = 100").toInt(), 1);  // the menu's items stay
    EXPECT_DOUBLE_EQ(stockOf("B"), 10);
    const int index = cercacampoprodotti(QString("02B"), 0);
    ASSERT_NE(index, 0);
    EXPECT_DOUBLE_EQ(ProdottiRam()[index].Quantita, 6);
}

// The averages are money: 1 piece at 1,00 then 2 at 0,10 give a cost of exactly 0,40, as stored
// and as held in memory (not 0.39999999999999997).
TEST(CentresRegeneration, AveragedCostIsExactMoney) {
    Centres c;
    c.move("2016-01-01", c.req, "Bar", "B", 1, 1.00);
    c.move("2016-01-02", c.req, "Bar", "B", 2, 0.10);
    regenerateCentres();
    EXPECT_EQ(DbBar.scalar("SELECT CAST(Costo AS TEXT) FROM Magazzino WHERE BarCode = '02B'").toString(), "0.4");
    EXPECT_EQ(DbBar.scalar("SELECT CAST(Costo AS TEXT) FROM Prodotti WHERE BarCodeField = '02B'").toString(), "0.4");
    const int index = cercacampoprodotti(QString("02B"), 0);
    ASSERT_NE(index, 0);
    EXPECT_EQ(ProdottiRam()[index].Costo, platform::Currency::fromText("0.4"));
}

// A replay that fails half way leaves the centres' items as they were, in memory too.
TEST(CentresRegeneration, FailureChangesNothing) {
    Centres c;
    c.move("2016-01-01", c.req, "Bar", "B", 5, 2);
    DbBar.exec("CREATE TRIGGER Blocca BEFORE INSERT ON Magazzino BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(regenerateCentres(), AppError);
    EXPECT_DOUBLE_EQ(stockOf("02B"), 99);
    const int index = cercacampoprodotti(QString("02B"), 0);
    ASSERT_NE(index, 0);
    EXPECT_DOUBLE_EQ(ProdottiRam()[index].Quantita, 99);
    // Nor does it replay on a product table the reload left short.
    DbBar.exec("DROP TRIGGER Blocca");
    DbPuntoCassa.exec("DROP TABLE OrdiniInviati");
    EXPECT_THROW(regenerateCentres(), AppError);
    EXPECT_DOUBLE_EQ(stockOf("02B"), 99);
}

// The key: 5 + 3 to the Bar make 8 under "02"; the unknown destination is told; "Operazione
// terminata" at the end. No: nothing changes.
TEST(CentresRegeneration, KeyAsksTellsAndRebuilds) {
    Centres c;
    c.move("2016-01-01", c.req, "Bar", "B", 5, 2);
    c.move("2016-01-02", c.req, "Bar", "B", 3, 4);
    c.move("2016-01-03", c.req, "Cantina", "B", 1, 1);
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdGeneraStock->click();
    }
    EXPECT_DOUBLE_EQ(stockOf("02B"), 99);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expectPlain(vb::OK);
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdGeneraStock->click();
        EXPECT_EQ(script.shown()[1].texts.value("text"), "errore: Cantina");
        EXPECT_TRUE(boxText(script.shown()[2]).contains("Operazione terminata"));
    }
    EXPECT_DOUBLE_EQ(stockOf("02B"), 8);
    EXPECT_NEAR(DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = '02B'").toDouble(), 2.75, 1e-4);
    w.Unload();
}

// "Storico": lines before 31/12/2009 (a two-digit year read as the dates are) go, those of supplier 898's products
// booked first, one unload of 1 each at the line's value; all or nothing; the key asks nothing and
// tells nothing when done.
TEST(OldSales, BookedThenDeletedBeforeTheCutOff) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (898, 'Monopoli'), (5, 'Altro')");
    CaricaFornitoriRAM();
    item("T1", "Sigarette", 0, 10, 4, "Monopoli");
    item("X1", "Pane", 0, 10, 1, "Altro");
    CaricaMagazzinoRAM();
    const int tobacco = ProdottiRam()[cercacampoprodotti(QString("T1"), 0)].Cod;
    const int bread = ProdottiRam()[cercacampoprodotti(QString("X1"), 0)].Cod;
    struct Line {
        const char* date;
        int code;
        bool kept;
    } lines[] = {{"28/02/2008", tobacco, false}, {"28/02/2008", tobacco, false}, {"15/06/2012", tobacco, true},
                 {"31/12/2009", tobacco, true},  {"30/12/2009", bread, false},   {"01/01/09", bread, false},
                 {"5/3/2001", 999, false}};
    for (const Line& l : lines)
        DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, CodArticolo, Valore, Qta) VALUES (?, ?, 5.5, 3)", {QString(l.date), l.code});
    QStringList kept;
    for (const Line& l : lines)
        if (l.kept) kept << l.date;

    DbPuntoCassa.exec("CREATE TRIGGER Blocca BEFORE INSERT ON MovimentiScarico BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(clearOldSales(), AppError);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 7);
    DbPuntoCassa.exec("DROP TRIGGER Blocca");

    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;  // nothing asked, nothing told
        w.CmdStorico->click();
        EXPECT_TRUE(script.shown().isEmpty()) << seen(script);
    }
    EXPECT_EQ(column(DbContabilitaCassa, "SELECT Data FROM Movimenti ORDER BY rowid"), kept);
    QSqlQuery q = DbPuntoCassa.query(QString::fromUtf8("SELECT date(DataCarico), CodBarre, Quantità, PrezzoVendita, CodFornitore, Causale, "
                                                       "Stato, OraCarico, date(DataScadenza) FROM MovimentiScarico"));
    int booked = 0;
    while (q.next()) {
        ++booked;
        EXPECT_EQ(q.value(0).toString(), "2008-02-28");
        EXPECT_EQ(q.value(1).toString(), "T1");
        EXPECT_EQ(q.value(2).toDouble(), 1);
        EXPECT_EQ(q.value(3).toDouble(), 5.5);
        EXPECT_EQ(q.value(4).toInt(), 898);
        EXPECT_EQ(q.value(5).toString(), "Vendita");
        EXPECT_EQ(q.value(6).toString(), "Vendita");
        EXPECT_EQ(q.value(7).toString(), "01:00");
        EXPECT_EQ(q.value(8).toString(), platform::now().date().toString(Qt::ISODate));
    }
    EXPECT_EQ(booked, 2);
    w.Unload();
}

// "Storico" on the lines the till wrote (dd/mm/yyyy) and on lines whose day was bound as a date
// (yyyy-mm-dd, with or without a time): the old ones go in one statement, the same ones the dates
// read by hand would send; a text that is no day stays.
TEST(OldSales, TillLinesInBothDateFormsGoInOneStatement) {
    RestaurantSite site;
    struct Line {
        QVariant date;  // a QDate goes through the till's writer, a text as it stands
        bool kept;
    } lines[] = {{QDate(2008, 2, 28), false},   {QDate(2009, 12, 30), false},     {QDate(2009, 12, 31), true},
                 {QDate(2012, 6, 15), true},    {"2008-02-28", false},            {"2009-12-31", true},
                 {"2009-12-30 23:59:00", false}, {"2009-12-30T10:00:00", false}, {"31/02/2008", true},
                 {"2009-12-30x", true},         {"01/01/09", false},              {"", true}};
    {
        platform::UnitOfWork uow(DbContabilitaCassa);
        for (const Line& l : lines) {
            if (l.date.typeId() == QMetaType::QDate) {
                TillSaleLine t;
                t.day = l.date.toDate();
                t.article = 7;
                t.quantity = 1;
                t.value = platform::Currency(2);
                writeTillSaleLine(uow, QString(), t);
            } else {
                uow.exec("INSERT INTO Movimenti (Data, CodArticolo, Valore, Qta) VALUES (?, 7, 2, 1)", {l.date});
            }
        }
        uow.commit();
    }
    QStringList kept;
    for (const Line& l : lines)
        if (l.kept) kept << (l.date.typeId() == QMetaType::QDate ? tillDateText(l.date.toDate()) : l.date.toString());
    StatementPlans plans;
    const OldSalesClearing done = clearOldSales();
    int deletes = 0;
    for (const auto& r : plans.naming("Movimenti")) deletes += r.sql.trimmed().startsWith("DELETE", Qt::CaseInsensitive);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(done.deleted, int(std::size(lines)) - kept.size());
    EXPECT_EQ(column(DbContabilitaCassa, "SELECT Data FROM Movimenti ORDER BY rowid"), kept);
}

// "Traduzioni": the workbook's rows as "Italian|translation" lines in Windows-1252, "Ok" at the
// end; a workbook that cannot be read leaves the file as it was.
TEST(TranslationList, RebuiltFromTheWorkbook) {
    RestaurantSite site;
    using platform::SheetCell;
    const auto t = [](const char* s) { return SheetCell::of(QString::fromUtf8(s)); };
    site.writeFile("DataBase/ListaTraduzioni.xls", "xls");
    platform::setWorkbookOpener([&](const QString&) {
        return std::make_unique<platform::MemoryWorkbook>(std::vector<std::vector<SheetCell>>{
            {t("Italiano"), t("Inglese")}, {t("  conto "), t("Bill")}, {t("Caffè"), t("Coffee")}, {t("Vuoto"), t("")}});
    });
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        w.CmdTaduzioni->click();
        EXPECT_EQ(script.shown()[0].texts.value("text"), "Ok");
    }
    const QByteArray expected("Italiano|Inglese\r\nConto|Bill\r\nCaff\xE8|Coffee\r\nVuoto|\r\n");
    EXPECT_EQ(site.readFile("DataBase/ListaTraduzioni.txt"), expected);
    platform::setWorkbookOpener([](const QString&) -> std::unique_ptr<platform::Workbook> { throw AppError(53, "File not found"); });
    {
        ModalScript script;
        script.expectPlain(vb::OK);  // the reader tells
        EXPECT_FALSE(rebuildTranslationList());
    }
    EXPECT_EQ(site.readFile("DataBase/ListaTraduzioni.txt"), expected);
    platform::setWorkbookOpener(nullptr);
    w.Unload();
}

// The client export records: attributes between quotes, the birth date as dd/mm/yyyy only when
// valid, the first tone point; a last record without its end closes at the end of the file.
TEST(ClientExport, RecordsAndBirthDates) {
    const QStringList lines = {
        "<CLIENTS>",
        "<CLIENT ClientNo=\"1\" FirstName=\"Anna\" LastName=\"Neri\" Sex=\"F\" BirthDate=\"19500321\" City=\"Roma\" EMail=\"a@b.it\">",
        "<TonePoint Freq1=\"440\" Freq2=\"880\">",
        "<TonePoint Freq1=\"500\">",
        "</CLIENT>",
        "<CLIENT ClientNo=\"2\" FirstName=\"Bruno\" LastName=\"Blu\" BirthDate=\"19500231\">",
        "</CLIENT>",
        "<CLIENT ClientNo=\"3\" FirstName=\"Carla\" LastName=\"Verdi\" BirthDate=\"1950032\" Zip=\"00100\">",
        "<Note>"};
    const QList<ClientExportRecord> r = readClientExport(lines);
    ASSERT_EQ(r.size(), 3);
    struct Case {
        const char *first, *last, *birth, *freq;
    } cases[] = {{"Anna", "Neri", "21/03/1950", "440"}, {"Bruno", "Blu", "", ""}, {"Carla", "Verdi", "", ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].firstName, cases[i].first);
        EXPECT_EQ(r[i].lastName, cases[i].last);
        EXPECT_EQ(r[i].birthDate, cases[i].birth) << i;
        EXPECT_EQ(r[i].tonePointFreq, cases[i].freq) << i;
    }
    EXPECT_EQ(r[0].city, "Roma");
    EXPECT_EQ(r[0].email, "a@b.it");
    EXPECT_EQ(r[0].sex, "F");
    EXPECT_EQ(r[2].zip, "00100");
}

// "File XML" reads the file of the setting and tells how many records; a missing file is told.
TEST(ClientExport, KeyReadsTheFileOfTheSetting) {
    RestaurantSite site;
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        w.CMDFilesXml->click();
        EXPECT_TRUE(script.shown()[0].texts.value("text").startsWith("File non trovato: "));
    }
    site.writeFile("Export/clienti.txt", "<CLIENT ClientNo=\"1\" FirstName=\"A\" LastName=\"B\">\r\n</CLIENT>\r\n");
    site.setIni("SetUp.ini", "Assistenza", "FileClienti", site.programFolder() + "\\Export\\clienti.txt");
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        w.CMDFilesXml->click();
        EXPECT_EQ(script.shown()[0].texts.value("text"), "Clienti letti: 1");
    }
    w.Unload();
}

// "includi documenti": 31/02/2017 gives "Data letta male", a correct line nothing, a line without
// its markers is told; nothing is written.
TEST(DocumentList, BadDatesAreTold) {
    RestaurantSite site;
    QFile::copy(site.path("Dati/DbStoricoCassa.sqlite"), site.path("Copia.sqlite"));
    site.setIni("SetUp.ini", "Assistenza", "ArchivioRiferimento", site.programFolder() + "\\Copia.mdb");
    site.writeFile("Doc_Da_Includere.txt",
                   "Data: 01/03/2017 Num.:00012Tipo: Fattura\r\n"
                   "Data: 31/02/2017 Num.:00013Tipo: Fattura\r\n"
                   "Data: 02/03/2017 Num.:     Tipo: Fattura\r\n"
                   "senza segni\r\n"
                   "\r\n");
    const DocumentListLine good = readDocumentListLine("Data: 01/03/2017 Num.:00012Tipo: Fattura");
    EXPECT_EQ(good.number, "00012");
    EXPECT_EQ(good.date, QDate(2017, 3, 1));
    auto& w = form<FrmAssistenza>();
    ModalScript script;
    for (int i = 0; i < 3; ++i) script.expectPlain(vb::OK);
    w.CmdIncludiDoc->click();
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].texts.value("text"), "Data letta male");
    EXPECT_EQ(script.shown()[1].texts.value("text"), "Data letta male");
    EXPECT_EQ(script.shown()[2].texts.value("text"), "Riga non valida: senza segni");
    w.Unload();
}

// "Ricalcola Requisition" runs the recalculation at once, asking nothing; the recalculation tells
// its own outcome. "Tabelle Collegate" links the tables again and reloads the in-memory products.
TEST(ToolboxKeys, PriceRecalculationAndLinkedTables) {
    RestaurantSite site;
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        w.CmdRicalcolaRequisition->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts.value("text"), "Non trovato inventario");
    }
    item("N1", "Nuovo", 0, 1, 1);
    EXPECT_EQ(cercacampoprodotti(QString("N1"), 0), 0);
    w.CmdTabCollegate->click();
    EXPECT_NE(cercacampoprodotti(QString("N1"), 0), 0);
    EXPECT_TRUE(dbContabilita.hasTable("TabellaPiatti"));
    w.Unload();
}
