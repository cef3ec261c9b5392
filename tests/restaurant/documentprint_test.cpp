#include "restaurant/bill/documentprint.h"
#include "restaurant/bill/billfiles.h"
#include "masterdata/customers.h"

#include "childprocess.h"
#include "core/base/filefolders.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/stationsettings.h"
#include "documents/invoices/invoicedata.h"
#include "modalscript.h"
#include "orderterminal/queueserver.h"
#include "platform/apperror.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "printing/printrouter.h"
#include "restaurant/prebill/billvectors.h"
#include "reports/restauranttakings/restauranttakings.h"
#include "reports/salesanalysis/salesanalysis.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/restaurantbills.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/prebill/printcompaction.h"
#include "restaurantdocument.h"
#include "sitefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include "core/settings/siteregion.h"

#include <gtest/gtest.h>

namespace {

// This PC's ticket printer: keeps the name of every file it printed, or fails.
struct Printer : LocalTicketPrinter {
    int printed = 0;
    bool broken = false;
    void print(const printfile::PrintFile&) override {
        if (broken) throw AppError(57, "Device I/O error");
        ++printed;
    }
};

struct DocumentSite {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    Printer printer;

    DocumentSite() {
        site.clock().set(QDateTime(QDate(2026, 12, 17), QTime(21, 5, 0)));
        parolechiavetradotte();
        printRouterServices().parallel = &printer;
        fiscalDevice().NameHD = "PARA";
        orderNeighbours().TrovaNomeTavolo = [](const QString& t, const QString&) { return "T" + t; };
        orderNeighbours().CercaNumFormaPagamento = [](qint16 n) { return n == 1 ? QString("Contante") : QString("Ticket Pasto"); };
        orderNeighbours().CercaNomeClienteRam = [](const QString& name) { return name == "Bianchi Srl" ? 1 : 0; };
        orderNeighbours().customerAt = [](int) { return InvoiceCustomer{44, "Bianchi S.r.l."}; };
        dbContabilita.exec("UPDATE Progressivi SET Fatture = 12, Ricevute = 7");
    }
    ~DocumentSite() {
        resetPrintRouterServices();
        resetStationState();
    }
    QStringList file(const QString& relative) const { return platform::readLines(site.path(relative)); }
    static QVariant value(const QString& sql) { return dbContabilita.scalar(sql); }
};

DocumentDraft receipt() { return tableReceiptDraft(); }
DocumentDraft invoice() { return tableInvoiceDraft(); }

QString pad(const QString& text, const QString& amount) { return text + QString(38 - text.size() - amount.size(), ' ') + amount; }

QStringList blanks(int n) { return QStringList(n, " "); }

QStringList heading(const QString& title, const QString& name) {
    return blanks(15) + QStringList{title, name, "|C|B Tav. T12 Cop. 2", "|L|N      17/12/2026  21:05", "|C|N__________________"};
}

}  // namespace

// A receipt: print file, archive and year copies alike, one Ricevute row and its payment line; the
// receipt counter is the window's to advance.
TEST(DocumentPrint, GoldenReceipt) {
    DocumentSite s;
    ASSERT_TRUE(StampaRicFat(receipt()));
    const QStringList expected =
        heading("|C Ricevuta N.7/26", "|C Sig.Rossi Mario") +
        QStringList{"|L " + pad("2  Pizza", "13,00"), "|L " + pad("1  Acqua", "2,00"), "|L " + pad("Servizio ", "1,50"),
                    "|C|N__________________", "|L|N " + pad("TOTALE Euro:", "16,50"), " "} +
        blanks(3) + QStringList{"|N "} + blanks(6) + QStringList{" ", ".", "Fine"};
    EXPECT_EQ(s.file("Stampe/Ricevuta7.txt"), expected);
    EXPECT_EQ(s.file("Fatture-Ricevute/Ric00007_TavT12_17_12_2026_21_05.txt"), expected);
    EXPECT_EQ(s.file("Fatture-Ricevute/Storico2026/Ric00007_TavT12_17_12_2026_21_05.txt"), expected);
    EXPECT_EQ(s.printer.printed, 1);
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Ricevute WHERE CodRicevuta = '7/26' AND Totale = 16.5 AND Servizio = 1.5 "
                                  "AND Modalita = 'Contante' AND Turno = 'Cena' AND OraEmissione = '21:05' AND Saldata = 1 "
                                  "AND Tavolo = 'T12' AND Comanda = '31' AND Note = ' '")
                  .toInt(),
              1);
    EXPECT_EQ(DocumentSite::value("SELECT CodMerce || '|' || Imponibile FROM VociFatture WHERE NumeroFatture = '7/26'").toString(),
              "Contant|16.5");
    EXPECT_EQ(DocumentSite::value("SELECT Ricevute FROM Progressivi").toInt(), 8);  // past the number taken
    EXPECT_TRUE(orderTaking().ContoConcluso);
    EXPECT_EQ(documentSession().NumeroDocumento, "7/26");
    EXPECT_EQ(documentSession().TavoloDocumento, "T12");
    EXPECT_EQ(documentSession().ComandaDocumento, "31");
    EXPECT_EQ(documentSession().EsitoDocumento, 0);
}

