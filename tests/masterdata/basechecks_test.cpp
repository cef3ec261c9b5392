/*
 * Checks what the start-up routines add to, repair in and remove from a restaurant site's
 * databases, ini files and folders. Most tests build a Master, insert the rows or files an earlier
 * state would have left, run one or more of the routines and read the tables back with SQL. The
 * routines also work on process-wide state such as the company data, the restaurant state, the
 * station's language and the translation list, so tests that change it put it back at the end.
 * Order matters between routines: Caricamsgsegue and ControlliRistorante both hand out dish codes,
 * and the one that runs first takes the lower numbers.
 */
#include "masterdata/basechecks.h"
#include "core/base/translation.h"
#include "restaurant/base/keyworddishes.h"
#include "restaurant/dishes/variantcodes.h"
#include "core/settings/companydata.h"
#include "restaurant/orders/coursecalls.h"
#include "core/data/databaseset.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/translation.h"
#include "masterdata/customers.h"
#include "restaurant/reports/members.h"
#include "restaurant/startup/restaurantcleanup.h"
#include "restaurant/base/restaurantstate.h"
#include "core/settings/stationroot.h"
#include "core/base/stationstate.h"
#include "warehouse/stockitems.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// A master site with every database open, the folders derived and the keyword table built.
struct Master : SiteFixture {
    // The paths and the keyword table come first, since the checks look up files and words through
    // them. The settings are then reset before the address is filled in, so nothing set by a
    // previous test in the same process leaks into this one.
    explicit Master(bool bookings = true) : SiteFixture(options(bookings)) {
        PathProgramma();
        parolechiavetradotte();
        resetCompanyData();
        resetRestaurantSettings();
        CompanyData& c = companyData();
        c.Indirizzo = "Via Roma 1";
        c.Città = "Lucca";
        c.Telefono = "0583 1";
    }
    // The company data and the settings are global and outlive the fixture, so they are cleared
    // here for the next test.
    ~Master() {
        resetCompanyData();
        resetRestaurantSettings();
    }
    // Static because it runs while the base class is still being constructed, before there is an
    // object to call it on.
    static Options options(bool bookings) {
        Options o;
        o.openDatabases = true;
        o.withBookings = bookings;
        return o;
    }
};

// Every row of the tables, as sorted text.
QStringList snapshot() {
    struct T {
        platform::Database* db;
        const char* table;
    };
    const T tables[] = {{&DbBar, "Prodotti"},           {&DbBar, "Magazzino"},          {&DbBar, "Reparti"},
                        {&DbPuntoCassa, "DatiProgramma"}, {&DbPuntoCassa, "UbicazioneMagazzini"},
                        {&DbPuntoCassa, "Clienti"},     {&dbZorid, "AreeProduzione"},   {&dbZorid, "TabellaPiatti"},
                        {&dbZorid, "TabellaVarianti"},  {&dbContabilita, "Progressivi"}, {&dbPrenotazioni, "ModPagamenti"}};
    QStringList rows;
    for (const T& t : tables) {
        QSqlQuery q = t.db->query(QString("SELECT * FROM ") + t.table);
        while (q.next()) {
            // The table's name leads the row, so equal contents in two tables cannot stand in for
            // each other after the sort.
            QStringList cells{t.table};
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            rows << cells.join('|');
        }
    }
    rows.sort();
    return rows;
}

// The order decides the dish codes: Caricamsgsegue adds the course-call messages first and
// ControlliRistorante numbers its special dishes after them.
void runMasterChecks() {
    ControlliProdotti_CHIAVE();
    ControlliDiBase();
    ControlliUtente();
    Caricamsgsegue();
    ControlliRistorante();
}

// Gives empty text when there is no such dish, which the clean-up tests use to see that a dish is
// gone.
QString dishCode(const QString& name) {
    return dbZorid.scalar("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?", {name}).toString();
}

QString dishCentre(const QString& name) {
    return dbZorid.scalar("SELECT CentroProduzione FROM TabellaPiatti WHERE NomeAbb = ?", {name}).toString();
}

}  // namespace

