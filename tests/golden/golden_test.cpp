// Files that a program outside reads, or that this program must read back, compared byte for byte
// with the expected files of cases/ (see README.md): each line there is justified in the case's
// notes. The inputs below are the ones the notes name.
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "fiscal/dispatcher.h"
#include "fiscal/orbeo.h"
#include "platform/paths.h"
#include "fiscalsite.h"
#include "printing/printrouter.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/guests/delivery.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/inifiles.h"
#include "masterdata/departments.h"
#include "restaurant/kitchen/productioncentres.h"
#include "uifixture.h"
#include "restaurantsite.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/prebill/prebill.h"
#include "serialdoubles.h"
#include "goldencase.h"
#include "modalscript.h"
#include "core/forms/listview.h"
#include "masterdata/customers.h"
#include "printing/previewloader.h"
#include "printing/printsurface.h"
#include "mainwindow/centretickets.h"
#include "countersale.h"

#include "core/settings/siteregion.h"
#include <QDir>
#include <array>
#include <QComboBox>
#include <QRadioButton>
#include <QFile>
#include <map>
#include <gtest/gtest.h>

// Cases whose file today still differs from what its notes justify, each failing on purpose
// until it is mended (the test then says so).
const QStringList kCasesStillDiffering = {};

// The path starts from the source directory fixed at compile time, so the tests can run from any
// working directory. A file that can't be opened records a failure without stopping the test and
// yields empty bytes. ScaleOrderFileReadBack also calls this to obtain an input file, so the
// ".expected" files serve both as results and as data.
QByteArray goldenCaseBytes(const QString& name) {
    QFile f(QStringLiteral(ORDALIS_SOURCE_DIR) + "/tests/golden/cases/" + name + ".expected");
    if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "no expected file for " << name.toStdString();
    return f.readAll();
}

namespace {

// The lines of both, numbered, for the failure message.
std::string lineDiff(const QByteArray& expected, const QByteArray& actual) {
    // Splitting on LF alone leaves a CR at the end of its line, where it counts as a difference. A
    // line past the end of the shorter file reads as empty: "a\n" against "a" compares "" with a
    // missing line and reports nothing here, while the byte comparison in expectGolden still
    // fails.
    const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
    std::string out;
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray x = e.value(i), y = a.value(i);
        if (x == y) continue;
        out += "line " + std::to_string(i + 1) + ":\n  expected [" + x.toStdString() + "]\n  written  [" + y.toStdString() + "]\n";
    }
    return out;
}

}  // namespace

// Compares the bytes whole, with no trimming or newline conversion. The checks don't abort the
// test, so a test with several cases reports each one that differs in a single run. For a name
// listed in kCasesStillDiffering the check is turned round: the case passes while the bytes differ
// and fails once they match.
void expectGolden(const QString& name, const QByteArray& written) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray expected = goldenCaseBytes(name);
    if (kCasesStillDiffering.contains(name)) {
        EXPECT_NE(written, expected) << name.toStdString() << " now matches: take it off kCasesStillDiffering";
        return;
    }
    EXPECT_EQ(written, expected) << lineDiff(expected, written);
}

