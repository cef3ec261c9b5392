#include "core/base/filefolders.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/startup/mainroutine.h"
#include "core/forms/mainservices.h"
#include "mainwindow/frmprincipale.h"
#include "mainwindow/localprint.h"
#include "mainwindow/stationpolling.h"
#include "core/base/inifiles.h"
#include "core/settings/zoridini.h"
#include "core/base/errorlog.h"
#include "platform/apperror.h"
#include "core/base/messages.h"
#include "mastersite.h"
#include "modalscript.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A station whose tick work is recorded by tick number.
struct Ticks : MasterSite {
    QStringList done;
    QString notice = "No";
    bool visible = true, opening = false;
    Ticks() {
        PollingServices& s = pollingServices();
        const auto rec = [this](const char* what) { return [this, what] { done << QString("%1:%2").arg(what).arg(pollingState().ContatoreTick); }; };
        s.ChiudiDB = rec("close");
        s.reopenDatabases = rec("reopen");
        s.reloadPlan = rec("reload");
        s.bookingWork = rec("booking");
        s.CheckCmdServer = [] {};
        s.CheckCmdClient = [] {};
        s.LeggiNotificaRefresh = [this] { return notice; };
        s.planVisible = [this] { return visible; };
        s.tableBeingOpened = [this] { return opening; };
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) TimerTarvo240_Timer();
        TimerTarvo240().stop();
    }
};

template <size_t N>
QByteArray bytes(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

QStringList only(const QStringList& all, const QString& what) {
    QStringList out;
    for (const QString& s : all)
        if (s.startsWith(what + ':')) out << s.mid(what.size() + 1);
    return out;
}

}  // namespace

TEST(StationPolling, TickTable) {
    Ticks site;
    site.ticks(121);
    EXPECT_EQ(only(site.done, "reload"), QStringList({"10", "20", "30", "50", "60", "70", "80", "100", "110"}));
    EXPECT_EQ(only(site.done, "booking"), QStringList({"18", "36", "54", "72", "90", "108"}));
    EXPECT_TRUE(only(site.done, "close").isEmpty());
    EXPECT_EQ(pollingState().ContatoreTick, 0);  // 121 goes back to 0
    site.ticks(1);
    EXPECT_EQ(pollingState().ContatoreTick, 1);
}

// Each tick starts with the shared last-error number back at 0.
TEST(StationPolling, EachTickClearsTheLastErrorNumber) {
    Ticks site;
    NumeroErrore = 3022;
    site.ticks(1);
    EXPECT_EQ(NumeroErrore, 0);
}

TEST(StationPolling, LightStationClosesOnceAndKeepsBooking) {
    Ticks site;
    station().isLight = true;
    site.notice = "Network error";
    site.ticks(121 + 20);
    EXPECT_EQ(only(site.done, "close"), QStringList({"1"}));
    EXPECT_TRUE(only(site.done, "reload").isEmpty());
    EXPECT_EQ(only(site.done, "booking").size(), 7);  // 18..108, then 18 again
    EXPECT_TRUE(only(site.done, "reopen").isEmpty());
}

TEST(StationPolling, RefreshResetAtSeventyFiveAndAcknowledgedByName) {
    Ticks site;
    station().name = "SALA1";
    site.ticks(74);
    site.notice = "Refresh";
    site.done.clear();
    site.ticks(1);  // tick 75 sees the notice: the counter starts again
    EXPECT_EQ(pollingState().ContatoreTick, 0);
    site.visible = false;
    site.ticks(40);  // hidden plan: the acknowledgement waits
    EXPECT_EQ(only(site.done, "reload"), QStringList({"10", "20", "30"}));
    EXPECT_FALSE(QFile::exists(platform::localPath(refreshNoticePath())));
    site.visible = true;
    site.notice = "No";  // still pending here: the station's own line is what ends it
    site.ticks(121);  // through the next tick 40
    EXPECT_TRUE(only(site.done, "reload").contains("40"));
    EXPECT_EQ(QString::fromLatin1(site.readFile("InterScambio/Refresh.txt")), "SALA1=Vero\r\n");
    EXPECT_FALSE(pollingState().RefreshInAttesa);
}

TEST(StationPolling, NetworkErrorClosesAndReopensOnce) {
    Ticks site;
    site.notice = "Network error";
    site.ticks(3);
    site.notice = "No";
    site.ticks(3);
    EXPECT_EQ(only(site.done, "close"), QStringList({"1"}));
    EXPECT_EQ(only(site.done, "reopen"), QStringList({"4"}));
}