// Running all the checks twice must change nothing the second time, since they run again at every
// start of a station. The rest of the test spells out what the first run is expected to have
// created.
TEST(BaseChecks, SecondRunLeavesTheSameRows) {
    Master site;
    // ControlliUtente does nothing without a company row, so one is needed for the two customers
    // counted below.
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare, Città, Indirizzo) VALUES ('Mario Rossi', 'Lucca', 'Via Roma 1')");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue1", "Segue dolci");
    // Contante is already one of the standard payment forms and must not be doubled; Buono pasto
    // is new and is expected at the end of the list, which makes six standard forms plus one.
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n9=Buono pasto\r\n");
    // Without a room ControlliRistorante writes to the error log, and the check for an empty log
    // below would fail.
    dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (1, 'Sala')");
    runMasterChecks();
    const QStringList once = snapshot();
    runMasterChecks();
    EXPECT_EQ(snapshot(), once);
    EXPECT_FALSE(site.errorLog().contains("checkbase")) << site.errorLog().toStdString();

    // What the first run made.
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 10);
    // The join counts a stock item only when both barcode and description agree with its product,
    // so 10 means that all ten products have a matching item.
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino m JOIN Prodotti p ON p.BarCodeField = m.BarCode "
                           "AND p.Descrizione = m.Descrizione").toInt(), 10);
    EXPECT_EQ(restaurantState().CodArticoloReso, 8);
    EXPECT_EQ(restaurantState().CodArticoloFondoCassa, 10);
    // The barcode is the product's code padded with zeros to eight digits: 8 becomes 00000008.
    EXPECT_EQ(DbBar.scalar("SELECT BarCodeField FROM Prodotti WHERE Descrizione = 'RESO'").toString(), "00000008");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM DatiProgramma").toInt(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Indirizzo FROM UbicazioneMagazzini WHERE IdMagazzino = 0").toString(), "Via Roma 1");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 100").toString(),
              QString::fromUtf8("Menù Ristorante"));
    // The columns hold text, empty where nothing is known, never Null.
    for (int id : {0, 100}) {
        // Joining text with a Null gives Null, and that reads as empty text too. The column types
        // therefore have to be asked for separately to tell an empty column from a Null one.
        QSqlQuery w = DbPuntoCassa.query("SELECT typeof(Indirizzo), typeof(Cap), typeof(Città), typeof(Telefono), "
                                         "typeof(Mail), typeof(Note), Indirizzo || Città || Telefono "
                                         "FROM UbicazioneMagazzini WHERE IdMagazzino = ?",
                                         {id});
        ASSERT_TRUE(w.next());
        for (int c = 0; c < 6; ++c) EXPECT_EQ(w.value(c).toString(), "text") << id << " column " << c;
        if (id == 100) EXPECT_EQ(w.value(6).toString(), "");
    }
    // Warehouse 0 of a company whose address is not known yet.
    resetCompanyData();
    // Warehouse 0 takes its address from the company data in memory, not from the
    // InformazioniUtente row, which still holds Via Roma 1. With the data reset and the row
    // deleted, the next run has to create it again with empty text.
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini WHERE IdMagazzino = 0");
    ControlliDiBase();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT typeof(Indirizzo) || typeof(Città) || typeof(Telefono) || ':' || Indirizzo || "
                                  "Città || Telefono FROM UbicazioneMagazzini WHERE IdMagazzino = 0")
                  .toString(),
              "texttexttext:");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM AreeProduzione WHERE CentroP = 'Non in uso' AND Attiva = 0").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT Descrizione FROM Reparti WHERE Cod = 1").toString(), "Prenotazione");
    QStringList modes;
    for (QSqlQuery q = dbPrenotazioni.query("SELECT Modalita FROM ModPagamenti"); q.next();) modes << q.value(0).toString();
    EXPECT_EQ(modes, QStringList({"Contante", "Bancomat", "Ticket", "Assegno", "Bonifico", "Vaglia", "Buono pasto"}));
    // The company itself and the walk-in customer.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 2);
    // Special dishes after the course-call message loaded first.
    EXPECT_EQ(dishCode("Segue dolci"), "000001");
    EXPECT_EQ(dishCode("Sconto"), "000002");
    EXPECT_EQ(dishCode("SeguePrimi"), "000005");
}

// Rows already there win over the defaults: the checks add what is missing and leave the user's
// own names, addresses and Nulls alone. Warehouse 100 is the exception, because its name and type
// are put back.
TEST(BaseChecks, ExistingRowsAreKept) {
    Master site;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (40, '00000040', '  spese ')");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Indirizzo) VALUES (0, 'Cantina', 'Altrove')");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, TipoMagazzino, Note) VALUES (100, 'menù ristorante', 'X', 'n')");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Bevande')");
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (NULL)");
    ControlliProdotti_CHIAVE();
    ControlliDiBase();
    // The product that differs only in case and blanks counts; it gets its stock item by barcode.
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE TRIM(Descrizione) = 'spese' COLLATE JET").toInt(), 1);
    EXPECT_EQ(DbBar.scalar("SELECT BarCode FROM Magazzino WHERE Descrizione = 'Spese'").toString(), "00000040");
    // One of the ten standard products is already there as code 40, so nine are added and numbered
    // on from it: 41 to 49.
    EXPECT_EQ(DbBar.scalar("SELECT MAX(Cod) FROM Prodotti").toInt(), 49);
    // A single row is enough for the settings table, even one whose value is Null; it is not
    // filled in with a default.
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").isNull());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeMagazzino || Indirizzo FROM UbicazioneMagazzini WHERE IdMagazzino = 0").toString(), "CantinaAltrove");
    // Warehouse 100 gets the exact name and type back; its other columns stay.
    QSqlQuery w = DbPuntoCassa.query("SELECT NomeMagazzino, TipoMagazzino, Note FROM UbicazioneMagazzini WHERE IdMagazzino = 100");
    ASSERT_TRUE(w.next());
    EXPECT_EQ(w.value(0).toString(), QString::fromUtf8("Menù Ristorante"));
    EXPECT_EQ(w.value(1).toString(), "Ristorante");
    EXPECT_EQ(w.value(2).toString(), "n");
    // The count is glued to the name, so a second department with code 1 would give Bevande2.
    EXPECT_EQ(DbBar.scalar("SELECT Descrizione || COUNT(*) FROM Reparti WHERE Cod = 1").toString(), "Bevande1");
}