namespace {

// A station driving the family's device on port 1 (a serial line for the serial families).
struct DeviceSite : FamilyStation {
    // The driver is given a pointer to a member of this object, so the site has to outlive every
    // command sent through it. The destructor withdraws the pointer before the line itself is
    // destroyed.
    explicit DeviceSite(const QString& model) : FamilyStation(model) {
        fiscalSettings().PortaCOM = "1";
        setCashDeskSerialLine(&line);
    }
    ~DeviceSite() { setCashDeskSerialLine(nullptr); }
    // A device program that takes the file as soon as the driver waits, keeping what it took.
    void takeCommands(const QString& file, const QString& answer = QString()) {
        // Plays the device on the test's own thread: the work is done inside the driver's wait on
        // the site's clock. The closure holds this site's address and copies of both names, so it
        // stays valid after takeCommands returns. Each file taken replaces the one before, so a
        // test must compare "taken" before it sends the next command.
        clock().onWait = [this, file, answer](int) {
            // With an answer file the command file is left in place, so the presence of the answer
            // is what marks the command as already taken. The next command is read only once that
            // answer is gone; without this test, each further wait would read the same file again.
            if (!QFile::exists(file) || (!answer.isEmpty() && QFile::exists(device(answer)))) return;
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            taken = f.readAll();
            // Closed before the removal below, since some platforms refuse to delete a file that
            // is still open.
            f.close();
            if (answer.isEmpty()) QFile::remove(file);
            else writeFile("Device/" + answer, "OK");
        };
    }
    // The last file handed over at that place: still there, or taken by the device program.
    QByteArray handed(const QString& file) const {
        // A file still in place wins over the stored copy. If neither this command's file nor a
        // new copy exists, the bytes of an earlier command come back, and the comparison with the
        // case shows it.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : taken;
    }
    // One receipt: a sale line (description, unit price, quantity, department), a discount and the
    // amount tendered, then the close.
    FiscalResult receipt(const QStringList& sale, const QString& discount, const QString& tendered) {
        // The tendered amount reaches the driver by two ways, the till's caption and the argument
        // of Resto_Fiscale, and both are set from one value so that they agree. Only the result of
        // the close is returned: a refusal by one of the earlier commands has to show in that
        // result or in the bytes written. The sale list must hold all four texts, as they are
        // taken by index.
        till.tenderedCaption = tendered;
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        ComandoSuRegistratoreCassa("Stampa_Fiscale", sale[0], sale[1], sale[2], sale[3]);
        ComandoSuRegistratoreCassa("Sconto_Fiscale", "", discount);
        ComandoSuRegistratoreCassa("Resto_Fiscale", "", tendered);
        return ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    }
    RecordingLine line;
    QByteArray taken;
};

}  // namespace

TEST(GoldenFiles, Rch) {
    DeviceSite site("RCH");
    // This device replies, so the answer file is named: the driver finds "OK" in Scontrino.out
    // while Scontrino.inp stays where it was written.
    site.takeCommands(site.device("Scontrino.inp"), "Scontrino.out");
    ASSERT_EQ(site.receipt({"ACQUA", "3,50", "2", "2"}, "0,20", "50,00"), FiscalResult::Ok);
    expectGolden("rch_receipt", site.taken);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("rch_closure", site.taken);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    expectGolden("rch_drawer", site.taken);
}

TEST(GoldenFiles, WincorNixdorf) {
    DeviceSite site("WINCOR-NIXDORF");
    // Set before the receipt, because the case pins the discount's bytes under this setting.
    cashDeskSettings().SCONTO_PERCENTUALE = false;
    ASSERT_EQ(site.receipt({"CAFFE", "1,50", "1", "1"}, "0,20", "5,00"), FiscalResult::Ok);
    // No device program is played for this family, so the data file and the start file are both
    // still in the device folder after the close and are read from there.
    expectGolden("wincor_receipt", site.deviceBytes("SR_DATI.001"));
    expectGolden("wincor_start", site.deviceBytes("SR_START.001"));
    ASSERT_TRUE(site.exists(site.device("SR_START.001")));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("wincor_closure", site.deviceBytes("SR_DATI.001"));
}

TEST(GoldenFiles, Micrelec) {
    DeviceSite site("MICRELEC");
    // No answer is named, so the device signals by taking the file away: scontrino.tx is gone
    // after each command, and the bytes are found only in "taken".
    site.takeCommands(site.device("scontrino.tx"));
    ASSERT_EQ(site.receipt({"CAFFE", "1,20", "2", "2"}, "0,50", "5,00"), FiscalResult::Ok);
    expectGolden("micrelec_receipt", site.taken);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("micrelec_closure", site.taken);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura2"), FiscalResult::Ok);
    expectGolden("micrelec_closure_kind2", site.taken);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    expectGolden("micrelec_drawer", site.taken);
    // A non-fiscal document is built up over four commands and compared once, after its close. The
    // first text has 24 characters and the second 44, so one stays within forty and the other runs
    // past it and brings the cut into play.
    ComandoSuRegistratoreCassa("Apri_NF");
    ComandoSuRegistratoreCassa("Stampa_NF", "RISTAMPA SCONTRINO N. 12", "");
    ComandoSuRegistratoreCassa("Stampa_NF", "UNA RIGA DI QUARANTA CARATTERI PER IL TAGLIO", "");
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiudi_NF"), FiscalResult::Ok);
    expectGolden("micrelec_nonfiscal", site.taken);
}

