#include "printing/printrouter.h"
#include "platform/apperror.h"
#include "core/data/databaseset.h"
#include "core/base/keywords.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "printing/printfile.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records every output of the router as one line of text.
struct Recorder : RouterCentreLookup, CommandQueue, LocalTicketPrinter, RouterDevices, OrderTerminalNotice {
    QStringList events;
    std::vector<RouterCentre> centres;
    std::vector<printfile::PrintFile> printed;
    std::vector<QueueRow> rows;
    bool failRows = false;

    std::optional<RouterCentre> byName(const QString& name, bool onStation) override {
        for (const auto& c : centres)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0 && (!onStation || !c.stationName.isEmpty())) return c;
        return std::nullopt;
    }
    std::optional<RouterCentre> byPrinter(const QString& printer) override {
        for (const auto& c : centres)
            if (c.printerName.compare(printer, Qt::CaseInsensitive) == 0) return c;
        return std::nullopt;
    }
    void addRow(Target t, const QueueRow& r) override {
        events << QString("%1:%2:%3").arg(t == Target::Shared ? "S" : "L", r.codicetarvo240).arg(r.NumPorta);
        if (failRows) throw AppError(3146, "disk full");
        rows.push_back(r);
    }
    void lock() override { events << "LOCK"; }
    void unlock() override { events << "UNLOCK"; }
    void print(const printfile::PrintFile& f) override {
        events << "LPT";
        printed.push_back(f);
    }
    void printTM675(const QString& kind, const QString&, int type) override {
        events << QString("TM675:%1:%2").arg(kind).arg(type);
    }
    void printClosureOnFiscalPrinter(const QString&) override { events << "FISCAL"; }
    void queueNotice(const QString& kind, const QString&, const QString& job, int port) override {
        events << QString("NOTICE:%1:%2:%3").arg(kind, job).arg(port);
    }
};

struct RouterSite {
    SiteFixture site;
    Recorder rec;
    QString file;

    explicit RouterSite(bool master = true)
        : site(SiteFixture::Options{.master = master, .stationName = master ? "CASSA1" : "SALA1"}) {
        rec.centres = {
            {"Cucina", "", 3, "PC1", true},
            {"Preconto", "", 5, "", true},
            {"Preconto", "", 6, "SALA1", true},
            {"Ricevuta", "", 7, "", true},
            {"Bar", "EpsonBar", 9, "", false},
        };
        parolechiavetradotte();
        printRouterServices() = {&rec, &rec, &rec, &rec, &rec};
        site.clock().onWait = [this](int ms) { rec.events << QString("WAIT%1").arg(ms); };
        file = site.path("Stampe/Ticket.txt");
        site.writeFile("Stampe/Ticket.txt", "|C|BTavolo 4\r\n|S|T Segue\r\n|L|N 2 Pizza\r\nFine\r\n");
    }
    ~RouterSite() { resetPrintRouterServices(); }

    QStringList route(const QString& kind, const QString& centre = QString()) {
        QString f = file;
        INVIA_FILE_IN_STAMPA(kind, f, kind, centre);
        return rec.events;
    }
    QString errorLog() const { return site.errorLog(); }
};

}  // namespace