// An invoice: customer block at the bottom, taxable and VAT lines (every amount in the station's
// one form), discount, the counter advanced and the year copy named in the row.
TEST(DocumentPrint, GoldenInvoice) {
    DocumentSite s;
    ASSERT_TRUE(StampaRicFat(invoice()));
    const QStringList expected =
        heading("|C Fattura N.00012/26", " ") +
        QStringList{"|L " + pad("2  Pizza", "13,00"), " ", " ", "|C__________________", "|L " + pad("IMPONIBILE:", "10,91"),
                    "|L " + pad("IVA", "1,09"), "|B|L " + pad("Sconto", "1,00"), "|B|L TOTALE Euro: 12,00", "|N ", " ", " ",
                    "|C Bianchi Srl", "|C PI:01234567890 CF:BNCXXX", "|C Via Po 3", "|C Torino", " ", ".", "Fine"};
    EXPECT_EQ(s.file("Stampe/Fattura12.txt"), expected);
    const QString name = "Fatture-Ricevute/Storico2026/Fat00012_TavT12_17_12_2026_21_05.txt";
    EXPECT_EQ(s.file(name), expected);
    EXPECT_EQ(s.file("Fatture-Ricevute/Fat00012_TavT12_17_12_2026_21_05.txt"), expected);
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Fatture WHERE NumFattura = '00012/26' AND Totale = 12 AND TotaleR = 1 "
                                  "AND Note = 'Bianchi S.r.l.' AND Servizio = 44 AND Termine = '30 GG' AND Saldata = 1")
                  .toInt(),
              1);
    EXPECT_EQ(QFileInfo(platform::localPath(DocumentSite::value("SELECT Nome FROM Fatture").toString())).canonicalFilePath(),
              QFileInfo(s.site.path(name)).canonicalFilePath());
    EXPECT_EQ(DocumentSite::value("SELECT Fatture FROM Progressivi").toInt(), 13);
}

// The invoices-from-receipts window's reload finds the saved file of the invoice by its stored
// number and day, and reads the customer's name back out of it (the address's comma, dropped by
// the print, does not shift the fields).
TEST(DocumentPrint, SavedInvoiceFileReadsBack) {
    DocumentSite s;
    station().PathFattureRicevute = station().databaseRoot + "\\Fatture-Ricevute";  // as start-up sets it
    ASSERT_TRUE(StampaRicFat(invoice()));
    const QString number = DocumentSite::value("SELECT NumFattura FROM Fatture").toString();
    const QString file = CercaNomeFileRicFat(number, "17/12/2026");
    EXPECT_EQ(file, station().PathFattureRicevute + "\\Storico2026\\Fat00012_TavT12_17_12_2026_21_05.txt");
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Bianchi Srl')");
    CaricaClientiRAM();
    EXPECT_EQ(CercaClienteFileRicFat(file), "Bianchi Srl");
}