TEST(GoldenFiles, ItalRetail) {
    DeviceSite site("ITAL_RETAIL");
    // The launcher isn't mentioned again: its being there is what counts, so it is made before the
    // first command and stays alive to the end of the test.
    FakeLauncher launcher;
    fiscalSettings().Interfaccia = "sh run.sh";
    site.till.form = 3;
    ASSERT_EQ(site.receipt({"Caffe", "2,50", "1", "3"}, "0,20", "20,00"), FiscalResult::Ok);
    expectGolden("italretail_receipt", site.workingBytes("Scontrino.txt"));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("italretail_closure", site.workingBytes("Scontrino.txt"));
}

TEST(GoldenFiles, Daisy) {
    DeviceSite site("DAISY");
    site.takeCommands(site.working("DEFEXEC.TXT"));
    ASSERT_EQ(site.receipt({"ACQUA", "3,50", "2", "1"}, "0,70", "50,00"), FiscalResult::Ok);
    // Read through handed() rather than "taken", so the case holds whether the command file was
    // picked up during a wait or is still in the working folder.
    expectGolden("daisy_receipt", site.handed(site.working("DEFEXEC.TXT")));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("daisy_closure", site.handed(site.working("DEFEXEC.TXT")));
}

TEST(GoldenFiles, Custom) {
    DeviceSite site("CUSTOM");
    ASSERT_EQ(site.receipt({"ACQUA", "1,50", "2", "3"}, "0,20", "5,00"), FiscalResult::Ok);
    expectGolden("custom_receipt", site.workingBytes("Scontrino.txt"));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("custom_closure", site.workingBytes("Scontrino.txt"));
}

namespace {

// Stands in for both the list of centres and the command queue. Whatever name is asked for, it
// answers with one centre on port 5, so the router always has a destination; the rows it is given
// are dropped, because these tests look only at the file the pre-bill leaves.
struct PreBillQueue : RouterCentreLookup, CommandQueue {
    std::optional<RouterCentre> byName(const QString&, bool) override { return RouterCentre{"Preconto", "", 5, "", true}; }
    std::optional<RouterCentre> byPrinter(const QString&) override { return std::nullopt; }
    void addRow(Target, const QueueRow&) override {}
    void lock() override {}
    void unlock() override {}
};

// A pre-bill's station on 17/12/2026 at 21:05: its files in the backup folder "BckP", its bill
// print array emptied, the closing phrases given.
void preparePreBill(SiteFixture& site, PreBillQueue& queue, const std::array<QString, 6>& phrases) {
    // Must run before the test fills the bill print array, since its last step empties that array
    // of rows left by an earlier test. The router keeps pointers to the queue passed in, which is
    // why the tests end with resetPrintRouterServices.
    site.clock().set(QDateTime(QDate(2026, 12, 17), QTime(21, 5, 0)));
    printRouterServices() = {&queue, &queue, nullptr, nullptr};
    // Replaced by a step that does nothing, so that the run depends only on the folder created
    // below and not on a real backup unit.
    preBillServices().verifyBackupUnit = [] {};
    QDir().mkpath(site.path("BckP"));
    station().PathBackup = site.path("BckP");
    interfaceSettings().Rigo = phrases;
    billPrintArray().clear();
}

}  // namespace

TEST(GoldenFiles, PreBillOfATable) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    parolechiavetradotte();
    PreBillQueue queue;
    // The six closing phrases mix texts, empty strings and one single blank, so the case pins how
    // each of the three is printed. Moving a phrase to another slot changes the input the case was
    // written for.
    preparePreBill(site, queue, {"Arrivederci e grazie", "", "Buon rientro", " ", "", ""});
    preBillServices().tableLabel = [](const QString& table, const QString&) { return "T" + table; };
    billPrintArray().set(1, "Pizza Margherita", 2, platform::Currency::fromText("6.5"));
    billPrintArray().set(2, "Acqua", 1, platform::Currency::fromText("2"));
    QString table = "12";
    ASSERT_TRUE(StampaPreconto(1000, table, 2, "Sala 1", "Gino", platform::Currency(), 0));
    expectGolden("prebill_table", site.readFile("BckP/Preconto1.txt"));
    resetPrintRouterServices();
    resetStationState();
}

