// Several stations on one table: every addition stored once and ticketed once, whatever the
// order in which the confirmations meet.
#include "orderrowline.h"
#include "childprocess.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/stationlocks.h"
#include "kitchenorder.h"
#include "modalscript.h"
#include "platform/textfile.h"
#include "restaurant/kitchen/kitchenticket.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/tablelock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

const QStringList kDishes{"Carbonara", "Birra"};

// One more portion of the dish: on its row when the order has one, else on a new row.
void addOne(OrderWindowDouble& w, const QString& dish, const QString& code, const QString& price) {
    for (int i = 1; i <= w.rows.count(); ++i) {
        ListItem& row = w.rows.item(i);
        if (row.SubItems(col::Descrizione) != dish) continue;
        row.setSubItems(col::Qta, QString::number(row.SubItems(col::Qta).toInt() + 1));
        withShownLine(row);
        if (row.SubItems(col::Stato) == kRowNor) row.setSubItems(col::Stato, kRowMod);
        return;
    }
    w.add({{col::Qta, "1"}, {col::Descrizione, dish}, {col::PrezzoUnitario, price}, {col::CodPiatto, code}, {col::Stato, kRowNew}});
}

// The portions of each dish on the queued kitchen tickets.
std::map<QString, int> ticketedPortions() {
    static const QRegularExpression line(QStringLiteral("^(?:\\|L\\|H )?(\\d+) (Carbonara|Birra)$"));
    std::map<QString, int> portions;
    QSqlQuery q = DbTarvo.query("SELECT NomeFile FROM CodaComandi");
    while (q.next())
        for (const QString& l : platform::readLines(q.value(0).toString()))
            if (const auto m = line.match(l); m.hasMatch()) portions[m.captured(2)] += m.captured(1).toInt();
    return portions;
}

}  // namespace

// A waiter's station on the site at args[0] (tickets in args[1]): args[2] rounds of opening the
// table, adding one Carbonara and one Birra and confirming as the order window does (semaphore,
// the table's open order, the confirmation). Starts when args[3] exists.
ORDALIS_TEST_CHILD(addToSharedTable) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    station().PathStampe = args.value(1);
    apridb();
    parolechiavetradotte();
    KitchenTicketPrinter printer;
    OrderWindowDouble window;
    installKitchenDoubles(printer, window);
    while (!QFile::exists(args.value(3))) QThread::usleep(200);
    for (int round = 0; round < args.value(2).toInt(); ++round) {
        window.rows.clear();
        window.removed.clear();
        window.texts["txtOraInizio"] = "20:15";
        window.texts["txtData"] = "17/12/2026";
        if (const qint32 open = TrovaComanda("Sala1", "12", "0")) VisualizzaComandaMod(open, window, "frmPortateComanda");
        addOne(window, "Carbonara", "1", "8,50");
        addOne(window, "Birra", "2", "3,00");
        int waits = 0;
        if (!BloccaSemaforo(waits)) return 10;
        ModalScript script;
        script.expect("frmInfo");
        const OrderConfirmResult r = EffettuaScritturaDB("", window, TrovaComanda("Sala1", "12", "0"));
        SbloccaSemaforo();
        if (!r.saved) return 20;
        if (!r.printed) return 21;
    }
    return 0;
}

// From an empty table (first orders at once included): n stations x 3 rounds, each confirmation
// adding one portion of two dishes. Each dish ends on one line holding every portion, and the
// tickets ask the kitchen for each portion exactly once.
TEST(SharedTable, StationsAddingAtOnceKeepEveryAdditionAndTicketItOnce) {
    constexpr int kRounds = 3;
    for (const int stations : {2, 8}) {
        SCOPED_TRACE(stations);
        KitchenSite site;
        KitchenTicketPrinter printer;
        kitchenServices().writer = &printer;
        QDir().mkpath(site.path("Stampe"));
        station().PathStampe = site.path("Stampe");
        QFile(site.rootPath("DataBase/Semaforo.Ok")).open(QIODevice::WriteOnly);
        const QString go = site.path("go");
        std::vector<std::unique_ptr<QProcess>> children;
        for (int i = 0; i < stations; ++i)
            children.emplace_back(startTestChild("addToSharedTable", {site.root(), station().PathStampe, QString::number(kRounds), go}));
        QFile(go).open(QIODevice::WriteOnly);
        for (auto& child : children) {
            ASSERT_TRUE(child->waitForFinished(120000));
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
        }
        const int due = stations * kRounds;
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 1) << "one order for the table";
        for (const QString& dish : kDishes) {
            SCOPED_TRACE(dish.toStdString());
            const QString code = dish == "Carbonara" ? "1" : "2";
            EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {code}).toInt(), 1);
            EXPECT_EQ(dbZorid.scalar("SELECT SUM(numpiattiordinati) FROM TabellaOrdiniCucina WHERE CodPiatto = ?", {code}).toInt(), due);
            EXPECT_EQ(ticketedPortions()[dish], due);
        }
    }
}