// The mark in SetUp.ini stops the payment forms from being filled in again. It must be written
// after a successful store, otherwise a site whose booking database was absent at the first start
// would stay without payment forms for good.
TEST(BaseChecks, PaymentFormsMarkedDoneOnlyOnceStored) {
    Master site(false);  // no booking database: the modes cannot be stored
    ControlliDiBase();
    EXPECT_FALSE(site.readFile("SetUp.ini").contains("FirstSetUp"));
    EXPECT_TRUE(site.errorLog().contains("Funz. DbFormePagamento"));

    site.createDatabases(true);
    site.openDatabases();
    // A form that differs only in case counts as present: this row stands for Contante, five more
    // are added and the total is 6, not 7.
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('contante')");
    ControlliDiBase();
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("FirstSetUp=Vero"));
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM ModPagamenti").toInt(), 6);
    // With the mark set, even an emptied table stays empty, so forms the user deletes do not come
    // back.
    dbPrenotazioni.exec("DELETE FROM ModPagamenti");
    ControlliDiBase();  // done once per installation
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM ModPagamenti").toInt(), 0);
}

TEST(BaseChecks, CompanyDataAndCustomers) {
    Master site;
    ControlliUtente();  // no company row: nothing at all
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 0);
    EXPECT_FALSE(site.readFile("SetUp.ini").contains("DatiUtente"));

    // Longer than the customer table's column on purpose. SetUp.ini must keep all 50 characters,
    // while the customer row gets the first 40; the telephone is cut from 22 to 20 and the VAT
    // number from 19 to 16.
    const QString address = QString(50, 'a');
    // The apostrophe and the double quotes must survive both ways out, into the ini file and into
    // the customer table, and still match the name when the second run looks for it.
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare, Indirizzo, Telefono, PartitaIVA) VALUES (?, ?, ?, ?)",
                      {"Dell'Orto \"Gino\"", address, "0123456789012345678901", "IT01234567890123456"});
    // The walk-in customer is recognised without regard to case, so this row serves as it is and
    // only the company is added, giving 2.
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('CLIENTE ESTERNO')");
    ControlliUtente();
    ControlliUtente();
    const QString setup = site.readFile("SetUp.ini");
    EXPECT_TRUE(setup.contains("Indirizzo=" + address));
    EXPECT_TRUE(setup.contains("NomeTitolare=Dell'Orto \"Gino\""));
    EXPECT_TRUE(setup.contains("FAX=\r\n"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), 2);
    QSqlQuery c = DbPuntoCassa.query("SELECT Indirizzo, Telefono, P_IVA, Cap, FAX FROM Clienti WHERE Ragione_Sociale = ?",
                                     {"Dell'Orto \"Gino\""});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QString(40, 'a'));
    EXPECT_EQ(c.value(1).toString().size(), 20);
    EXPECT_EQ(c.value(2).toString(), "IT01234567890123");
    // Missing values are not treated alike: the postcode is stored as a dash, the fax as Null, and
    // in SetUp.ini the fax is a key with nothing after it.
    EXPECT_EQ(c.value(3).toString(), "-");
    EXPECT_TRUE(c.value(4).isNull());
}

TEST(RestaurantCleanup, SpecialDishCodes) {
    struct Case {
        QStringList existing;  // code=name
        QStringList expected;  // name=code
    };
    const Case cases[] = {
        {{}, {"Sconto=000001", "Segue=000002", "SegueAntipasti=000003", "SeguePrimi=000004"}},
        {{"000120=Pizza", "000900P=Pesce", "000121=Sconto", "000122=Segue antipasti", "000123=Segue primi"},
         {"Segue=000124", "Sconto=000121", "SegueAntipasti=000122", "SeguePrimi=000123"}},
    };
    for (const Case& c : cases) {
        Master site;
        for (const QString& e : c.existing)
            dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES (?, ?)", {e.section('=', 0, 0), e.section('=', 1)});
        ControlliRistorante();
        for (const QString& e : c.expected) EXPECT_EQ(dishCode(e.section('=', 0, 0)), e.section('=', 1)) << e.toStdString();
        // An empty table gets all four special dishes; the second case holds three of them among
        // its five rows and gets one more, so 6.
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), std::max<int>(4, c.existing.size() + 1));
        EXPECT_EQ(dbZorid.scalar("SELECT CentroProduzione FROM TabellaPiatti WHERE NomeAbb = 'Segue'").toString(), "Non in uso");
    }
}