// B + 1 rows: the first sheet ends with "Segue", the operator is asked for a new form, and the
// second sheet is named with N and "A"; only the last one goes to the year folder.
TEST(DocumentPrint, LongBillContinuesOnANewSheet) {
    DocumentSite s;
    s.site.setIni("StFisc.ini", "ST", "SpaziCorpoRicFatSLIP", "5");
    DocumentDraft d = receipt();
    d.righe.clear();
    for (int i = 1; i <= 6; ++i) d.righe.push_back(documentRow("Caffe " + QString::number(i), 1, platform::Currency::fromText("1.00"), platform::Currency::fromText("1.00")));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    ASSERT_TRUE(StampaRicFat(d));
    const QStringList first = s.file("Stampe/Ricevuta7.txt");
    EXPECT_EQ(first.filter("Caffe").size(), 5);
    EXPECT_EQ(first.mid(first.size() - 4), (QStringList{"|C Segue   ", "|N ", ".", "Fine"}));
    const QStringList second = s.file("Stampe/Ricevuta7A.txt");
    EXPECT_EQ(second.filter("Caffe").size(), 1);
    EXPECT_TRUE(second.contains("|C Ricevuta N.7/26"));
    EXPECT_TRUE(second.contains("|L|N " + pad("TOTALE Euro:", "6,00")));
    EXPECT_TRUE(QFileInfo::exists(s.site.path("Fatture-Ricevute/Ric7A_TavT12_17_12_2026_21_05.txt")));
    EXPECT_TRUE(QFileInfo::exists(s.site.path("Fatture-Ricevute/Storico2026/Ric7A_TavT12_17_12_2026_21_05.txt")));
    EXPECT_FALSE(QFileInfo::exists(s.site.path("Fatture-Ricevute/Storico2026/Ric00007_TavT12_17_12_2026_21_05.txt")));
    EXPECT_EQ(s.printer.printed, 2);
}

// A course call on the bill is no row of the form: not printed, not totalled, and on a sheet's
// last row it does not end the sheet; the next printed row does.
TEST(DocumentPrint, ACourseCallTakesNoRowOfTheForm) {
    DocumentSite s;
    s.site.setIni("StFisc.ini", "ST", "SpaziCorpoRicFatSLIP", "5");
    DocumentDraft d = receipt();
    d.righe.clear();
    for (int i = 1; i <= 4; ++i) d.righe.push_back(documentRow("Caffe " + QString::number(i), 1, platform::Currency::fromText("1.00"), platform::Currency::fromText("1.00")));
    d.righe.push_back(documentRow("Segue Primi", 1, platform::Currency::fromText("2.00"), platform::Currency::fromText("2.00")));
    for (int i = 5; i <= 6; ++i) d.righe.push_back(documentRow("Caffe " + QString::number(i), 1, platform::Currency::fromText("1.00"), platform::Currency::fromText("1.00")));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    ASSERT_TRUE(StampaRicFat(d));
    const QStringList first = s.file("Stampe/Ricevuta7.txt"), second = s.file("Stampe/Ricevuta7A.txt");
    EXPECT_EQ(first.filter("Caffe").size(), 5) << first.join("\n").toStdString();
    EXPECT_EQ(first.filter("Segue Primi").size() + second.filter("Segue Primi").size(), 0);
    EXPECT_EQ(second.filter("Caffe"), QStringList{"|L " + pad("1  Caffe 6", "1,00")});
    EXPECT_TRUE(second.contains("|L|N " + pad("TOTALE Euro:", "6,00"))) << second.join("\n").toStdString();
}

// A dish name longer than the name column takes one line of the form all the same, its first 21
// characters: B rows of long names still fit one sheet, and row B + 1 begins the next.
TEST(DocumentPrint, ALongDishNameTakesOneLineOfTheForm) {
    for (const DocumentKind kind : {DocumentKind::Receipt, DocumentKind::Invoice}) {
        SCOPED_TRACE(int(kind));
        DocumentSite s;
        s.site.setIni("StFisc.ini", "ST", "SpaziCorpoRicFatSLIP", "5");
        DocumentDraft d = kind == DocumentKind::Receipt ? receipt() : invoice();
        d.righe.clear();
        for (int i = 1; i <= 6; ++i) d.righe.push_back(documentRow("Spaghetti alle vongole " + QString::number(i), 1, platform::Currency::fromText("9.00"), platform::Currency::fromText("9.00")));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(StampaRicFat(d));
        const QString first = kind == DocumentKind::Receipt ? "Stampe/Ricevuta7.txt" : "Stampe/Fattura12.txt";
        const QStringList sheet = s.file(first);
        const QStringList body = sheet.mid(sheet.indexOf("|C|N__________________") + 1, 5);
        EXPECT_EQ(body, QStringList(5, "|L " + pad("1  Spaghetti alle vongol", "9,00"))) << sheet.join("\n").toStdString();
        EXPECT_EQ(sheet.at(sheet.indexOf("|C|N__________________") + 6), "|C Segue   ");
        const QStringList second = s.file(QString(first).replace(".txt", "A.txt"));
        EXPECT_EQ(second.filter("Spaghetti").size(), 1);
    }
}