// A line the window loaded that another station removed meanwhile: the change is refused with a
// message and nothing is written; a window that loaded the order sees its own change applied on
// top of another station's.
TEST(SharedTable, ChangesApplyToWhatIsStoredNow) {
    KitchenSite site;
    site.header(50);
    site.line(50, "10000", 2);
    OrderWindowDouble& w = site.window;
    VisualizzaComandaMod(50, w, "frmPortateComanda");
    ASSERT_EQ(w.rows.count(), 1);
    addOne(w, "Carbonara", "1", "8,50");  // 2 -> 3 in this window
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET numpiattiordinati = 5");  // another station: 2 -> 5
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(EffettuaScritturaDB("", w, 50).saved);
    }
    EXPECT_EQ(dbZorid.scalar("SELECT numpiattiordinati FROM TabellaOrdiniCucina").toInt(), 6);
    ASSERT_EQ(site.writer.batches.size(), 1u);
    EXPECT_EQ(site.writer.batches[0][0].Quantita - site.writer.batches[0][0].QuantitaPrecedente, 1);

    addOne(w, "Carbonara", "1", "8,50");
    dbZorid.exec("DELETE FROM TabellaOrdiniCucina");  // the line is gone underneath
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_FALSE(EffettuaScritturaDB("", w, 50).saved);
    EXPECT_TRUE(script.shown()[0].texts.value("LblTitolo").contains("modificata da un'altra postazione"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), 0);
    EXPECT_EQ(site.writer.batches.size(), 1u);
}

// A typed portion count the lines cannot hold is refused with a message, never stored as 0.
TEST(SharedTable, FractionsAndZeroPortionsAreRefused) {
    struct Case {
        const char* quantity;
        bool byWeight, saved;
    } cases[] = {{"0,5", false, false}, {"0", false, false}, {"2", false, true}, {"0,35", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        KitchenSite site;
        orderConfirmServices().nextOrderNumber = [] { return 31; };
        site.window.texts["txtOraInizio"] = "20:15";
        site.window.texts["txtData"] = "17/12/2026";
        site.window.add({{col::Qta, c.quantity}, {col::Descrizione, "Carbonara"}, {col::PrezzoUnitario, "8,50"},
                         {col::Peso, c.byWeight ? "1" : ""}, {col::Grammi, c.byWeight ? "350" : ""}, {col::CodPiatto, "1"},
                         {col::Stato, kRowNew}});
        ModalScript script;
        if (c.saved) script.expect("frmInfo");
        else script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_EQ(EffettuaScritturaDB("", site.window, 0).saved, c.saved);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), c.saved ? 1 : 0);
        if (!c.saved) EXPECT_TRUE(script.shown()[0].texts.value("LblTitolo").startsWith(QString::fromUtf8("Quantità non valida per Carbonara")));
    }
}

// The confirmation gives the semaphore back once its writes are done: the other stations do not
// wait through its notice.
TEST(SharedTable, TheSemaphoreIsFreeWhileTheNoticeShows) {
    KitchenSite site;
    site.header(50);
    site.line(50, "10000", 2);
    VisualizzaComandaMod(50, site.window, "frmPortateComanda");
    addOne(site.window, "Carbonara", "1", "8,50");
    int waits = 0;
    ASSERT_TRUE(BloccaSemaforo(waits));
    // The notice's 850 ms is the one long wait of the confirmation.
    int noticeWaits = 0, heldThrough = 0;
    site.clock().onWait = [&](int ms) {
        if (ms < 500) return;
        ++noticeWaits;
        if (QFile::exists(site.rootPath("DataBase/Semaforo.NOk"))) ++heldThrough;
    };
    ModalScript script;
    script.expect("frmInfo");
    ASSERT_TRUE(EffettuaScritturaDB("", site.window, 50).saved);
    site.clock().onWait = {};
    EXPECT_GE(noticeWaits, 1);
    EXPECT_EQ(heldThrough, 0);
    SbloccaSemaforo();  // the window's own release: nothing left to give back
    EXPECT_TRUE(QFile::exists(site.rootPath("DataBase/Semaforo.Ok")));
    EXPECT_FALSE(QFile::exists(site.rootPath("DataBase/Semaforo.NOk")));
}