// Printer kind x print kind x station role x double-copy switches -> what is printed or queued.
TEST(PrintRouter, DecisionTable) {
    struct Case {
        QString printer, kind, centre;
        bool master;
        QString doubleReceipt, doubleInvoice;
        QStringList expected;
    } cases[] = {
        {"PARA", "PRODUZIONE", "Cucina", true, "", "", {"LPT"}},
        {"para", "Anteprima", "EpsonBar", false, "", "", {"LPT"}},
        {"PARA", "Ricevuta", "", true, "Vero", "", {"LPT", "LPT"}},
        {"PARA", "Fattura", "", true, "VERO", "", {"LPT"}},
        {"PARA", "FATTURA", "", true, "", "vero", {"LPT", "LPT"}},
        {"PARA", "Preconto", "", true, "Vero", "Vero", {"LPT"}},
        {"TM675II", "Ricevuta", "", true, "Vero", "", {"TM675:TM675II:1"}},
        {"tm675", "PRODUZIONE", "Cucina", true, "", "", {"TM675:tm675:1"}},
        {"FISCALE", "CORRISPETTIVI", "", true, "", "", {"FISCAL"}},
        {"Fiscale", "CORRISPETTIVI", "", false, "", "", {"FISCAL"}},
        {"FISCALE", "Corrispettivi", "", true, "", "", {"NOTICE:Corrispettivi:Ric_FatB:0"}},
        {"SLIP", "CORRISPETTIVI", "", true, "", "", {"NOTICE:CORRISPETTIVI:Ric_FatB:0"}},
        {"EPSON", "PRODUZIONE", "Cucina", true, "", "", {"LOCK", "S:PRINTER:3", "UNLOCK"}},
        {"EPSON", "produzione", "cucina", false, "", "", {"LOCK", "S:PRINTER:3", "UNLOCK"}},
        {"EPSON", "PRODUZIONE", "NON IN USO", true, "", "", {}},
        {"EPSON", "PRODUZIONE", "Fantasma", true, "", "", {"LOCK", "S:PRINTER:0", "UNLOCK"}},
        {"EPSON", "Preconto", "", true, "Vero", "Vero", {"LOCK", "S:PRE:5", "UNLOCK"}},
        {"EPSON", "PRECONTO", "", false, "", "", {"L:STAMPA:6"}},
        {"EPSON", "Ricevuta", "", true, "Vero", "", {"LOCK", "S:Ric_fatA:7", "UNLOCK", "WAIT300", "LOCK", "S:Ric_fatA:7", "UNLOCK"}},
        {"EPSON", "ricevuta", "", true, "", "Vero", {"LOCK", "S:Ric_fatA:7", "UNLOCK"}},
        {"EPSON", "Ricevuta", "", false, "Vero", "", {"L:STAMPA:0", "WAIT300", "L:STAMPA:0"}},
        {"EPSON", "Fattura", "", true, "", "Vero", {"NOTICE:Fattura:Ric_FatB:0", "WAIT300", "NOTICE:Fattura:Ric_FatB:0"}},
        {"EPSON", "FATTURA", "", false, "Vero", "", {"NOTICE:FATTURA:Ric_FatB:0"}},
        {"EPSON", "Anteprima", "EPSONBAR", true, "Vero", "Vero", {"S:DRIVER:9"}},  // the preview's row takes no lock
        {"EPSON", "Anteprima", "Nessuna", false, "", "", {"S:DRIVER:0"}},
        {"EPSON", "ANTEPRIMA", "EpsonBar", true, "", "", {"NOTICE:ANTEPRIMA:Ric_FatB:0"}},
        {"", "Riepilogo", "", true, "Vero", "Vero", {"NOTICE:Riepilogo:Ric_FatB:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.printer + " / " + c.kind + " / " + (c.master ? "master" : "room")).toStdString());
        RouterSite s(c.master);
        fiscalDevice().NameHD = c.printer;
        s.site.setIni("StFisc.ini", "Personalizzazioni", "StampaDoppiaRicevuta", c.doubleReceipt);
        s.site.setIni("StFisc.ini", "Personalizzazioni", "StampaDoppiaFattura", c.doubleInvoice);
        EXPECT_EQ(s.route(c.kind, c.centre), c.expected);
    }
}

TEST(PrintRouter, PreBillNeedsADirectCentreOnAStation) {
    {
        RouterSite s(true);
        s.rec.centres[1].direct = false;  // the first "Preconto" centre has a bridge
        EXPECT_TRUE(s.route("Preconto").isEmpty());
    }
    {
        RouterSite s(false);
        s.rec.centres.erase(s.rec.centres.begin() + 2);  // no "Preconto" centre belongs to a station
        EXPECT_TRUE(s.route("Preconto").isEmpty());
    }
}

TEST(PrintRouter, QueueRowCarriesTheFileAndFixedValues) {
    RouterSite s;
    s.route("PRODUZIONE", "Cucina");
    ASSERT_EQ(s.rec.rows.size(), 1u);
    EXPECT_EQ(s.rec.rows[0].NomeFile, s.file);
    EXPECT_EQ(s.rec.rows[0].NumTavolo, 99);
    EXPECT_EQ(s.rec.rows[0].NumPonte, 0);
}

TEST(PrintRouter, ParallelPrinterGetsNoLayoutCodes) {
    RouterSite s;
    fiscalDevice().NameHD = "PARA";
    s.route("PRODUZIONE", "Cucina");
    ASSERT_EQ(s.rec.printed.size(), 1u);
    QStringList texts;
    for (const auto& l : s.rec.printed[0].lines) texts << l.text;
    EXPECT_EQ(texts, QStringList({"Tavolo 4", " Segue", " 2 Pizza"}));
    EXPECT_TRUE(s.rec.printed[0].lines[0].has(printfile::Centre));
}

TEST(PrintRouter, PreviewLooksOneFolderHigher) {
    EXPECT_EQ(pathOneFolderUp("C:\\A\\B\\doc.txt"), "C:\\A\\doc.txt");
    EXPECT_EQ(pathOneFolderUp("C:\\doc.txt"), "C:\\doc.txt");
    EXPECT_EQ(pathOneFolderUp("doc.txt"), "doc.txt");

    RouterSite s;
    fiscalDevice().NameHD = "EPSON";
    QString missing = s.site.path("Stampe/Sub/Ticket.txt");
    INVIA_FILE_IN_STAMPA("Anteprima", missing, "", "EpsonBar");
    EXPECT_EQ(missing, s.file);  // the caller's variable now holds the path queued
    ASSERT_EQ(s.rec.rows.size(), 1u);
    EXPECT_EQ(s.rec.rows[0].NomeFile, s.file);
}

TEST(PrintRouter, PreviewOfAFileFoundNowhereQueuesNothing) {
    RouterSite s;
    fiscalDevice().NameHD = "EPSON";
    QString missing = s.site.path("Stampe/Sub/Other.txt");
    const QString asPassed = missing;
    INVIA_FILE_IN_STAMPA("Anteprima", missing, "", "EpsonBar");
    EXPECT_TRUE(s.rec.rows.empty());
    EXPECT_EQ(missing, asPassed);
    EXPECT_TRUE(s.errorLog().contains("Err.N.:53 *-Global-INVIA_FILE_IN_STAMPA-]"));
}

TEST(PrintRouter, FailedRowIsLoggedLockReleasedSecondCopyTried) {
    RouterSite s;
    fiscalDevice().NameHD = "EPSON";
    s.site.setIni("StFisc.ini", "Personalizzazioni", "StampaDoppiaRicevuta", "Vero");
    s.rec.failRows = true;
    EXPECT_EQ(s.route("Ricevuta"),
              QStringList({"LOCK", "S:Ric_fatA:7", "UNLOCK", "WAIT300", "LOCK", "S:Ric_fatA:7", "UNLOCK"}));
    EXPECT_EQ(s.errorLog().count("disk full Err.N.:3146 *-Global-INVIA_FILE_IN_STAMPA-]"), 2);
}

TEST(PrintRouter, MissingOutputIsLoggedNotReportedAsDone) {
    RouterSite s;
    resetPrintRouterServices();
    printRouterServices().parallel = nullptr;
    fiscalDevice().NameHD = "PARA";
    s.route("PRODUZIONE", "Cucina");
    EXPECT_TRUE(s.errorLog().contains("Err.N.:68 *-Global-INVIA_FILE_IN_STAMPA-]"));
}

// The default queue writes real rows: the shared file under the lock, or the station's copy.
TEST(PrintRouter, RowsLandInTheOrderTerminalDatabases) {
    for (bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "room station");
        SiteFixture site(SiteFixture::Options{.master = master, .stationName = master ? "CASSA1" : "SALA1",
                                              .openDatabases = true});
        parolechiavetradotte();
        Recorder centres;
        centres.centres = {{"Ricevuta", "", 7, "SALA1", true}};
        resetPrintRouterServices();
        printRouterServices().centres = &centres;
        fiscalDevice().NameHD = "EPSON";
        QString file = "C:\\Ordalis\\Fatture-Ricevute\\Ric 1.txt";
        INVIA_FILE_IN_STAMPA("Ricevuta", file, "", "");
        resetPrintRouterServices();

        platform::Database& db = master ? DbTarvo : DbTarvoLocale;
        QSqlQuery q = db.query("SELECT codicetarvo240, NumTavolo, NomeFile, NumPorta, NumPonte FROM CodaComandi");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), master ? "Ric_fatA" : "STAMPA");
        EXPECT_EQ(q.value(1).toInt(), 99);
        EXPECT_EQ(q.value(2).toString(), file);
        EXPECT_EQ(q.value(3).toInt(), 7);
        EXPECT_EQ(q.value(4).toInt(), 0);
        EXPECT_FALSE(q.next());
        EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);  // released
        if (!master) {
            EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), 0);
        }
    }
}