// Numbering: the invoice counter restarts after 32766 with a message; a number a stored document
// carries is skipped, and the stored document stays.
TEST(DocumentPrint, NumbersSkipUsedOnesAndNeverDelete) {
    DocumentSite s;
    dbContabilita.exec("UPDATE Progressivi SET Fatture = 32766");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    ASSERT_TRUE(StampaRicFat(invoice()));
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Progressivo Ric. azzerato");
    EXPECT_EQ(DocumentSite::value("SELECT Fatture FROM Progressivi").toInt(), 1);
    ASSERT_TRUE(StampaRicFat(invoice()));
    EXPECT_EQ(documentSession().NumeroDocumento, "00001/26");

    struct Case {
        DocumentDraft draft;
        QString stored, table, key, expected, counter;
        int counterAfter;
    };
    const Case cases[] = {
        {invoice(), "00013/26", "Fatture", "NumFattura", "00014/26", "Fatture", 15},
        {receipt(), "7/26", "Ricevute", "CodRicevuta", "8/26", "Ricevute", 9},
    };
    for (const Case& c : cases) {
        dbContabilita.exec("UPDATE Progressivi SET Fatture = 13, Ricevute = 7");
        dbContabilita.exec("INSERT INTO " + c.table + " (" + c.key + ", Sala) VALUES (?, 'kept')", {c.stored});
        ASSERT_TRUE(StampaRicFat(c.draft)) << c.table.toStdString();
        EXPECT_EQ(documentSession().NumeroDocumento, c.expected);
        EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM " + c.table + " WHERE Sala = 'kept'").toInt(), 1);
        EXPECT_EQ(DocumentSite::value("SELECT " + c.counter + " FROM Progressivi").toInt(), c.counterAfter);
    }
}

// A station recording documents of one kind, each in its own unit, as fast as it can.
ORDALIS_TEST_CHILD(recordDocuments) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);  // station state only; the databases are the parent's
    station().databaseRoot = args.value(0);
    apridb();
    DocumentDraft d = args.value(2) == "F" ? invoice() : receipt();
    const int n = args.value(1).toInt();
    for (int i = 0; i < n; ++i)
        if (!RegistraDocumento(d, {10, platform::Currency(), "Contante"}, QDateTime(QDate(2026, 12, 17), QTime(21, 0)), {}).saved) return 1;
    return 0;
}

// Two stations issuing documents side by side, before any window advances the receipt counter,
// never store the same number.
TEST(DocumentPrint, TwoStationsGetDistinctNumbers) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    closeDatabaseSet();
    constexpr int kEach = 15;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const char* kind : {"F", "F", "R", "R"})
        procs.emplace_back(startTestChild("recordDocuments", {site.root(), QString::number(kEach), kind}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    site.openDatabases();
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(DISTINCT NumFattura) FROM Fatture").toInt(), 2 * kEach);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(DISTINCT CodRicevuta) FROM Ricevute").toInt(), 2 * kEach);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture").toInt(), 4 * kEach);
}

// A record that fails leaves nothing: no row, no counter move, no sheet, the table not concluded.
TEST(DocumentPrint, FailedRecordIsNotSaved) {
    DocumentSite s;
    dbContabilita.exec("DROP TABLE VociFatture");
    EXPECT_FALSE(StampaRicFat(invoice()));
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Fatture").toInt(), 0);
    EXPECT_EQ(DocumentSite::value("SELECT Fatture FROM Progressivi").toInt(), 12);
    EXPECT_FALSE(QFileInfo::exists(s.site.path("Stampe/Fattura12.txt")));
    EXPECT_EQ(s.printer.printed, 0);
    EXPECT_FALSE(orderTaking().ContoConcluso);
    EXPECT_FALSE(documentSession().DocumentoRegistrato);
    EXPECT_TRUE(s.site.siteErrorLog().contains("StampaRicFat"));
}

// A printer that fails after a good record: the document stays saved, its file kept for a reprint.
TEST(DocumentPrint, FailedPrintKeepsTheRecordAndTheFile) {
    DocumentSite s;
    s.printer.broken = true;
    EXPECT_TRUE(StampaRicFat(receipt()));
    EXPECT_TRUE(documentSession().StampaFallita);
    EXPECT_TRUE(QFileInfo::exists(platform::localPath(documentSession().FileStampa)));
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Ricevute").toInt(), 1);
    EXPECT_TRUE(orderTaking().ContoConcluso);
}