// The discount and course-call dishes the start-up adds are stored under their keyword whatever
// the station's language: an Italian and an English station starting on one site make one set,
// each reading it in its own words; the rows an English station named so before take the keyword
// at the next start, once, their codes kept.
TEST(RestaurantCleanup, SpecialDishesOneSetInEveryLanguage) {
    Master site;
    const QStringList keys{"Sconto", "Segue", "SegueAntipasti", "SeguePrimi"};
    // Both spellings of the Italian words are translated, because the lookup goes by the exact
    // text and either may be asked for.
    for (const auto& [italian, english] : {std::pair{"Sconto", "Discount"}, std::pair{"Segue", "Next"},
                                           std::pair{"Segue Antipasti", "Next: Starters"}, std::pair{"Segue antipasti", "Next: Starters"},
                                           std::pair{"Segue Primi", "Next: First Courses"}, std::pair{"Segue primi", "Next: First Courses"}})
        addTranslation(italian, english);
    // Stands for one station starting: the language must be set before the keyword table is
    // rebuilt, and the table before the checks that look for dishes by its words.
    const auto start = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        parolechiavetradotte(Traduci);
        ControlliRistorante();
    };
    const auto rows = [] {
        QStringList out;
        for (QSqlQuery q = dbZorid.query("SELECT CodPiatto, NomeAbb, nomeitaliano FROM TabellaPiatti ORDER BY CodPiatto"); q.next();)
            out << q.value(0).toString() + "=" + q.value(1).toString() + "/" + q.value(2).toString();
        return out;
    };
    // Code, name and Italian name together: a rename that left the third column in the other
    // language would show here.
    const QStringList keyed{"000001=Sconto/Sconto", "000002=Segue/Segue", "000003=SegueAntipasti/SegueAntipasti",
                            "000004=SeguePrimi/SeguePrimi"};
    start(false);
    start(true);
    EXPECT_EQ(rows(), keyed);
    // Each station finds them by its own words and shows them so.
    EXPECT_EQ(storedDishName("Next: Starters"), "SegueAntipasti");
    EXPECT_EQ(shownDishName("SegueAntipasti"), "Next: Starters");
    // The type is set on the stored row so that the lookup by the English word has something to
    // return that could come from no other dish.
    dbZorid.exec("UPDATE TabellaPiatti SET TipoPiatto = 'Messaggi' WHERE NomeAbb = 'Segue'");
    EXPECT_EQ(RicavaGenere("Next", false), "Messaggi");
    EXPECT_EQ(storedDishName("Tagliatelle"), "Tagliatelle");
    EXPECT_EQ(shownDishName("Tagliatelle"), "Tagliatelle");
    start(false);
    EXPECT_EQ(rows(), keyed);
    EXPECT_EQ(shownDishName("SegueAntipasti"), parolaChiave("SegueAntipasti"));

    // An older English site: renamed at the English station's start, no second set.
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano) VALUES ('000010', 'Discount', 'Discount'), "
                 "('000011', 'Next', 'Next'), ('000012', 'Next: Starters', 'Next: Starters'), "
                 "('000013', 'Next: First Courses', 'Next: First Courses'), ('000014', 'Pizza', 'Pizza')");
    // The English start comes first because its words are the ones that match the old rows. The
    // Italian start after it must find the four keywords in place; had the rename failed it would
    // add four new dishes from 000015 on.
    start(true);
    start(false);
    EXPECT_EQ(rows(), QStringList({"000010=Sconto/Sconto", "000011=Segue/Segue", "000012=SegueAntipasti/SegueAntipasti",
                                   "000013=SeguePrimi/SeguePrimi", "000014=Pizza/Pizza"}));
    // The translations and the language are global. The list is emptied before the keyword table
    // is rebuilt, so that the table is back to plain Italian for the tests that follow.
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    parolechiavetradotte();
}

