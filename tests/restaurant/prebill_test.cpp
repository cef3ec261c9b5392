#include "restaurant/prebill/prebill.h"
#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "setup/window/frmsetup.h"

#include <QCheckBox>
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurant/prebill/billvectors.h"
#include "sitefixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Queue : RouterCentreLookup, CommandQueue {
    std::vector<QueueRow> rows;
    std::optional<RouterCentre> byName(const QString& name, bool) override {
        if (name.compare("Preconto", Qt::CaseInsensitive) == 0) return RouterCentre{"Preconto", "", 5, "", true};
        return std::nullopt;
    }
    std::optional<RouterCentre> byPrinter(const QString&) override { return std::nullopt; }
    void addRow(Target, const QueueRow& r) override { rows.push_back(r); }
    void lock() override {}
    void unlock() override {}
};

// A site with the restaurant database, the pre-bill printer's queue and a backup folder.
struct PreBillSite {
    SiteFixture site;
    Queue queue;
    int unitChecks = 0;

    explicit PreBillSite(bool master = true)
        : site(SiteFixture::Options{.master = master, .withDatabases = true, .openDatabases = true}) {
        site.clock().set(QDateTime(QDate(2026, 12, 17), QTime(21, 5, 0)));
        parolechiavetradotte();
        printRouterServices() = {&queue, &queue, nullptr, nullptr};
        preBillServices().tableLabel = [](const QString& table, const QString&) { return "T" + table; };
        preBillServices().verifyBackupUnit = [this] { ++unitChecks; };
        preBillServices().warehouseName = [](qint16 id) { return id == 3 ? QString("SPA") : QString("Cantina"); };
        QDir().mkpath(site.path("BckP"));
        station().PathBackup = site.path("BckP");
        interfaceSettings().Rigo = {"Arrivederci e grazie", "", "Buon rientro", " ", "", ""};
        companyData().Indirizzo = "Via Roma, 1";
        billPrintArray().clear();
    }
    ~PreBillSite() {
        resetPrintRouterServices();
        resetStationState();
    }
    static void lines(const std::vector<std::tuple<QString, double, const char*>>& rows) {
        int i = 1;
        for (const auto& [text, quantity, price] : rows) billPrintArray().set(i++, text, quantity, platform::Currency::fromText(price));
    }
    QStringList file(const QString& name) const { return platform::readLines(site.path("BckP/" + name)); }
};

// A bill line as the pre-bill pads it: text left, amount right, 41 characters.
QString pad(const QString& text, const QString& amount) {
    return text + QString(41 - text.size() - amount.size(), ' ') + amount;
}

}  // namespace

// A table's pre-bill: header, lines (service line marked, course call left out, "Applicato
// Sconto" subtracted), discount and net total, closing phrases; copy, printer queue, booking.
TEST(PreBill, TableWithDiscount) {
    PreBillSite s;
    PreBillSite::lines({{"Pizza Margherita", 2, "6.5"},
                        {"Acqua", 1, "2"},
                        {"SERVIZIO al 10%", 1, "1.5"},
                        {"Segue Primi", 1, "0"},
                        {"Applicato Sconto", 1, "3"}});
    QString table = "12";
    ASSERT_TRUE(StampaPreconto(1000, table, 4, "Sala 1", "Gino", platform::Currency(5), 0));
    EXPECT_EQ(table, "T12");
    const QStringList expected = {
        " ",
        "|N|CPreconto - 17/12/26-21:05",
        "|C Sala: SALA 1",
        "|C|H  Tav. T12 Cop. 4",
        "|N ",
        "|C__________________",
        " ",
        "|L " + pad("2  Pizza Margherita", "13,00"),
        "|L " + pad("1  Acqua", "2,00"),
        "|L " + pad("-  SERVIZIO      ", "1,50"),
        "|L " + pad("1  Applicato Sconto", "3,00"),
        " ",
        "|L " + pad("Sconto", "5,00"),
        " ",
        "|C__________________",
        "|L|T" + pad("Totale: ", "8,50"),
        "|R",
        "|N ",
        "|L|SArrivederci e grazie",
        "|L|S",
        "|L|SBuon rientro",
        ".",
        "Fine",
    };
    EXPECT_EQ(s.file("Preconto1.txt"), expected);
    EXPECT_EQ(s.file("PreTav_T121.txt"), expected);
    ASSERT_EQ(s.queue.rows.size(), 1u);
    EXPECT_EQ(s.queue.rows[0].codicetarvo240, "PRE");
    EXPECT_EQ(s.queue.rows[0].NomeFile, station().PathBackup + "\\Preconto1.txt");
    EXPECT_EQ(s.unitChecks, 1);
    EXPECT_EQ(platform::ini::read(s.site.path("StFisc.ini"), "ST", "SpaziCentraturaSlip", "?"), "41");
    // The company's address keeps its commas for everybody else.
    EXPECT_EQ(companyData().Indirizzo, "Via Roma, 1");

    // The booking: a new row, then the same row marked again.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = 'T12' AND Sala = 'Sala 1' "
                             "AND PrecontoStampato = 1 AND Coperti = 4 AND Nominativo = '-'")
                  .toInt(),
              1);
    dbZorid.exec("UPDATE TabellaPrenotazioni SET PrecontoStampato = 0");
    table = "12";
    ASSERT_TRUE(StampaPreconto(1000, table, 4, "Sala 1", "Gino", 0, 0));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT PrecontoStampato FROM TabellaPrenotazioni").toInt(), 1);
    // Without a discount: two blank lines, the running total.
    const QStringList second = s.file("Preconto2.txt");
    const int total = second.indexOf("|L|T" + pad("Totale: ", "13,50"));
    ASSERT_GT(total, 3);
    EXPECT_EQ(second.mid(total - 3, 3), (QStringList{" ", " ", "|C__________________"}));
}