// The pre-bill of a room bill, in both languages: the guest heads it and the room stands once,
// on its own line, with the discount off the total.
TEST(GoldenFiles, PreBillOfARoom) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        const bool english = QString(language) == "English";
        SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
        if (english) {
            // The language and the four words come before the keywords are built with Traduci,
            // since a word added later would not be in them. In the Italian pass no translation is
            // added.
            station().Lingua = "English";
            for (const auto& [italian, translated] : {std::pair{"Preconto", "Pre-bill"}, std::pair{"Stanza", "Room"},
                                                      std::pair{"Totale", "Total"}, std::pair{"Sconto", "Discount"}})
                addTranslation(italian, translated);
        }
        parolechiavetradotte(Traduci);
        PreBillQueue queue;
        preparePreBill(site, queue, {"Arrivederci e grazie", "", "", "", "", ""});
        billPrintArray().set(1, "Cappuccino", 2, platform::Currency::fromText("1.6"));
        billPrintArray().set(2, "Tagliatelle", 1, platform::Currency::fromText("12"));
        QString guest = "Rossi Ada";
        ASSERT_TRUE(StampaPreconto(2000, guest, 0, "12", "2026/007", platform::Currency::fromText("2"), 0));
        // The file is looked up by pattern, not by a fixed name. Each language has a site of its
        // own, made inside the loop, so exactly one pre-bill can be there; a second would mean the
        // bill was printed twice.
        const QStringList files = QDir(site.path("BckP")).entryList({"Preconto*.txt"}, QDir::Files);
        ASSERT_EQ(files.size(), 1);
        expectGolden(english ? "prebill_room_en" : "prebill_room_it", site.readFile("BckP/" + files[0]));
        resetPrintRouterServices();
        resetStationState();
    }
}

namespace {

// Knows one printer and no centre by name, so a row can get port 9 only if the router looked up
// the printer chosen in the window. The rows are kept for the checks at the end of the test.
struct TicketQueue : RouterCentreLookup, CommandQueue {
    std::vector<QueueRow> rows;
    std::optional<RouterCentre> byName(const QString&, bool) override { return std::nullopt; }
    std::optional<RouterCentre> byPrinter(const QString& printer) override {
        if (printer == "EpsonBar") return RouterCentre{"Bar", "EpsonBar", 9, "", true};
        return std::nullopt;
    }
    void addRow(Target, const QueueRow& r) override { rows.push_back(r); }
    void lock() override {}
    void unlock() override {}
};

}  // namespace