// The requests of a terminal of room "Sala1" for the tables, taken as the order-terminal server
// takes them: "CONTO" opens the table's bill, "DOCUMENTO" gives the number the terminal printed.
static void terminalRequests(const SiteFixture& site, const QStringList& requests) {
    QueueServer::Config c;
    c.database = DbTarvo.path();
    c.terminals = {{"60001", "Sala1"}};
    c.terminalFolder = site.path("Morvik/Terminali");
    QDir().mkpath(c.terminalFolder + "/60001");
    platform::writeLines(c.terminalFolder + "/60001/Richieste.txt", requests);
    QueueServer(c).serveOnce();
}

// Record only: the number a terminal printed and the window's total, nothing printed, the table
// concluded only with "Chiudi Tavolo". A table the terminals printed nothing for takes the next
// number of the counter: two such tables are two documents, never two under one number.
TEST(DocumentPrint, RecordOnlyUsesTheTerminalsNumber) {
    DocumentSite s;
    terminalRequests(s.site, {"CONTO;Sala1;12", "DOCUMENTO;Sala1;12;55", "CONTO;Sala1;8"});
    DocumentDraft d = receipt();
    d.soloRegistrazione = true;
    d.totale = platform::Currency(20);
    ASSERT_TRUE(StampaRicFat(d));
    EXPECT_EQ(DocumentSite::value("SELECT Totale FROM Ricevute WHERE CodRicevuta = '55/26'").toDouble(), 20);
    EXPECT_FALSE(orderTaking().ContoConcluso);
    EXPECT_EQ(s.printer.printed, 0);
    d.chiudiTavolo = true;
    QStringList numbers;
    for (const char* table : {"9", "8", "9"}) {
        d.tavolo = table;
        ASSERT_TRUE(StampaRicFat(d));
        numbers << documentSession().NumeroDocumento;
    }
    EXPECT_EQ(numbers, (QStringList{"7/26", "8/26", "9/26"}));
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(DISTINCT CodRicevuta) FROM Ricevute").toInt(), 4);
    EXPECT_TRUE(orderTaking().ContoConcluso);
    EXPECT_EQ(s.printer.printed, 0);
    // Taking one of them back from the receipt history leaves the others.
    setThemedNoticeHandler([](const QString&, int, const QString&) {});
    EliminaRicevutaFattura("8/26", 0);
    setThemedNoticeHandler({});
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Ricevute").toInt(), 3);
}

// A terminal counts its documents apart from the station: where the terminal's number is one the
// station gave already (a receipt, an invoice printed here as 00005/26 and the terminal's 5/26),
// the recorded document takes the station's next number and the operator is told both; the
// station's document stays as it was.
TEST(DocumentPrint, ATerminalsNumberTheStationGaveIsNotGivenTwice) {
    DocumentSite s;
    dbContabilita.exec("UPDATE Progressivi SET Fatture = 5, Ricevute = 5");
    struct Case {
        DocumentDraft draft;
        const char *table, *key, *given, *recorded;
    } cases[] = {
        {receipt(), "Ricevute", "CodRicevuta", "5/26", "6/26"},
        {invoice(), "Fatture", "NumFattura", "00005/26", "00006/26"},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(StampaRicFat(c.draft)) << c.table;
        ASSERT_EQ(documentSession().NumeroDocumento, c.given) << c.table;
        DbTarvo.exec("DELETE FROM TavoliAttivi");
        // The number as the queue server stores a terminal's DOCUMENTO request: the bare number.
        DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, Fatt_Ric) VALUES ('12', ?)", {QString(c.given).section('/', 0, 0).toInt()});
        DocumentDraft d = c.draft;
        d.soloRegistrazione = true;
        d.totale = platform::Currency(20);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(StampaRicFat(d)) << c.table;
        ASSERT_EQ(script.shown().size(), 1u) << c.table;
        const QString told = script.shown()[0].texts["LblTitolo"];
        EXPECT_TRUE(told.contains(documentSession().NumeroDocumento)) << told.toStdString();
        EXPECT_NE(documentSession().NumeroDocumento, c.given) << c.table;
        EXPECT_EQ(DocumentSite::value(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(c.table, c.key).replace("?", QString("'%1'").arg(c.given))).toInt(), 1)
            << c.table;
        EXPECT_EQ(DocumentSite::value(QString("SELECT COUNT(DISTINCT %1) = COUNT(*) FROM %2").arg(c.key, c.table)).toInt(), 1) << c.table;
        EXPECT_EQ(DocumentSite::value(QString("SELECT Totale FROM %1 WHERE %2 = '%3'").arg(c.table, c.key, documentSession().NumeroDocumento)).toDouble(), 20)
            << c.table;
    }
}