TEST(StationPolling, ServerRestsOnEleventhPass) {
    MasterSite site;
    TimerTarvo240().setInterval(300);
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, Conto, Inviato) VALUES ('5', 1, 'Sala', 1, 0)");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (1, '5', 'Sala')");
    QList<bool> worked;
    for (int i = 0; i < 11; ++i) {
        const qint16 before = pollingState().ContatorePassiServer;
        CheckCmdServer();
        worked << (pollingState().ContatorePassiServer > before);
    }
    EXPECT_EQ(worked.count(true), 10);
    EXPECT_FALSE(worked.last());
    EXPECT_EQ(DbTarvo.scalar("SELECT Inviato FROM TavoliAttivi").toInt(), 1);
    TimerTarvo240().stop();
}

TEST(StationPolling, BillRequestTakenOnceAndWarningAfterCommit) {
    MasterSite site;
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, Conto, Inviato) VALUES ('5', 1, 'Sala', 1, 0)");
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, NumeroOrdine, Sala, Conto, Inviato) VALUES ('6', 2, 'Sala', 1, 0)");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (1, '5', 'Sala')");
    ModalScript script;
    int takenWhenAsked = -1;
    script.expect("FrmNewMsgBox").then([&](Form&) {
        takenWhenAsked = DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi WHERE Inviato <> 0").toInt();
    }).click("CmdOk");  // table 6 has no open order
    EXPECT_TRUE(ControllaRichiesteContoMaster());
    EXPECT_EQ(takenWhenAsked, 2);
    EXPECT_FALSE(ControllaRichiesteContoMaster());
    EXPECT_EQ(script.pending(), 0);
}

namespace {

// A room station whose local port is recorded.
struct Client : MasterSite {
    QByteArray sent;
    QList<qint16> opened;
    bool openOk = true;
    Client() {
        station().isMaster = false;
        LocalPortServices& p = localPortServices();
        p.open = [this](qint16 port) {
            opened << port;
            return openOk;
        };
        p.write = [this](const QByteArray& b) {
            sent += b;
            return true;
        };
        p.close = [] {};
        for (const char* d : {"InterScambio", "InterScambioStampe", "InterScambioStoricoStampe", "SbloccoTavoli"})
            QDir().mkpath(path(d));
    }
    static TablePlanForm& planWithTables7And12() {
        for (int n : {7, 12})
            dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, CodTavolo, label, Left, Top, Lunghezza, altezza) "
                         "VALUES (?, 'Sala 1', ?, 'T', 100, 100, 900, 900)",
                         {n, QString::number(n)});
        return tablePlanForm();
    }
};

}  // namespace

TEST(StationPolling, ClientPrintsOneFilePerPassAndOtherMessagesDoNotBlock) {
    Client site;
    site.writeFile("InterScambioStampe/b_3.txt", "|CDue\r\nFine\r\n");
    site.writeFile("InterScambioStampe/A_2.txt", "Uno\r\nFine\r\n");
    site.writeFile("InterScambio/Messaggio1.Txt", "MESSAGGIO\r\n\r\nCiao\r\n");
    CheckCmdClient();
    EXPECT_EQ(site.opened, QList<qint16>({2}));  // A_2 first: names ignore case
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/A_2.txt")));
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Messaggio1.Txt")));  // shown by the viewer
    CheckCmdClient();
    EXPECT_EQ(site.opened, QList<qint16>({2, 3}));
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
}