// A list printed from the preview window on the 80 mm printer: the window's "80mm" option and its
// print key write the ticket file, hand it to the print router for the chosen printer and close.
TEST(GoldenFiles, EightyMillimetreTicketOfAList) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    parolechiavetradotte();
    // Cleared first so that the ticket's heading can come only from the company row inserted next.
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città, IndLegale, CittàLegale, IndOperativo, "
                      "CittàOperativa, PartitaIVA, CodiceFiscale) VALUES ('Trattoria Da Gino', 'Via Roma 1', 'Pisa', "
                      "'Piazza Dante 3', 'Pisa', 'Via Roma 1', 'Pisa', '01234567890', '01234567890')");
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Cap, Citta, P_IVA, Cod_Fisc) "
                      "VALUES (501, 'Bianchi Luca', 'Via Po 2', '55100', 'Lucca', '09876543210', '')");
    // Loads the customers into memory, so it has to follow the insert above; customer 501 is the
    // one passed to StampaLista.
    CaricaClientiRAM();
    TicketQueue queue;
    printRouterServices().centres = &queue;
    printRouterServices().queue = &queue;
    PrinterRegistry::setNames([] { return QStringList{"EpsonBar"}; });
    // With no presenter set, the preview opens as its real window, which is the one the script
    // below works. Other tests set a presenter to catch the model instead.
    setPreviewPresenter({});

    ListModel list;
    list.Name = "LstConto";
    for (const char* title : {"Cod.", "Descrizione", "Qt", "Importo"}) list.addColumn(title, 2000, 0);
    // Two rows go beyond the plain case: one description is 45 characters long, and one quantity
    // is "tre", a word where a number would be expected.
    const struct {
        const char *code, *description, *quantity, *amount;
    } rows[] = {{"P1", "Pizza Margherita", "2", "13,00"},
                {"A1", "Acqua minerale naturale in bottiglia di vetro", "1", "2,00"},
                {"C1", "Coperto", "tre", "1,50"}};
    for (const auto& r : rows) {
        ListItem& item = list.add(r.code);
        item.setSubItems(1, r.description);
        item.setSubItems(2, r.quantity);
        item.setSubItems(3, r.amount);
    }
    // The script is prepared before StampaLista because that call opens the window and works
    // through it before it returns. The 80 mm option has to be chosen before the print key, which
    // prints in the format then selected.
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([](Form& f) { f.findChild<QRadioButton*>("CkFormato(1)")->click(); })  // "80mm"
        .click("CmdStampa");
    QString title1 = "Conto", title2 = "Tavolo 5";
    qint32 customer = 501;
    StampaLista(list, title1, title2, 4, 4, 0, 0, QString(), customer);
    EXPECT_EQ(script.pending(), 0) << "the window closes after printing";

    // The path keeps its Windows spelling because the queue row is compared with this same string;
    // only the opening of the file goes through localPath.
    const QString file = station().programFolder + "\\Stampe\\FileStampaPOS.Txt";
    QFile written(platform::localPath(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    expectGolden("pos_list_ticket", written.readAll());
    ASSERT_EQ(queue.rows.size(), 1u);
    EXPECT_EQ(queue.rows[0].codicetarvo240, "DRIVER");
    EXPECT_EQ(queue.rows[0].NumPorta, 9);
    EXPECT_EQ(queue.rows[0].NomeFile, file);

    PrinterRegistry::setNames({});
    resetPrinter();
    resetPrintRouterServices();
}

TEST(GoldenFiles, TakingsLine) {
    SiteFixture site;
    QDir().mkpath(site.path("BckP"));
    station().PathBackup = site.path("BckP");
    // The site's region is settled while the station is still Italian, so the later change of
    // Lingua alters the station's language and not the region already stored.
    settleSiteRegion(station().databaseRoot, "Italiano");
    QString amount = "24,00", table = "5";
    ASSERT_EQ(TestoXnoFat(amount, "Sala1", table, "2", "M1", "17/12/2026", "21.05.00", 1, "40", 0, "", "3,00"), "OK");
    expectGolden("takings_line", site.readFile("BckP/Saldi.ini"));
    // An English station of the same Italian site writes the same bytes.
    QFile::remove(site.path("BckP/Saldi.ini"));
    station().Lingua = "English";
    // The inputs now carry a decimal point, "24.00" and "3.00" instead of "24,00" and "3,00", yet
    // they are held against the same case file. The first Saldi.ini was removed so that only this
    // call's line is in the file.
    amount = "24.00";
    ASSERT_EQ(TestoXnoFat(amount, "Sala1", table, "2", "M1", "17/12/2026", "21.05.00", 1, "40", 0, "", "3.00"), "OK");
    expectGolden("takings_line", site.readFile("BckP/Saldi.ini"));
    resetStationState();
}

// The rider's delivery list of the home-delivery window and his report, as the order-terminal
// program prints them: two checked deliveries, the second without a total.
TEST(GoldenFiles, RiderDeliveryList) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    parolechiavetradotte();
    // The data holds the awkward values on purpose: an accented name, an address with a comma in
    // it, and a delivery whose total is NULL rather than zero.
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C1', 'Bianchi', 'Ugo')");
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Telefono, Descrizione2) VALUES "
                      "(1, 'Trattoria Città', 'Via Po, 3', '011', 'R'), (2, 'Neri', 'Corso Italia', '012', 'N')");
    DbPuntoCassa.exec("INSERT INTO ListaConsegne (ProgAsporto, CodCliente, CodCollaboratore, Data, Ora, Totale) VALUES "
                      "(21, 1, '', '2026-01-15 00:00:00', '20:30', 15), (22, 2, '', '2026-01-15 00:00:00', '21:00', NULL)");
    auto& w = form<ClienteAsporto>();
    ASSERT_EQ(w.ListaConsegne->model().count(), 2);
    for (int i = 1; i <= 2; ++i) w.ListaConsegne->model().item(i).Checked = true;
    // Printing takes two steps: this key starts it, and the confirmation after the rider's name is
    // entered carries it out. The name of the written file is then read from the queued STAMPA
    // command.
    w.CmdStampa_Click();
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    const QString file = DbTarvo.scalar("SELECT NomeFile FROM CodaComandi WHERE codicetarvo240 = 'STAMPA'").toString();
    ASSERT_FALSE(file.isEmpty());
    QFile list(platform::localPath(file));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    expectGolden("rider_delivery_list", list.readAll());
    // The rider's report of the deliveries now assigned to him, both checked, printed.
    w.CmdVediRapporto_Click();
    // This half depends on the first: the two deliveries appear in ListaConsegnato because the
    // confirmation above assigned them to Bianchi, so the order of the two halves can't be
    // changed.
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    ASSERT_EQ(w.ListaConsegnato->model().count(), 2);
    for (int i = 1; i <= 2; ++i) w.ListaConsegnato->model().item(i).Checked = true;
    w.CmdStampaRapporto_Click();
    // The delivery list's own STAMPA row may still be queued, so the code alone doesn't single out
    // the report; the file name does.
    const QString report =
        DbTarvo.scalar("SELECT NomeFile FROM CodaComandi WHERE codicetarvo240 = 'STAMPA' AND NomeFile LIKE '%Rapporto%'").toString();
    ASSERT_FALSE(report.isEmpty());
    QFile printed(platform::localPath(report));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    expectGolden("rider_report", printed.readAll());
    w.Unload();
}