// The centre that sends nowhere is stored as its keyword whatever the station's language; an
// English station shows and takes its own word. An older site's rows under the English word take
// the keyword at the start, once: the centre (its second row too), the dishes and the course calls.
TEST(BaseChecks, TheUnusedCentreIsStoredAsItsKeywordInEveryLanguage) {
    Master site;
    addTranslation("Non in uso", "Not in use");
    const auto start = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        parolechiavetradotte(Traduci);
        ControlliDiBase();
    };
    // Sorted by rowid, that is by insertion. An old row renamed in place stays ahead of Cucina,
    // while one deleted and added again would come after it.
    const auto centres = [] {
        QStringList out;
        for (QSqlQuery q = dbZorid.query("SELECT CentroP, NameRpt FROM AreeProduzione ORDER BY rowid"); q.next();)
            out << q.value(0).toString() + "/" + q.value(1).toString();
        return out;
    };
    start(true);
    EXPECT_EQ(centres(), QStringList{"Non in uso/Non in uso"});
    // The keyword itself stays Italian on an English station, since it is what gets stored; the
    // translated word comes from shownCentre.
    EXPECT_EQ(parolaChiave("Non in uso"), "Non in uso");
    EXPECT_EQ(shownCentre("Non in uso"), "Not in use");
    // What the user types is matched without regard to case or outer blanks, and a centre that is
    // not the unused one passes through unchanged.
    EXPECT_EQ(storedCentre(" not in use"), "Non in uso");
    EXPECT_TRUE(isNotInUseCentre("NOT IN USE"));
    EXPECT_EQ(storedCentre("Cucina"), "Cucina");

    const QString ini = settings::filePath(settings::File::RootStFisc);
    dbZorid.exec("DELETE FROM AreeProduzione");
    // An older English station's rows, kept as they are: it stored its own word for the centre.
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, Attiva) VALUES ('Not in use', 'Not in use', ' ', 0), "
                 "('Cucina', 'Cucina', 'COM:1', 1)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES ('000070', 'Pane', 'Not in use'), "
                 "('000071', 'Pizza', 'Cucina')");
    ScriviIni(ini, "CodificaSegue", "DescrizioneSegue1", "Wait kitchen");
    // The centre of a course call lives in the ini file rather than in a table, so the start has
    // to rename it there as well.
    ScriviIni(ini, "CodificaSegue", "DescrizioneSegue1COM", "Not in use");
    start(true);
    start(false);
    EXPECT_EQ(centres(), (QStringList{"Non in uso/Non in uso", "Cucina/Cucina"}));
    EXPECT_EQ(dishCentre("Pane"), "Non in uso");
    EXPECT_EQ(dishCentre("Pizza"), "Cucina");
    EXPECT_EQ(LeggiIni(ini, "CodificaSegue", "DescrizioneSegue1COM", "?"), "Non in uso");

    // A site where an older English station found no row under its word and added its own.
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, Attiva) VALUES ('Not in use', 'Not in use', ' ', 0)");
    start(true);
    EXPECT_EQ(centres(), (QStringList{"Non in uso/Non in uso", "Cucina/Cucina"}));
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    parolechiavetradotte();
}

// Temporary variants and dishes are cleared at the start, except those that a row of
// TabellaOrdiniCucina still refers to. Bookings go by date, whether or not anything uses them.
TEST(RestaurantCleanup, TemporaryRowsGoUnlessAnOpenOrderUsesThem) {
    Master site;
    // The range 800 to 899 is temporary and is compared as a number, so 0899 goes although it is
    // longer as text. 799 and 900 lie just outside, and abc is no number and stays.
    for (const char* v : {"800", "0899", "799", "900", "850", "abc"})
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante) VALUES (?)", {v});
    // A real cost of 9999 marks a dish made on the fly; the one costing 12 is a normal dish and is
    // not touched.
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoReale) VALUES ('000050', 'Al volo', 9999), "
                 "('000051', 'Al volo 2', 9999), ('000052', 'Fisso', 12)");
    // The variant sits in the third slot, not the first, so the check has to look beyond
    // CodVariante to spare 850. The dish 000051 is held by the same order.
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, CodVariante, CodVariante3) VALUES (3, '000051', 0, 850)");
    const QDate today = site.clock().now().date();
    for (int d : {0, -1, -5, 1}) dbZorid.exec("INSERT INTO TabellaPrenotazioni (Data) VALUES (?)", {QDateTime(today.addDays(d), QTime(0, 0))});
    // Yesterday evening tests the time part: the booking is less than a day old but belongs to a
    // past date, so it goes.
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (Data) VALUES (?)", {QDateTime(today.addDays(-1), QTime(20, 30))});
    ControlliRistorante();
    QStringList left;
    for (QSqlQuery q = dbZorid.query("SELECT CodVariante FROM TabellaVarianti ORDER BY CodVariante"); q.next();) left << q.value(0).toString();
    EXPECT_EQ(left, QStringList({"799", "850", "900", "abc"}));
    EXPECT_EQ(dishCode("Al volo"), "");
    EXPECT_EQ(dishCode("Al volo 2"), "000051");
    EXPECT_EQ(dishCode("Fisso"), "000052");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 2);  // today and tomorrow
}