// A bill request is taken on the next pass and ends it: the print waits for the pass after; the
// master's first working pass puts the moved-order flag back.
TEST(StationPolling, ABillRequestEndsThePassAndTheMovedOrderFlagIsPutBack) {
    Client site;
    site.writeFile("InterScambioStampe/A_2.txt", "Uno\r\nFine\r\n");
    site.writeFile("InterScambio/Messaggio1.Txt", "TavDaPag;12;Veranda\r\n");
    const size_t before = restaurantState().TavoliDaPagare.size();
    CheckCmdClient();
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Messaggio1.Txt")));
    ASSERT_EQ(restaurantState().TavoliDaPagare.size(), before + 1);
    const auto& request = restaurantState().TavoliDaPagare.back();
    EXPECT_EQ(std::tuple(request.tavolo, request.sala, request.stato), std::tuple(qint16(12), QString("Veranda"), qint16(1)));
    EXPECT_TRUE(site.opened.isEmpty());
    CheckCmdClient();
    EXPECT_EQ(site.opened, QList<qint16>({2}));

    station().isMaster = true;
    site.setIni("STFisc.ini", "Ordine", "Spostato", "VERO");
    stationSettings().OrdineSpostato = true;
    pollingState().ContatorePassiServer = 0;
    CheckCmdServer();
    EXPECT_FALSE(stationSettings().OrdineSpostato);
    EXPECT_EQ(LeggiIni(station().programFolder + "\\STFisc.ini", "Ordine", "Spostato", "?"), "Falso");
}

// An unlock file dropped by another station enables its table's button on the plan, and the pass
// keeps enabling the last table released while no other file comes.
TEST(StationPolling, ClientReleasesTheTableOfAnUnlockFile) {
    Client site;
    TablePlanForm& plan = site.planWithTables7And12();
    ASSERT_TRUE(plan.Command1.exists(12));
    plan.Command1.at(7)->setEnabled(false);
    plan.Command1.at(12)->setEnabled(false);
    mainWindow().UltimoTavoloSbloccato = 0;
    site.writeFile("SbloccoTavoli/12.Ok", "");
    CheckCmdClient();
    EXPECT_FALSE(QFile::exists(site.path("SbloccoTavoli/12.Ok")));
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 12);
    EXPECT_TRUE(plan.Command1.at(12)->isEnabled());
    EXPECT_FALSE(plan.Command1.at(7)->isEnabled());
    plan.Command1.at(12)->setEnabled(false);
    site.writeFile("SbloccoTavoli/0.Ok", "");  // no table: the last one stays released
    CheckCmdClient();
    EXPECT_TRUE(QDir(site.path("SbloccoTavoli")).isEmpty());
    EXPECT_TRUE(plan.Command1.at(12)->isEnabled());
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 12);
}

// A print file whose name carries no port can never be printed: it is dropped (logged), so that
// the files after it in the folder still come out.
TEST(StationPolling, AFileWithoutAPortDoesNotHoldBackTheNextOnes) {
    Client site;
    site.writeFile("InterScambioStampe/Aperitivo.txt", "Uno\r\nFine\r\n");
    site.writeFile("InterScambioStampe/b_3.txt", "Due\r\nFine\r\n");
    CheckCmdClient();
    EXPECT_TRUE(site.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/Aperitivo.txt")));
    EXPECT_FALSE(site.logLines().filter("stampafile, ma di porta").isEmpty());
    CheckCmdClient();
    EXPECT_EQ(site.opened, QList<qint16>({3}));
    EXPECT_TRUE(site.sent.startsWith("Due\r\n"));
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
}

// A printer whose port is down holds back no other print: its file stays and is tried again
// after the files behind it, and the user is told once which printer failed.
TEST(StationPolling, APrinterDownHoldsBackNoOtherPrintAndTheUserIsToldWhichOne) {
    Client site;
    LocalPortServices& p = localPortServices();
    p.open = [&site](qint16 port) {
        site.opened << port;
        return port != 2 || site.openOk;
    };
    site.openOk = false;  // the kitchen printer on COM2 is down
    site.writeFile("InterScambioStampe/A_2.txt", "Cucina\r\nFine\r\n");
    site.writeFile("InterScambioStampe/b_3.txt", "Bar\r\nFine\r\n");
    ModalScript script;
    script.expectPlain(vb::OK);
    CheckCmdClient();  // COM2 does not answer: its ticket waits, the user is told
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].texts.values().join(" ").contains("COM2")) << script.shown()[0].texts.values().join(" ").toStdString();
    EXPECT_TRUE(QFile::exists(site.path("InterScambioStampe/A_2.txt")));
    CheckCmdClient();  // the bar's ticket comes out all the same
    EXPECT_EQ(site.opened, QList<qint16>({2, 3}));
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/b_3.txt")));
    EXPECT_TRUE(site.sent.startsWith("Bar\r\n"));
    site.writeFile("InterScambioStampe/c_3.txt", "Caffe\r\nFine\r\n");
    CheckCmdClient();  // a new ticket for COM3 does not wait behind COM2's either
    EXPECT_EQ(site.opened, QList<qint16>({2, 3, 3}));
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/c_3.txt")));
    CheckCmdClient();  // COM2 tried again; the user was already told
    EXPECT_EQ(site.opened, QList<qint16>({2, 3, 3, 2}));
    EXPECT_EQ(script.shown().size(), 1);
    site.openOk = true;
    site.sent.clear();
    CheckCmdClient();  // back: the kitchen ticket comes out, once
    EXPECT_TRUE(site.sent.startsWith("Cucina\r\n"));
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
    EXPECT_EQ(script.pending(), 0);
}