// Every line of a long bill is printed and totalled.
TEST(PreBill, LongBillHasNoLineLimit) {
    PreBillSite s;
    for (int i = 1; i <= 120; ++i) billPrintArray().set(i, "Caffe " + QString::number(i), 1, 1);
    QString table = "5";
    ASSERT_TRUE(StampaPreconto(1000, table, 2, "Sala", "", 0, 0));
    const QStringList out = s.file("Preconto1.txt");
    EXPECT_EQ(out.filter(QRegularExpression("^\\|L 1  Caffe \\d+ +1,00$")).size(), 120);
    EXPECT_TRUE(out.contains("|L|T" + pad("Totale: ", "120,00")));
}

// A description longer than the name column prints its first 25 characters beside the amount,
// nothing under it; the line still counts whole in the total.
TEST(PreBill, ALongDescriptionIsCutAtItsColumn) {
    PreBillSite s;
    PreBillSite::lines({{"Diavola + Doppia mozzarella + Olive", 1, "9.5"}, {"Tagliatellealfunghiporcinifreschi", 1, "11"}});
    QString table = "4";
    ASSERT_TRUE(StampaPreconto(1000, table, 2, "Sala", "", 0, 0));
    const QStringList out = s.file("Preconto1.txt");
    const qsizetype first = out.indexOf("|L " + pad("1  Diavola + Doppia mozzarel", "9,50"));
    ASSERT_GT(first, 0) << out.join("\n").toStdString();
    EXPECT_EQ(out.mid(first + 1, 2), (QStringList{"|L " + pad("1  Tagliatellealfunghiporcin", "11,00"), " "}));
    EXPECT_TRUE(out.filter("mozzarella + Olive").isEmpty());
    EXPECT_TRUE(out.contains("|L|T" + pad("Totale: ", "20,50")));
}

// Room and till pre-bills: paid and change only when the till hands them over; a SPA closing
// text; a line too long for the width is cut before its amount.
TEST(PreBill, RoomAndTill) {
    PreBillSite s;
    s.site.setIni("StFisc.ini", "ST", "SpaziCentraturaSlip", "30");
    platform::ini::write(s.site.rootPath("SetUp.ini"), "Frasi", "CentroSPA",
                         "Grazie per aver scelto il nostro centro benessere e a presto");
    PreBillSite::lines({{"Massaggio rilassante con oli essenziali", 1000, "99.99"}});
    QString guest = "Rossi";
    ASSERT_TRUE(StampaPreconto(2000, guest, 3, "104", "B77", 0, 0));
    QStringList room = s.file("Preconto1.txt");
    EXPECT_TRUE(room.contains("|C|H Rossi"));
    EXPECT_TRUE(room.contains("|C|H Stanza: 104"));
    EXPECT_EQ(room.filter("Totale Cliente").size(), 0);
    // 1000 x 99,99 = 99.990,00: the text is cut so the line keeps its width and its amount.
    const QString line = room.filter("Massaggio").value(0);
    EXPECT_EQ(line, "|L 1000  Massaggio rila 99.990,00");
    EXPECT_TRUE(line.endsWith(" 99.990,00"));
    const int spa = room.indexOf("|L|N ");
    ASSERT_GT(spa, 0);
    EXPECT_EQ(room.mid(spa + 1, 2),
              (QStringList{"|L|NGrazie per aver scelto il nostro centro be", "|L|Nnessere e a presto"}));
    EXPECT_TRUE(QFile::exists(s.site.path("BckP/PreRoom_104_Rossi1.txt")));

    billPrintArray().clear();
    PreBillSite::lines({{"Acqua", 2, "1"}});
    const TillPayment paid{"10", "8"};
    QString customer = "Bianchi/../x";
    ASSERT_TRUE(StampaPreconto(2000, customer, 1, "Cassa", "", 0, 0, &paid));
    const QStringList till = s.file("Preconto2.txt");
    EXPECT_TRUE(till.contains("|L|TTotale Cliente: 10,00"));
    EXPECT_TRUE(till.contains("|L|TResto: 8,00"));
    // Names never leave the backup folder through the copy's name.
    EXPECT_TRUE(QFile::exists(s.site.path("BckP/PreRoom_Cassa_Bianchi_.._x2.txt")));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 0);
}