TEST(RestaurantCleanup, CountersRoomAndFolders) {
    {
        Master site;  // no counter row, no room
        // The counter row is created again with orders at 0 and the three others at 1: the order
        // counter holds the last number used.
        dbContabilita.exec("DELETE FROM Progressivi");
        ControlliRistorante();
        QSqlQuery q = dbContabilita.query("SELECT Comande, Fatture, Ricevute, Stampe FROM Progressivi");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}),
                  QStringList({"0", "1", "1", "1"}));
        EXPECT_TRUE(restaurantState().UsaCodaComandiTR);
        EXPECT_TRUE(QDir(site.path("SbloccoTavoli")).exists());
        EXPECT_TRUE(QFile::exists(site.rootPath("DataBase/Zorid.ini")));
        EXPECT_FALSE(QFile::exists(site.rootPath("DataBase/SetRun.INI")));
        EXPECT_TRUE(site.errorLog().contains("ControlliRistorante"));  // no room to record
    }
    struct Case {
        int stampe;
        bool administrator;
        int expected;
        bool emptied;
    };
    // The print counter starts over at 1 once it reaches 30000, and the Stampe folder is emptied
    // with it, so new numbers do not meet old files. 29999 is one short of the limit, and a
    // station that is not the administrator leaves both alone.
    for (const Case& c : {Case{29999, true, 29999, false}, Case{30000, true, 1, true}, Case{30000, false, 30000, false}}) {
        Master site;
        if (!c.administrator) station().TipoPostazione = "Amministratore_Remoto";
        dbContabilita.exec("UPDATE Progressivi SET Comande = 41, Stampe = ?", {c.stampe});
        // Inserted out of order on purpose: the room recorded is the one with the lowest code, not
        // the first row.
        dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (2, 'Veranda'), (1, 'Sala grande')");
        site.writeFile("Stampe/Stampa1.txt", "x");
        ControlliRistorante();
        EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), c.expected);
        EXPECT_EQ(QFile::exists(site.path("Stampe/Stampa1.txt")), !c.emptied);
        // The next order follows the stored last one, 41 + 1 = 42.
        EXPECT_EQ(restaurantState().ProgressivoComanda, 42);
        EXPECT_TRUE(site.readFile("DataBase/SetRun.INI").contains("UltimaStanza=Sala grande"));
    }
    // Past the last order number the current number stays as the counter reads (0 beyond 32767);
    // the overflow is logged and the print counter is still looked at.
    for (const auto& [stored, current] : {std::pair{32767, 32767}, std::pair{40000, 0}}) {
        SCOPED_TRACE(stored);
        Master site;
        dbContabilita.exec("UPDATE Progressivi SET Comande = ?, Stampe = 30000", {stored});
        dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (1, 'Sala grande')");
        ControlliRistorante();
        EXPECT_EQ(restaurantState().ProgressivoComanda, current);
        EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), 1);
        EXPECT_TRUE(site.errorLog().contains("Overflow Err.N.:6 *-checkbase-ControlliRistorante-")) << site.errorLog().toStdString();
    }
}

// The day's files: bills older than two days go to the year's history, old prints go, and the
// backup unit keeps only the table files among its texts of past days.
TEST(RestaurantCleanup, FilesOfPastDaysGo) {
    Master site;
    const QDateTime now = site.clock().now();
    // Creates a file whose age is the given number of days plus one hour, by the site's clock and
    // not the machine's.
    const auto written = [&](const QString& file, int daysAgo) {
        const QString path = QDir::isAbsolutePath(file) ? file : site.path(file);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The bytes must reach the disk before the time is set, since a later write when the file
        // closes would give it the current time again.
        f.flush();
        ASSERT_TRUE(f.setFileTime(now.addDays(-daysAgo).addSecs(-3600), QFileDevice::FileModificationTime));
    };
    const QString backup = platform::localPath(station().PathBackup);
    written("Fatture-Ricevute/F1.txt", 3);
    written("Fatture-Ricevute/F2.txt", 1);
    written("Stampe/Vecchia.txt", 3);
    written("Stampe/Recente.txt", 2);
    written(backup + "/conto.txt", 1);
    written(backup + "/Tav4.txt", 1);
    ControlliRistorante();
    EXPECT_FALSE(QFile::exists(site.path("Fatture-Ricevute/F1.txt")));
    // The bill is moved, not deleted, into a folder below the site's root that carries the clock's
    // year.
    EXPECT_TRUE(QFile::exists(site.rootPath("Fatture-Ricevute/Storico" + QString::number(now.date().year()) + "/F1.txt")));
    EXPECT_TRUE(QFile::exists(site.path("Fatture-Ricevute/F2.txt")));
    EXPECT_FALSE(QFile::exists(site.path("Stampe/Vecchia.txt")));
    // Two days and an hour still counts as recent; the file of three days is past the limit.
    EXPECT_TRUE(QFile::exists(site.path("Stampe/Recente.txt")));
    EXPECT_FALSE(QFile::exists(backup + "/conto.txt"));
    EXPECT_TRUE(QFile::exists(backup + "/Tav4.txt"));
}