// A copy another station is still writing stands in the folder under its temporary name: it is
// no print file yet, so it is neither printed in part nor deleted; the finished copy prints.
TEST(StationPolling, ACopyStillBeingWrittenIsLeftAlone) {
    Client site;
    site.writeFile("InterScambioStampe/Stampa5_2.txt.part-4711", "Cucina\r\n");
    CheckCmdClient();
    EXPECT_TRUE(site.opened.isEmpty());
    EXPECT_TRUE(QFile::exists(site.path("InterScambioStampe/Stampa5_2.txt.part-4711")));
    ASSERT_TRUE(QFile::rename(site.path("InterScambioStampe/Stampa5_2.txt.part-4711"), site.path("InterScambioStampe/Stampa5_2.txt")));
    site.writeFile("InterScambioStampe/Stampa5_2.txt", "Cucina\r\nFine\r\n");
    CheckCmdClient();
    EXPECT_EQ(site.opened, QList<qint16>({2}));
    EXPECT_TRUE(site.sent.startsWith("Cucina\r\n"));
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
}

// A printer that stays down is logged once, when it fails, not at every pass that tries its
// ticket again; failing again after it printed is logged again.
TEST(StationPolling, APrinterThatStaysDownIsLoggedOnce) {
    Client site;
    site.openOk = false;
    site.writeFile("InterScambioStampe/A_2.txt", "Cucina\r\nFine\r\n");
    ModalScript script;
    script.expectPlain(vb::OK);
    for (int i = 0; i < 5; ++i) CheckCmdClient();
    EXPECT_EQ(site.opened.size(), 5);
    EXPECT_EQ(site.logLines().filter("stampafile, ma di porta").size(), 1);
    site.openOk = true;
    CheckCmdClient();
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
    site.openOk = false;
    site.writeFile("InterScambioStampe/B_2.txt", "Bar\r\nFine\r\n");
    script.expectPlain(vb::OK);
    CheckCmdClient();
    EXPECT_EQ(site.logLines().filter("stampafile, ma di porta").size(), 2);
    EXPECT_EQ(script.pending(), 0);
}

// An error closing the port is the port closer's own: logged under its argument's name, nothing
// shown; the next closing step runs and the file is still deleted.
TEST(LocalPrint, AClosingErrorIsLoggedAndTheNextClosingStepRuns) {
    Client site;
    localPortServices().close = [] { throw AppError(8018, "Port already closed"); };
    site.writeFile("InterScambioStampe/k_2.txt", "Uno\r\nFine\r\n");
    ModalScript script;
    qint16 port = 0;
    EXPECT_TRUE(stampafile(site.path("InterScambioStampe/k_2.txt"), port));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(site.logLines().filter("PortToClose").isEmpty());
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/k_2.txt")));
}

// The shut-down file from outside: with the station's consent the plan goes, the power-off command
// starts and the main window runs its closing steps (active, it ends the program); without it,
// nothing but the file goes.
TEST(StationPolling, ShutDownFileIsOptIn) {
    for (bool allowed : {false, true}) {
        Client site;
        int ended = 0;
        setEndProgramHook([&](int) { ++ended; });
        form<frmPrincipale>();
        ASSERT_NE(formByName(startwin::PianoTavoli), nullptr);
        site.setIni("StFisc.ini", "Postazione", "SpegniPC", allowed ? "Vero" : "Falso");
        site.setIni("StFisc.ini", "Postazione", "ComandoSpegniPC", "touch " + site.path("off"));
        site.writeFile("InterScambio/Spegni.Ok", "");
        // The waits around the deletion block the window: no window event is handled meanwhile.
        struct WaitClock : platform::ManualClock {
            QList<bool> pumped;
            void wait(int ms, bool pumpEvents) override {
                pumped << pumpEvents;
                ManualClock::wait(ms, pumpEvents);
            }
        } waits;
        {
            platform::ScopedClock scoped(waits);
            CheckCmdClient();
        }
        EXPECT_GE(waits.pumped.size(), 2) << allowed;
        EXPECT_EQ(waits.pumped.mid(0, 2), QList<bool>({false, false})) << allowed;
        EXPECT_FALSE(QFile::exists(site.path("InterScambio/Spegni.Ok"))) << allowed;
        EXPECT_EQ(formregistry::find(startwin::PianoTavoli) == nullptr, allowed);
        EXPECT_EQ(dbZorid.isOpen(), !allowed);
        EXPECT_EQ(ended, allowed ? 1 : 0);
        QElapsedTimer t;
        t.start();
        while (allowed && !QFile::exists(site.path("off")) && t.elapsed() < 5000) QThread::msleep(10);
        EXPECT_EQ(QFile::exists(site.path("off")), allowed);
        setEndProgramHook({});
    }
}