// The bill list holds what each line charged: an aggregated line (three pizzas at 7,00, 7,00 and
// 8,00) or a line whose amount does not split into whole cents per piece prints that amount, and
// the pre-bill's total is the bill's.
TEST(PreBill, BillLinesPrintWhatTheyCharged) {
    PreBillSite s;
    ListModel conto;
    conto.Name = "lstConto";
    for (const QStringList& r : {QStringList{"Pizze", "3", "22,00"}, QStringList{"Vino", "2", "1,25"}}) {
        ListItem& item = conto.add(r[0]);
        item.setSubItems(1, r[1]);
        item.setSubItems(2, r[2]);
        setSaleLineOf(item, figuresOfShownLine(r[1], QString(), r[2], QString(), QString()));
    }
    PreparaVettorePerStampa(conto, 0, QString(), platform::Currency());
    QString table = "4";
    ASSERT_TRUE(StampaPreconto(1000, table, 2, "Sala 1", "", platform::Currency(), 0));
    const QStringList printed = s.file("Preconto1.txt");
    EXPECT_TRUE(printed.contains("|L " + pad("3  Pizze", "22,00"))) << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.contains("|L " + pad("2  Vino", "1,25"))) << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.contains("|L|T" + pad("Totale: ", "23,25"))) << printed.join("\n").toStdString();
}

// This station's backup unit is missing: it warns, prints on c: and leaves the site's setting.
TEST(PreBill, MissingBackupUnitFallsBackOnThisStationOnly) {
    PreBillSite s;
    station().PathBackup = "z:\\Vexano\\BckP";
    station().UnitaBackup = "z:";
    PreBillSite::lines({{"Acqua", 1, "2"}});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    QString table = "3";
    ASSERT_TRUE(StampaPreconto(1000, table, 1, "Sala", "", 0, 0));
    EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Attenzione!"));
    EXPECT_EQ(station().PathBackup, "c:\\Vexano\\BckP");
    EXPECT_EQ(platform::readLines("c:\\Vexano\\BckP\\PreTav_T31.txt").last(), "Fine");
    EXPECT_EQ(platform::ini::read(s.site.rootPath("StFisc.ini"), "Postazione", "UnitaRemovibile", "?"), "?");
    EXPECT_EQ(s.queue.rows.size(), 1u);
}

// A copy that cannot be replaced is logged; the pre-bill itself is still printed and the table
// marked.
TEST(PreBill, ACopyThatCannotBeReplacedStillPrints) {
    PreBillSite s;
    PreBillSite::lines({{"Acqua", 1, "2"}});
    QDir().mkpath(s.site.path("BckP/PreTav_T121.txt/held"));  // the copy's name taken by a folder
    QString table = "12";
    EXPECT_TRUE(StampaPreconto(1000, table, 4, "Sala 1", "Gino", 0, 0));
    EXPECT_EQ(s.file("Preconto1.txt").last(), "Fine");
    EXPECT_EQ(s.queue.rows.size(), 1u);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE PrecontoStampato = 1").toInt(), 1);
}

// A pre-bill the printer queue did not take is reported, and the table is not marked as having
// its pre-bill.
TEST(PreBill, NotReachingThePrinterIsReportedAndMarksNothing) {
    PreBillSite s;
    PreBillSite::lines({{"Acqua", 1, "2"}});
    struct LostShare : Queue {
        void addRow(Target, const QueueRow&) override { throw AppError(3146, "ODBC call failed"); }
    } lost;
    printRouterServices() = {&lost, &lost, nullptr, nullptr};
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    QString table = "12";
    EXPECT_FALSE(StampaPreconto(1000, table, 4, "Sala 1", "Gino", 0, 0));
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Preconto non stampato. Verificare la stampante e riprovare.");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 0);
}

// The heading switch of the settings window reaches the pre-bill on every station: ticked, the
// pre-bill is headed "Preconto"; cleared, it has no heading.
TEST(PreBill, TheSettingsWindowsHeadingSwitchReachesThePreBill) {
    for (bool master : {true, false}) {
        SCOPED_TRACE(master ? "master station" : "room station");
        PreBillSite s(master);
        PreBillSite::lines({{"Acqua", 1, "2"}});
        auto* w = dynamic_cast<FrmSetUp*>(formByName("FrmSetUp"));
        ASSERT_NE(w, nullptr);
        QStringList headings;
        if (w->CkScrittaPreconto->isChecked()) w->CkScrittaPreconto->click();  // from clear: ticked, then clear
        for (int i = 0; i < 2; ++i) {
            w->CkScrittaPreconto->click();
            QString table = "12";
            ASSERT_TRUE(StampaPreconto(1000, table, 1, "Sala 1", "", 0, 0));
            headings << s.file(QString("Preconto%1.txt").arg(i + 1)).value(1);
        }
        EXPECT_EQ(headings.join(" / ").toStdString(), "|N|CPreconto - 17/12/26-21:05 / |N|C17/12/26-21:05");
        w->Unload();
    }
}