// Codes are renumbered when the members' table setting is on and the code-only setting is off. The
// second case has both on and the third has both off, so neither setting decides alone.
TEST(RestaurantCleanup, MemberRenumberingOnlyWithMemberCodesNotOnlyCode) {
    QStringList shown;
    // The viewer is a global hook. It is replaced so that a report made during the start opens
    // nothing on screen.
    membersReportViewer() = [&](const QString& pdf) { shown << pdf; };
    for (const auto& [tavSoci, soloCodice, renumbered] :
         {std::tuple{"Vero", "Falso", true}, std::tuple{"vero", "Vero", false}, std::tuple{"Falso", "Falso", false}}) {
        Master site;
        site.writeFile("DataBase/Zorid.ini", "");
        restaurantSettings().gestioneTavoloSoci = tavSoci;
        restaurantSettings().soloCodice = soloCodice;
        dbZorid.exec("INSERT INTO TabellaClienti (Nome, DataIns, Nuovo) VALUES ('Socio', ?, 1)",
                     {site.clock().now().addDays(-1)});
        ControlliRistorante();
        // A renumbered member is recognised by its Nuovo flag, which goes from 1 to 0.
        EXPECT_EQ(dbZorid.scalar("SELECT Nuovo FROM TabellaClienti").toInt() == 0, renumbered) << tavSoci << soloCodice;
    }
    // The lambda holds a reference to the local list, so it must be removed before that list goes
    // out of scope.
    membersReportViewer() = {};
}

// Messages are read by number until one is missing, so 5 is not reached once 4 is absent. The list
// ends with an empty entry, which stands for that gap.
TEST(CourseCalls, MessagesUpToTheFirstGap) {
    Master site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CentroProduzione) VALUES "
                 "('000120', 'Segue secondi', 'Secondi', 'Cucina'), ('000130P', 'Pesce', 'Pesce', 'Cucina')");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue1", "Segue secondi");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue2", "Segue dolci");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue2COM", "Pasticceria");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue3", "Segue frutta");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue5", "Mai letto");
    Caricamsgsegue();
    EXPECT_EQ(restaurantState().MessaggiSegue, QStringList({"Segue secondi", "Segue dolci", "Segue frutta", ""}));
    QSqlQuery q = dbZorid.query("SELECT CodPiatto, nomeitaliano, CentroProduzione FROM TabellaPiatti ORDER BY CodPiatto");
    QStringList rows;
    while (q.next()) rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    // The existing dish keeps its code and Italian name, but its centre is overwritten from the
    // ini file; with no COM key that is a question mark, in place of Cucina. New messages number
    // on from 000120, and 000130P does not count because of its letter.
    EXPECT_EQ(rows, QStringList({"000120|Secondi|?", "000121|Segue dolci|Pasticceria", "000122|Segue frutta|?",
                                 "000130P|Pesce|Cucina"}));
}

// Dishes numbered without their leading zeros (an older site, the demo) keep their text order's last
// code ahead of the new ones: each course call still gets a code of its own, none another dish's
// number, so each reaches its own centre.
TEST(CourseCalls, EachMessageItsOwnCodeAfterUnpaddedCodes) {
    // As text 9 sorts last, and 9 + 1 = 10 is already the number of Pane. The first message
    // therefore has to move on to 11 and the second to 12, both written with six digits.
    Master site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES ('8', 'Acqua', 'Bar'), ('9', 'Vino', 'Bar'), "
                 "('10', 'Pane', 'Cucina')");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue1", "Aspetta Cucina");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue1COM", "Cucina");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue2", "Aspetta Forno");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue2COM", "Pizzeria");
    Caricamsgsegue();
    QSqlQuery q = dbZorid.query("SELECT CodPiatto || '|' || NomeAbb || '|' || CentroProduzione FROM TabellaPiatti "
                                "WHERE NomeAbb LIKE 'Aspetta%' ORDER BY rowid");
    QStringList rows;
    while (q.next()) rows << q.value(0).toString();
    EXPECT_EQ(rows, QStringList({"000011|Aspetta Cucina|Cucina", "000012|Aspetta Forno|Pizzeria"}));
    // A site an earlier start left with the messages sharing one code: each takes its own at the
    // next start; the dish that keeps the code is left alone.
    dbZorid.exec("UPDATE TabellaPiatti SET CodPiatto = '000011' WHERE NomeAbb = 'Aspetta Forno'");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('000011', 'Sconto')");
    Caricamsgsegue();
    // The pattern leaves out 8, 9 and 10. The rowid order shows that the two messages were
    // renumbered in their own rows, past the 11 that Sconto keeps.
    QSqlQuery again = dbZorid.query("SELECT CodPiatto || '|' || NomeAbb FROM TabellaPiatti WHERE CodPiatto LIKE '0000%' ORDER BY rowid");
    rows.clear();
    while (again.next()) rows << again.value(0).toString();
    EXPECT_EQ(rows, QStringList({"000012|Aspetta Cucina", "000013|Aspetta Forno", "000011|Sconto"}));
}