TEST(GoldenFiles, KitchenTicket) {
    RestaurantSite site;
    parolechiavetradotte();
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES ('Cucina', 'Cucina', 'COM:3', 0, 1)");
    // Reads the production centres into memory, so it has to come after the insert. The centre's
    // name must equal the Centro of the lines below for them to reach it.
    CaricacentriStampanti();
    const auto line = [](const QString& dish, qint16 quantity, const QString& variants) {
        RigaPerStampa r;
        r.Piatto = dish;
        r.Centro = "Cucina";
        r.Stato = "NEW";
        r.Quantita = quantity;
        r.Varianti = variants;
        r.Tavolo = "12";
        r.Sala = "Sala1";
        r.Coperti = 4;
        r.Cameriere = "Mario";
        return r;
    };
    KitchenBatch b;
    // Slots count from 1, and NumRighePerStampa must be raised to match the slots filled, as it
    // tells the writer how many to read. Both lines belong to table 12 and the same centre, so
    // they share one ticket.
    b.slot(1) = line("Carbonara", 2, "");
    b.slot(2) = line("Pizza", 1, "+Funghi");
    b.NumRighePerStampa = 2;
    ASSERT_NE(kitchenServices().writer, nullptr);
    ASSERT_TRUE(kitchenServices().writer->InviaStampaAutomatica(b));
    const QStringList tickets = QDir(site.rootPath("Stampe")).entryList({"Stampa*.txt"}, QDir::Files);
    ASSERT_EQ(tickets.size(), 1);
    QFile ticket(site.rootPath("Stampe/" + tickets[0]));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    expectGolden("kitchen_ticket", ticket.readAll());
    resetStationState();
}

// A dish deleted from table 12's order: the deletion block, its separator lines as the ticket
// writes them.
TEST(GoldenFiles, KitchenDeletionTicket) {
    RestaurantSite site;
    parolechiavetradotte();
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES ('Cucina', 'Cucina', 'COM:3', 0, 1)");
    CaricacentriStampanti();
    RigaPerStampa r;
    r.Piatto = "Carbonara";
    r.Centro = "Cucina";
    // The state is what sets this ticket apart from the one in KitchenTicket, whose lines carry
    // "NEW"; the centre, table and waiter are the same.
    r.Stato = "ELI";
    r.Quantita = 2;
    r.Tavolo = "12";
    r.Sala = "Sala1";
    r.Coperti = 4;
    r.Cameriere = "Mario";
    KitchenBatch b;
    b.slot(1) = r;
    b.NumRighePerStampa = 1;
    ASSERT_TRUE(kitchenServices().writer->InviaStampaAutomatica(b));
    const QStringList tickets = QDir(site.rootPath("Stampe")).entryList({"Stampa*.txt"}, QDir::Files);
    ASSERT_EQ(tickets.size(), 1);
    QFile ticket(site.rootPath("Stampe/" + tickets[0]));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    expectGolden("kitchen_ticket_deleted", ticket.readAll());
    resetStationState();
}