// The invoice-from-receipts window lists the station's invoices and a terminal's as each bears its
// number ("3/26" beside "00012/26"), and the one chosen is found in either form.
TEST(DocumentPrint, InvoicesOfTheStationAndOfATerminalAreListedAsTheyAreNumbered) {
    DocumentSite s;
    ASSERT_TRUE(StampaRicFat(invoice()));
    terminalRequests(s.site, {"CONTO;Sala1;12", "DOCUMENTO;Sala1;12;3"});
    DocumentDraft d = invoice();
    d.soloRegistrazione = true;
    d.totale = platform::Currency(20);
    ASSERT_TRUE(StampaRicFat(d));
    ASSERT_EQ(DocumentSite::value("SELECT GROUP_CONCAT(NumFattura, ' ') FROM (SELECT NumFattura FROM Fatture ORDER BY NumFattura)").toString(),
              "00012/26 3/26");
    QStringList listed = invoices::issuedInvoices();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"00012/26", "3/26"}));
    EXPECT_TRUE(invoices::savedInvoice("3/26").recorded);
    EXPECT_TRUE(invoices::savedInvoice("00003/26").recorded);
}

// On a station whose receipts the fiscal printer prints, a receipt only recorded ("Chiudi Tavolo")
// stands beside the printed ones: the sales analysis and the takings summary count both, once.
TEST(DocumentPrint, RecordOnlyReceiptReachesTheFiscalStationsReaders) {
    DocumentSite s;
    fiscalDevice().NameHD = "FISCALE";
    {
        platform::UnitOfWork uow(dbContabilita);
        RestaurantReceiptRecord printed{QDateTime(QDate(2026, 12, 17), QTime(20, 30)), 3, platform::Currency(10), {}, "900", "Sala1", "4",
                                        "2", "Mario", "Contante", "-", "", platform::Currency(10)};
        writeReceiptRecord(uow, printed);
        uow.commit();
    }
    terminalRequests(s.site, {"CONTO;Sala1;12", "DOCUMENTO;Sala1;12;55"});
    DocumentDraft d = receipt();
    d.soloRegistrazione = true;
    d.totale = platform::Currency::fromText("16.5");
    ASSERT_TRUE(StampaRicFat(d));

    const QDate day(2026, 12, 17);
    const AnalysisList list = analysisList(false, DayRange{day, day}, false, QString());
    EXPECT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.amount, platform::Currency::fromText("26.5"));
    EXPECT_EQ(documentTakings(day, day, false).amount[10], platform::Currency::fromText("26.5"));
    // Readers of both tables (the day report) find it once.
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Ricevute").toInt(), 0);
    EXPECT_EQ(DocumentSite::value("SELECT Totale FROM RicevuteStFiscale WHERE CodRicevuta = '55/26'").toDouble(), 16.5);
}

// A table label that looks like a path stays one file name inside the archive folder.
TEST(DocumentPrint, TableLabelIsASafeFileName) {
    DocumentSite s;
    orderNeighbours().TrovaNomeTavolo = [](const QString&, const QString&) { return QString("../../x"); };
    ASSERT_TRUE(StampaRicFat(receipt()));
    EXPECT_TRUE(QFileInfo::exists(s.site.path("Fatture-Ricevute/Ric00007_Tav.._.._x_17_12_2026_21_05.txt")));
    EXPECT_EQ(safeFileComponent(".."), "__");
    EXPECT_EQ(safeFileComponent("a/b\\c:d"), "a_b_c_d");
}