// The older client pass: nothing while tables are being moved; otherwise one unlock file a pass,
// the several tables of a file through the joined-tables release when the switch is on.
TEST(StationPolling, OlderClientPassUnlocksOutsideTheMovingMode) {
    Client site;
    TablePlanForm& plan = site.planWithTables7And12();
    plan.Command1.at(7)->setEnabled(false);
    mainWindow().UltimoTavoloSbloccato = 0;
    site.writeFile("SbloccoTavoli/7.Ok", "");
    tablePlan().SpostaTavoliAttivo = true;
    ExTmrAggiornaSale();
    EXPECT_TRUE(QFile::exists(site.path("SbloccoTavoli/7.Ok")));
    tablePlan().SpostaTavoliAttivo = false;
    ExTmrAggiornaSale();
    EXPECT_FALSE(QFile::exists(site.path("SbloccoTavoli/7.Ok")));
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 7);
    EXPECT_TRUE(plan.Command1.at(7)->isEnabled());
    restaurantSettings().selezioneMultiTavolo = "vero";
    site.writeFile("SbloccoTavoli/7;12.Ok", "");
    ExTmrAggiornaSale();
    EXPECT_TRUE(QDir(site.path("SbloccoTavoli")).isEmpty());
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 7);  // the joined-tables release keeps no last table
    site.writeFile("InterScambio/Spegni.Ok", "");
    site.writeFile("SbloccoTavoli/12.Ok", "");
    ExTmrAggiornaSale();  // the shut-down request ends the pass
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Spegni.Ok")));
    EXPECT_TRUE(QFile::exists(site.path("SbloccoTavoli/12.Ok")));
}

// A hand-held device's command file: only its last item counts, and the file goes once read.
TEST(StationPolling, HandHeldCommandFiles) {
    Client site;
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (31, '4', 'Veranda', 2)");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati) VALUES (31, 'P1', 1)");
    EXPECT_FALSE(ControlloComandoPalmare());
    ModalScript none;
    site.writeFile("InterScambio/Comando1.Txt", "\"**//AnnullaTavolo:|4\"\r\n**|StampaCorrispettivi:|\r\n");
    EXPECT_TRUE(ControlloComandoPalmare());
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Comando1.Txt")));
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaTavoloCamerieri"), QStringList({"1"}));
    site.writeFile("InterScambio/Comando2.Txt", "**|StampaCorrispettivi:|\r\n\"**//AnnullaTavolo:|4\"\r\n");
    EXPECT_TRUE(ControlloComandoPalmare());
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Comando2.Txt")));
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaTavoloCamerieri"), QStringList({"0"}));
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM TabellaOrdiniCucina"), QStringList({"0"}));
    EXPECT_FALSE(ControlloComandoPalmare());
    CheckRxPalmare();
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

// The meal shift of the time is recorded as its keyword, in the station's own file, also on an
// English station.
TEST(StationPolling, ShiftChangeRecordedByKeyword) {
    Client site;
    const QString file = station().programFolder + "\\StFisc.ini";
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(12, 30)));
    site.useEnglish({{"Pranzo", "Lunch"}, {"Cena", "Dinner"}});
    VerificaCambioTurno();
    EXPECT_EQ(LeggiIni(file, "Turno", "Attuale", "?"), "Pranzo");
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(20, 0)));
    VerificaCambioTurno();
    EXPECT_EQ(LeggiIni(file, "Turno", "Attuale", "?"), "Cena");
}