// One order's vector printed for its production centre: a new line, a weighed one, a changed one
// with its variants and a deleted one; the bread already served prints nothing.
TEST(GoldenFiles, ProductionCentreTicket) {
    RestaurantSite site;
    parolechiavetradotte();
    // The clock is fixed so that any time printed on the ticket is the same in every run.
    site.clock().set(QDateTime(QDate(2026, 3, 2), QTime(20, 5)));
    const auto line = [](const QString& state, const QString& dish, qint16 quantity) {
        RecordRigaStampa l;
        l.StatoPiatto = state;
        l.NomePiatto = dish;
        l.Quantita = quantity;
        l.CentroProduzione = "Cucina";
        l.PortaCentro = 3;
        l.Sala = "Sala1";
        l.Tavolo = "12";
        l.CodTavolo = "12";
        l.Coperti = 4;
        l.Cameriere = "Mario";
        return l;
    };
    // The accented dish names pin the encoding the ticket is written in, which plain ASCII names
    // would leave unchecked.
    RecordRigaStampa weighed = line("NEW", QString::fromUtf8("Caff\u00e8"), 1);
    weighed.Peso = 300;
    RecordRigaStampa changed = line("MOD", QString::fromUtf8("Tiramis\u00f9"), 3);
    changed.Varianti = "#+Panna";
    // StampaCentriProduzione takes no argument and works from this shared vector, so it must be
    // filled first. All the lines name the same centre and table, hence the single ticket
    // expected.
    centreTickets().VetStampaCentri = {line("NOR", "Pane", 1), line("NEW", "Lasagne", 2), weighed, changed, line("ELI", "Vino", 1)};
    StampaCentriProduzione();
    const QStringList tickets = QDir(site.rootPath("Stampe")).entryList({"Stampa*.txt"}, QDir::Files);
    ASSERT_EQ(tickets.size(), 1);
    QFile ticket(site.rootPath("Stampe/" + tickets[0]));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    expectGolden("centre_ticket", ticket.readAll());
    resetStationState();
}