// Compaction of the print array: merges by exact description, drops empty ones, closes the list.
TEST(DocumentPrint, CompattaRighe) {
    struct Row {
        QString text;
        double quantity;
        platform::Currency price;
    };
    struct Case {
        std::vector<Row> rows;
        qint16 count;
        qint16 kept;
        std::vector<Row> expected;
    };
    const Case cases[] = {
        {{{"Acqua", 1, platform::Currency::fromText("1.5")}, {"Acqua", 2, platform::Currency::fromText("1.6")}}, 2, 1, {{"Acqua", 3, platform::Currency::fromText("1.5")}, {"***", 0, 0}}},
        {{{"Acqua", 1, 1}, {"acqua", 1, 1}}, 2, 2, {{"Acqua", 1, 1}, {"acqua", 1, 1}, {"***", 0, 0}}},
        {{{"Vino", 1, platform::Currency::fromText("1.237")}, {"Vino", 1, 9}, {"Pane", 1, platform::Currency::fromText("1.237")}}, 3, 2, {{"Vino", 2, platform::Currency::fromText("1.24")}, {"Pane", 1, platform::Currency::fromText("1.237")}, {"***", 0, 0}}},
        {{{"Pane", 1, 1}, {"", 1, 1}, {"Olio", 1, 2}}, 3, 2, {{"Pane", 1, 1}, {"Olio", 1, 2}, {"***", 0, 0}}},
        {{{"Pane", 1, 1}}, 0, 0, {{"***", 0, 0}}},
    };
    for (const Case& c : cases) {
        billPrintArray().clear();
        int i = 1;
        for (const Row& r : c.rows) billPrintArray().set(i++, r.text, r.quantity, r.price);
        EXPECT_EQ(CompattaRighe(c.count), c.kept);
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            EXPECT_EQ(billPrintArray().VetContoDescrizione[row], c.expected[k].text) << row;
            EXPECT_DOUBLE_EQ(billPrintArray().VetContoQuantita[row], c.expected[k].quantity) << row;
            EXPECT_EQ(billPrintArray().VetContoPrezzo[row], c.expected[k].price) << row;
        }
    }
    // A bill of more lines than the array's first 101 rows keeps every line; rows after the new end
    // marker keep what they held.
    billPrintArray().clear();
    for (int i = 1; i <= 103; ++i) billPrintArray().set(i, QString("Riga %1").arg(i), 1, 1);
    billPrintArray().set(104, "Riga 1", 2, 1);
    billPrintArray().set(105, "Dopo", 1, 1);
    EXPECT_EQ(CompattaRighe(104), 103);
    EXPECT_EQ(billPrintArray().VetContoQuantita[1], 3);
    EXPECT_EQ(billPrintArray().VetContoDescrizione[103], "Riga 103");
    EXPECT_EQ(billPrintArray().VetContoDescrizione[104], "***");
    EXPECT_EQ(billPrintArray().VetContoDescrizione[105], "Dopo");
}

// Outside Italian the invoice prints the taxable base and the VAT the invoice window computed, as
// in Italian: the language changes the words and the decimal mark, never the tax.
TEST(DocumentPrint, EnglishInvoiceTaxLines) {
    DocumentSite s;
    settleSiteRegion(station().databaseRoot, "Italiano");  // an Italian site, read by an English station
    station().Lingua = "English";
    DocumentDraft d = invoice();
    d.sconto.reset();
    d.righe = {documentRow("Menu", 1, platform::Currency::fromText("114.00"), platform::Currency::fromText("114.00"))};
    const RestaurantVat vat = restaurantVat(platform::Currency::fromText("114"));
    d.imponibile = vat.imponibile;
    d.iva = vat.iva;
    ASSERT_TRUE(StampaRicFat(d));
    const QStringList out = s.file("Stampe/Fattura12.txt");
    EXPECT_TRUE(out.contains("|L " + pad(Traduci("IMPONIBILE:"), "103.64"))) << out.join('\n').toStdString();
    EXPECT_TRUE(out.contains("|L " + pad(Traduci("IVA"), "10.36")));
    EXPECT_DOUBLE_EQ(DocumentSite::value("SELECT Totale FROM Fatture").toDouble(), 114);
}

// A complimentary receipt totals 0, prints no discount and is stored unpaid with no discount (the
// discount typed is dropped with the amount); its payment line carries the meal-ticket amount when
// paid by ticket.
TEST(DocumentPrint, ComplimentaryReceiptAndTicket) {
    DocumentSite s;
    DocumentDraft d = receipt();
    d.eccezione = "omaggio";
    d.sconto = Currency(2);
    d.tipoPagamento = 5;
    d.importoTicket = "7,50";
    ASSERT_TRUE(StampaRicFat(d));
    const QStringList out = s.file("Stampe/Ricevuta7.txt");
    EXPECT_TRUE(out.contains("|L|N " + pad("TOTALE Euro:", "0")));
    EXPECT_TRUE(out.filter("Sconto").isEmpty());
    EXPECT_EQ(DocumentSite::value("SELECT Saldata || '|' || Totale || '|' || Eccezioni FROM Ricevute").toString(), "0|0.0|OMAGGIO");
    EXPECT_DOUBLE_EQ(DocumentSite::value("SELECT TotaleR FROM Ricevute").toDouble(), 0);
    EXPECT_EQ(DocumentSite::value("SELECT CodMerce || '|' || Imponibile FROM VociFatture").toString(), "Ticket |7.5");
}