TEST(LocalPrint, FiltroTagStampaBytes) {
    const struct {
        QString line;
        QByteArray bytes;
    } cases[] = {
        {"|B|CTOTALE", bytes("\x1b\x21\x08\x1b\x61\x01TOTALE\r\n")},
        {"Tav.|R12", bytes("Tav.\x1b\x61\x02" "12\r\n")},
        {"|LSala", bytes("\x1b\x61\x00Sala\r\n")},
        {"abc|Sdef", "def\r\n"},
        {"abc|", "\r\n"},
        {"x|Hy", bytes("\x1b\x21\x08x\x1b\x21\x10y\r\n")},
        {"x|Dy", bytes("\x1b\x21\x08x\x1b\x21\x10y\r\n")},
        {"|Ntesto, 1,50", bytes("\x1b\x40testo, 1,50\r\n")},
        {"|btesto", "testo\r\n"},
        {QString::fromUtf8("|CCaffè 1,20 €"), bytes("\x1b\x61\x01" "Caff\xe8 1,20 \x80\r\n")},  // one byte a character, code page 1252
    };
    for (const auto& c : cases) {
        QString line = c.line;
        EXPECT_EQ(FiltroTagStampa(line), c.bytes) << c.line.toStdString();
    }
}

TEST(LocalPrint, PortFromTheFileNameOnly) {
    EXPECT_EQ(portFromPrintFileName("C:\\a_b.c\\InterScambioStampe\\x_3.txt"), 3);
    EXPECT_EQ(portFromPrintFileName("/tmp/a_b.c/x_12.txt"), 12);
    EXPECT_EQ(portFromPrintFileName("C:\\p\\x_y_3.txt"), 0);
    EXPECT_EQ(portFromPrintFileName("C:\\p\\x.3_.txt"), 0);
}

TEST(LocalPrint, EndOfPrintCapAndFailureKeepsTheFile) {
    Client site;
    QByteArray many;
    for (int i = 0; i < 305; ++i) many += "r\r\n";
    site.writeFile("InterScambioStampe/m_1.txt", many + "Fine\r\n");
    qint16 port = 0;
    EXPECT_TRUE(stampafile(site.path("InterScambioStampe/m_1.txt"), port));
    EXPECT_EQ(site.sent.count("r\r\n"), 300);
    EXPECT_TRUE(site.sent.endsWith(QByteArray("\n\n\n\n\n\x1d\x56\x42\x01", 9)));

    site.sent.clear();
    site.writeFile("InterScambioStampe/f_1.txt", "Fine\r\n");
    port = 0;
    EXPECT_TRUE(stampafile(site.path("InterScambioStampe/f_1.txt"), port));
    EXPECT_EQ(site.sent, QByteArray("\n\n\n\n\n\x1d\x56\x42\x01", 9));

    // "Fine" in other letters is a text line; a file that ends without "Fine" is not fed and cut,
    // and goes all the same.
    site.sent.clear();
    site.writeFile("InterScambioStampe/e_1.txt", "Uno\r\nFINE\r\n");
    port = 0;
    EXPECT_TRUE(stampafile(site.path("InterScambioStampe/e_1.txt"), port));
    EXPECT_EQ(site.sent, QByteArray("Uno\r\nFINE\r\n"));
    EXPECT_FALSE(QFile::exists(site.path("InterScambioStampe/e_1.txt")));

    site.openOk = false;
    site.writeFile("InterScambioStampe/k_2.txt", "Uno\r\nFine\r\n");
    port = 0;
    ModalScript script;
    script.expectPlain(vb::OK);  // the printer on COM2 does not answer
    EXPECT_FALSE(stampafile(site.path("InterScambioStampe/k_2.txt"), port));
    EXPECT_TRUE(QFile::exists(site.path("InterScambioStampe/k_2.txt")));
    EXPECT_EQ(port, 2);
}

TEST(DatabaseClose, ChiudiDBTwice) {
    MasterSite site;
    ChiudiDB();
    EXPECT_FALSE(dbZorid.isOpen());
    EXPECT_FALSE(DbTarvo.isOpen());
    EXPECT_FALSE(DbBar.isOpen());
    EXPECT_TRUE(dbStorico.isOpen());  // the history is not among them
    ChiudiDB();
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
    EXPECT_TRUE(apridb());
}