// As text ABC sorts after 000004 and gives no number to count on from. The message is still loaded
// for use, but no dish is added and the failure goes to the log.
TEST(CourseCalls, UnreadableLastCodeAddsNoDish) {
    Master site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('000004', 'Pane'), ('ABC', 'Coperto')");
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue1", "Segue dolci");
    Caricamsgsegue();
    EXPECT_EQ(restaurantState().MessaggiSegue, QStringList({"Segue dolci", ""}));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 2);
    EXPECT_TRUE(site.errorLog().contains("Caricamsgsegue"));
}

TEST(CourseCalls, NoSectionLeavesOneEmptyMessage) {
    Master site;
    Caricamsgsegue();
    // The list is not left empty: it holds the closing entry that ends every list of messages in
    // these tests.
    EXPECT_EQ(restaurantState().MessaggiSegue, QStringList({""}));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 0);
}

TEST(CourseCalls, KeyColours) {
    // The colours live in the global state, so it is cleared before loading to prove they come
    // from CaricaColori, and again at the end.
    resetRestaurantState();
    CaricaColori();
    const auto& c = restaurantState().ColoriTasti;
    EXPECT_EQ(c[0], "255-128-128");
    EXPECT_EQ(c[9], c[0]);
    EXPECT_EQ(c[16], c[0]);
    EXPECT_EQ(c[63], "128-100-100");
    EXPECT_EQ(c[10], "180-128-255");
    // Filling stops at index 63. The next entry exists but has no colour.
    EXPECT_TRUE(c[64].isEmpty());
    resetRestaurantState();
}

// The walk-in customer is one row whatever language the station starts in: found by its keyword,
// shown in the station's language. An older site that holds a second row made in another language
// has it merged when nothing was ever booked to it, and kept (said in the log) when something was.
TEST(BaseChecks, WalkInCustomerOnceInEveryLanguage) {
    const auto start = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        parolechiavetradotte(Traduci);
        ControlliUtente();
    };
    // Counts both wordings, so a second row shows up whichever language made it.
    const auto walkIns = [] {
        return DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale IN ('Cliente esterno', 'Walk-in customer')")
            .toInt();
    };
    struct Case {
        const char* what;
        bool olderSecondRow, booked;
        int rowsAfter;
    };
    const Case cases[] = {
        {"an Italian then an English start", false, false, 1},
        {"an older second row, nothing booked to it", true, false, 1},
        {"an older second row with a movement", true, true, 2},
    };
    for (const Case& c : cases) {
        Master site;
        addTranslation("Cliente esterno", "Walk-in customer");
        // The company row is what makes ControlliUtente act at all; without it no walk-in customer
        // would be created.
        DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare) VALUES ('Gino')");
        start(false);
        // The code from the first start is the reference: movements point to the customer by code,
        // so this row must be the one that survives a merge.
        const qint32 code = walkInCustomerCode();
        EXPECT_GT(code, 0) << c.what;
        if (c.olderSecondRow) {
            DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo) VALUES ('Walk-in customer', '-')");
            // The row just inserted has the highest code, which makes it the second customer and
            // not the one in use.
            const qint32 second = DbPuntoCassa.scalar("SELECT MAX(Codice) FROM Clienti").toInt();
            // The start's merge asks only whether any row names the code in its customer column, so
            // the movement carries only that column (its other columns are the sale's, unread here).
            if (c.booked) DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodCliente) VALUES (?)", {second});
        }
        // Two starts in a row: the first may merge, and the second must find nothing left to do.
        start(true);
        start(true);
        EXPECT_EQ(walkIns(), c.rowsAfter) << c.what;
        EXPECT_EQ(walkInCustomerCode(), code) << c.what;
        EXPECT_EQ(walkInCustomerName(), "Walk-in customer") << c.what;
        EXPECT_TRUE(isWalkInCustomerName("Cliente esterno") && isWalkInCustomerName("Walk-in customer")) << c.what;
        // The log names the customer when the second row had to be kept and says nothing of it
        // after a merge.
        EXPECT_EQ(site.errorLog().contains("Walk-in customer"), c.booked) << c.what << site.errorLog().toStdString();
        start(false);
        // Going back to Italian must neither add a row nor remove the booked one; the shown name
        // is the part that changes.
        EXPECT_EQ(walkIns(), c.rowsAfter) << c.what;
        EXPECT_EQ(walkInCustomerName(), "Cliente esterno") << c.what;
    }
    station().Lingua = "Italiano";
}