// A station stopped between the record and the printer: the master's next start hands the sheets
// over, once.
TEST(DocumentPrint, SheetsOfAStoppedStationAreHandedOverAtTheNextStart) {
    DocumentSite s;
    struct Stopped {};
    tableCloseStageHook = [](TableCloseStage st) {
        if (st == TableCloseStage::DocumentRecorded) throw Stopped{};
    };
    EXPECT_THROW(StampaRicFat(invoice()), Stopped);
    tableCloseStageHook = {};
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM Fatture").toInt(), 1);
    EXPECT_EQ(s.printer.printed, 0);
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM PendingDocumentPrints").toInt(), 1);

    printPendingDocuments();
    EXPECT_EQ(s.printer.printed, 1);
    EXPECT_TRUE(s.file("Stampe/Fattura12.txt").contains("|C Fattura N.00012/26"));
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM PendingDocumentPrints").toInt(), 0);
    printPendingDocuments();
    EXPECT_EQ(s.printer.printed, 1);

    // A document printed in the ordinary way leaves nothing waiting.
    ASSERT_TRUE(StampaRicFat(receipt()));
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM PendingDocumentPrints").toInt(), 0);
}

// A station stopped after its sheet reached the print queue and before the sheet's pending row
// went: the master's next start finds the job in the queue and does not queue it again.
TEST(DocumentPrint, ASheetHandedOverBeforeAStopIsQueuedOnce) {
    DocumentSite s;
    fiscalDevice().NameHD = "";  // the order-terminal print queue
    const auto queued = [] { return DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(); };
    struct Stopped {};
    tableCloseStageHook = [](TableCloseStage st) {
        if (st == TableCloseStage::SheetHandedOver) throw Stopped{};
    };
    EXPECT_THROW(StampaRicFat(receipt()), Stopped);
    tableCloseStageHook = {};
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM PendingDocumentPrints").toInt(), 1);

    printPendingDocuments();
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(DocumentSite::value("SELECT COUNT(*) FROM PendingDocumentPrints").toInt(), 0);
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM HandedOverJobs").toInt(), 0) << "the keys go with the pending rows";

    // The program printed the job and took its row away; the next receipt is queued as usual.
    DbTarvo.exec("DELETE FROM CodaComandi");
    ASSERT_TRUE(StampaRicFat(receipt()));
    EXPECT_EQ(queued(), 1);
}

// The cash an invoice takes goes into the cash float once: paid in cash (or its cash share of a
// split payment); nothing for a card, for an invoice left unpaid or for one of a sale whose receipt
// the till already booked.
TEST(DocumentPrint, ACashInvoiceRaisesTheCashFloatOnce) {
    struct Case {
        const char* what;
        QString payment;
        bool ofReceipt;
        QString exception;
        std::vector<PaymentLine> split;
        int raisedCents;
    };
    const std::vector<Case> cases = {
        {"cash", "Contante", false, "", {}, 1200},
        {"card", "Bancomat", false, "", {}, 0},
        {"of a receipt", "Contante", true, "", {}, 0},
        {"complimentary", "Contante", false, "OMAGGIO", {}, 0},
        {"split", "", false, "", {{"Contante", platform::Currency(5)}, {"Bancomat", platform::Currency(7)}}, 500},
    };
    for (const Case& c : cases) {
        DocumentSite s;
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (10)");
        DocumentDraft d = invoice();
        d.eccezione = c.exception;
        d.multiPagamento = !c.split.empty();
        d.pagamenti = c.split;
        ASSERT_TRUE(RegistraDocumento(d, {platform::Currency(12), platform::Currency(), c.payment, c.ofReceipt}, QDateTime(QDate(2026, 12, 17), QTime(21, 0)), {})
                        .saved)
            << c.what;
        EXPECT_EQ(platform::Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma")),
                  platform::Currency(10) + platform::Currency::fromRaw(c.raisedCents * 100))
            << c.what;
    }
}