// A till sale sent to the centres: Birra of the bar, Panino of the kitchen, Salsa of a department
// flagged for variants (it goes where the line before went), no table, room or covers given.
TEST(GoldenFiles, CounterTickets) {
    RestaurantSite site;
    parolechiavetradotte();
    for (const char* centre : {"Bar", "Cucina"})
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES (?, ?, 'COM:3', 0, 1)",
                     {centre, centre});
    CaricacentriStampanti();
    const QString stFisc = station().databaseRoot + "\\StFisc.ini";
    // Waiter and room are switched on for the ticket although the sale gives empty texts for them,
    // so the case also pins what is printed when there is nothing to show.
    ScriviIni(stFisc, "StampaCentro", "STAMPA_CAMERIERE", "Vero");
    ScriviIni(stFisc, "StampaCentro", "STAMPA_SALA", "Vero");
    addCounterSaleProducts();
    const auto row = [](const QString& qty, const QString& desc, const QString& code) {
        RigaScontrino r;
        r[receipt::Qta] = qty;
        r[receipt::Descrizione] = desc;
        r[receipt::CodProdotto] = code;
        // Worked out from the columns just filled, so it has to come after them.
        r.line = figuresOfShownRow(r);
        return r;
    };
    KitchenBatch b;
    // The order of the rows matters. Birra opens the bar's ticket and Panino the kitchen's; Salsa
    // follows Panino and so joins the kitchen, which makes two tickets for three rows. Placed
    // straight after Birra, it would go to the bar.
    fillCounterTickets({row("2", "Birra", "20"), row("250", "Panino", "21"), row("1", "Salsa", "22")}, "", "", "", b);
    ASSERT_NE(kitchenServices().writer, nullptr);
    ASSERT_TRUE(kitchenServices().writer->InviaStampaAutomatica(b));
    // One ticket per centre, in the order the centres first come, each with the next number.
    QStringList files = QDir(site.rootPath("Stampe")).entryList({"Stampa*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 2);
    // Skips the six letters of "Stampa" and reads up to the dot, so "Stampa12.txt" gives 12.
    // Sorting by this number keeps 9 before 10, which sorting the names as text would reverse.
    const auto number = [](const QString& file) { return file.mid(6).section('.', 0, 0).toInt(); };
    std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
    const auto ticket = [&](const QString& name) {
        QFile f(site.rootPath("Stampe/" + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    expectGolden("counter_ticket_bar", ticket(files[0]));
    expectGolden("counter_ticket_kitchen", ticket(files[1]));
    // Takes the first department out of the list held in memory, which outlives this test's site.
    RepartiRam().erase(RepartiRam().begin());
    resetStationState();
}

TEST(GoldenFiles, DitronFileChannel) {
    DeviceSite site("DITRON");
    // Written before INIT, since that command settles which channel the driver uses.
    site.setIni("StFisc.ini", "DriverStampa", "usaOCX", "Falso");
    site.takeCommands(site.device("Scontrino.txt"));
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);  // the file channel
    ASSERT_EQ(site.receipt({"ACQUA", "3,50", "2", "2"}, "1,5", "5,00"), FiscalResult::Ok);
    expectGolden("ditron_receipt", site.handed(site.device("Scontrino.txt")));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("ditron_closure", site.handed(site.device("Scontrino.txt")));
}

TEST(GoldenFiles, OrbeoFileModel) {
    DeviceSite site("ORBEO");
    // The steps are spelled out instead of calling receipt(), because this receipt ends with
    // Totale_Fiscale and has neither a tendered amount nor a close. The total is given by hand: 2
    // x 3,50 less 0,20 is 6,80, and it must follow any change to the lines above it.
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "3,50", "2", "2");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,20");
    ComandoSuRegistratoreCassa("Totale_Fiscale", "6,80", "");
    expectGolden("orbeo_receipt", site.workingBytes("Scontrino.txt"));
    // The daily files and the drawer go to the register's server at once; it takes each one.
    std::map<QString, QByteArray> taken;
    QDir().mkpath(platform::localPath(orbeoTicketFolder()));
    // One closure leaves two files, Rapporto.txt and Chiusura.txt, so they are kept by name; the
    // single "taken" of DeviceSite would hold only the last. A file that never arrives reads as
    // empty bytes below.
    site.clock().onWait = [&taken](int) {
        const QDir tickets(platform::localPath(orbeoTicketFolder()));
        for (const QString& name : tickets.entryList(QDir::Files)) {
            QFile f(tickets.filePath(name));
            if (f.open(QIODevice::ReadOnly)) taken[name] = f.readAll();
            f.close();
            QFile::remove(tickets.filePath(name));
        }
    };
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Ok);
    expectGolden("orbeo_report", taken["Rapporto.txt"]);
    expectGolden("orbeo_closure", taken["Chiusura.txt"]);
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    expectGolden("orbeo_drawer", taken["Cassetto.txt"]);
}

TEST(GoldenFiles, OlivettiFileChannel) {
    DeviceSite site("OLIVETTI");
    // The receipt needs a name for the form of payment. This function gives "Contanti" for any
    // form, and is withdrawn as soon as the receipt is written.
    setFiscalPaymentFormName([](qint16) { return QStringLiteral("Contanti"); });
    ASSERT_EQ(site.receipt({"ACQUA", "3,50", "2", "1"}, "0,20", "50,00"), FiscalResult::Ok);
    setFiscalPaymentFormName({});
    // The number in the file name rises with each document: Scontrino1, StampaFiscale2, Drawer3. A
    // command added or moved in this test therefore changes the names that follow it.
    expectGolden("olivetti_receipt", site.deviceBytes("Scontrino1.xml"));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    expectGolden("olivetti_closure", site.deviceBytes("StampaFiscale2.xml"));
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    expectGolden("olivetti_drawer", site.deviceBytes("Drawer3.xml"));
}
