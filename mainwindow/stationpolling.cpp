/*
 * Drives the station's background work from one repeating timer: a tick refreshes the table plan
 * or runs booking work by its place in a counted round, reacts to refresh and network notices, and
 * then lets a master or a client station look for files and requests addressed to it. Much of what
 * a tick calls goes through the replaceable functions of pollingServices, while the counters and
 * pending flags live in pollingState. The passes are cut into steps run by runStep, so a failing
 * step is logged and the next still runs.
 */
#include "mainwindow/stationpolling.h"
#include "core/forms/paintnow.h"

#include "cashdesk/takings/terminalexchange.h"
#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"
#include "core/startup/mainroutine.h"
#include "core/base/datetext.h"
#include "mainwindow/localprint.h"
#include "mainwindow/ordertables.h"
#include "platform/clock.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/orders/tableunlock.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSet>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");

PollingServices defaults() {
    PollingServices s;
    s.ChiudiDB = &ChiudiDB;
    s.reopenDatabases = [] {
        apridb();
        ApriDbPuntoCassa();
    };
    s.LeggiNotificaRefresh = &LeggiNotificaRefresh;
    s.reloadPlan = [] {
        if (TablePlanForm* p = loadedTablePlanForm()) p->CmdSetRefresh_Click();
    };
    s.planVisible = [] {
        TablePlanForm* p = loadedTablePlanForm();
        return p && p->isVisible();
    };
    s.tableBeingOpened = [] { return tablePlan().PresaComandaInCorso; };
    s.bookingWork = [] { mainWindow().runPollingWork(); };
    s.CheckCmdServer = &CheckCmdServer;
    s.CheckCmdClient = &CheckCmdClient;
    return s;
}

const bool registered = [] {
    registerStateReset([] {
        pollingState() = PollingState{};
        pollingServices() = defaults();
    });
    setTimerTarvo240Tick(&TimerTarvo240_Timer);
    mainWindow().resetPollingTicks = [] { pollingState().ContatoreTick = 0; };
    return true;
}();

QString programPath(const QString& relative) { return platform::localPath(station().programFolder + QLatin1Char('\\') + relative); }

// A message file that is no bill request goes to the message viewer, which shows and deletes it,
// so that it never holds the passes up. True when a bill request was taken (the pass ends).
bool handleMessageFile() {
    const QString folder = programPath(QStringLiteral("InterScambio"));
    const QString first = firstFileIn(folder, QStringLiteral("Messaggio*.Txt"));
    if (first.isEmpty()) return false;
    CheckMessage();
    // The file being gone after CheckMessage is what tells that it was taken as a bill request.
    if (!QFile::exists(first)) return true;
    // A viewer already on screen is left alone. A hidden one is unloaded and looked up again by
    // name, so that its loading code runs again and picks up the present file.
    if (Form* viewer = formByName(QStringLiteral("FrmVediMessaggio")); viewer && !viewer->isVisible()) {
        viewer->Unload();
        if (Form* fresh = formByName(QStringLiteral("FrmVediMessaggio"))) fresh->Show();
    }
    return false;
}

// The print files this round has tried and could not print: a file whose printer is down stays
// in the folder, and the next passes take the files after it; once every file was tried the
// round starts again from the first.
QSet<QString>& printFilesWaiting() {
    static QSet<QString> files;
    return files;
}
const bool waitingReset = registerStateReset([] { printFilesWaiting().clear(); });

// A copy another station is still writing carries a temporary name until it is put in place.
bool isCopyBeingWritten(const QString& name) {
    // Matches names ending in ".part" or in ".part-" and digits, such as "a.txt.part-12";
    // "a.part.txt" is an ordinary print file.
    static const QRegularExpression temporary(QStringLiteral("\\.part(-\\d+)?$"), QRegularExpression::CaseInsensitiveOption);
    return temporary.match(name).hasMatch();
}

// With files a and b both failing, the first call gives a, the second b, and the third finds both
// in the set, empties it and gives a again. The caller adds the names that failed.
QString nextPrintFile() {
    QStringList files;
    for (const char* folder : {"InterScambioStampe", "InterScambioStoricoStampe"}) {
        QDir dir(programPath(QString::fromLatin1(folder)));
        for (const QString& f : dir.entryList({QStringLiteral("*")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (!isCopyBeingWritten(f)) files << dir.filePath(f);
    }
    if (files.isEmpty()) {
        printFilesWaiting().clear();
        return {};
    }
    for (const QString& f : files)
        if (!printFilesWaiting().contains(f)) return f;
    printFilesWaiting().clear();
    return files.first();
}

// The shut-down request of InterScambio\Spegni.Ok: taken and acted on; true when it was there.
// The waits around its deletion block the window.
bool shutDownRequested() {
    const QString request = programPath(QStringLiteral("InterScambio\\Spegni.Ok"));
    if (!QFile::exists(request)) return false;
    platform::sleepBlocking(200);
    // The request must be gone before the shutdown starts, or it would be found again. When it
    // cannot be deleted, the throw keeps SpegniComputer from running, the caller's step logs it
    // and a later pass tries again.
    if (!QFile::remove(request)) throw AppError(75, QStringLiteral("Path/File access error: ") + request);
    platform::sleepBlocking(200);
    SpegniComputer();
    return true;
}

// The table of the next unlock file becomes the last one released; its button on the plan is
// enabled on every pass from then on.
void releaseUnlockedTable() {
    const qint32 unlocked = GestioneFineSbloccoTavolo();
    qint16& last = mainWindow().UltimoTavoloSbloccato;
    if (unlocked > 0 && unlocked <= 32767) last = static_cast<qint16>(unlocked);
    if (last <= 0) return;
    if (TablePlanForm* p = loadedTablePlanForm())
        if (QPushButton* b = p->Command1.find(last)) b->setEnabled(true);
}

}  // namespace

PollingState& pollingState() {
    static PollingState s;
    return s;
}

PollingServices& pollingServices() {
    static PollingServices s = defaults();
    return s;
}

QString firstFileIn(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    // Name order is text order, so Messaggio10.Txt comes before Messaggio2.Txt.
    QStringList files = dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files.isEmpty() ? QString() : dir.filePath(files.first());
}

void TimerTarvo240_Timer() {
    PollingState& s = pollingState();
    PollingServices& svc = pollingServices();
    const StationState& st = station();
    const QString label = QStringLiteral("Timer Tarvo:");
    const auto step = [&](const std::function<void()>& f) { runStep(kMain, label, f); };
    // The timer stands still during the pass and starts again on the last line, so a step that
    // opens a message box or waits cannot have a second pass begin inside it. An early return
    // added in between would end the polling.
    TimerTarvo240().stop();
    step([] { paintNow(); });
    NumeroErrore = 0;
    ++s.ContatoreTick;
    if (s.ContatoreTick % 2 == 0) step([] { clearTranslatedWindowName(); });
    const qint32 t = s.ContatoreTick;
    step([&] {
        // The first matching branch wins, so their order matters. Booking work falls on 18, 36,
        // 54, 72, 90 and 108; the plan reload on the tens up to 110 except 40 and 90, since 90 is
        // also a multiple of 18. Tick 120 does nothing here and 121 sets the counter to 0, so a
        // full round has 121 ticks.
        if (t == 1) {
            if (st.isLight && !s.DbChiusiLeggera) {
                s.DbChiusiLeggera = true;
                svc.ChiudiDB();
            }
        } else if (t % 18 == 0) {
            if (st.bookingPart) svc.bookingWork();
        } else if (t % 10 == 0 && t <= 110 && t != 40) {
            if (!st.isLight && st.restaurantPart) svc.reloadPlan();
        } else if (t == 40) {
            // A refresh that cannot be done now, because a table is being opened or the plan is
            // hidden, stays pending and gets its next chance at tick 40 of the next round.
            if (st.restaurantPart && s.RefreshInAttesa && !svc.tableBeingOpened() && svc.planVisible()) {
                s.RefreshInAttesa = false;
                if (!st.isLight) {
                    platform::appendLine(refreshNoticePath(), st.name + QStringLiteral("=Vero"));
                }
                svc.reloadPlan();
            }
        } else if (t > 120) {
            s.ContatoreTick = 0;
        }
    });
    if (!st.isLight) {
        step([&] {
            const QString notice = svc.LeggiNotificaRefresh();
            if (notice == QLatin1String("Refresh")) {
                // Only the first notice restarts the round, which puts tick 40 forty passes ahead.
                // Were each repeated notice to reset the counter, tick 40 would not be reached
                // while notices kept coming.
                if (!s.RefreshInAttesa) s.ContatoreTick = 0;
                s.RefreshInAttesa = true;
            } else if (notice == QLatin1String("Network error")) {
                // ErroreRete makes this act on the change only: the databases are closed once at
                // the first error and reopened at the first "No" after it.
                if (!s.ErroreRete) {
                    s.ErroreRete = true;
                    svc.ChiudiDB();
                }
            } else if (notice == QLatin1String("No") && s.ErroreRete) {
                s.ErroreRete = false;
                svc.reopenDatabases();
            }
        });
        step([&] { st.isMaster ? svc.CheckCmdServer() : svc.CheckCmdClient(); });
    }
    TimerTarvo240().start();
}

void CheckCmdServer() {
    const auto step = [](const std::function<void()>& f) { runStep(kMain, QStringLiteral("CheckCmdServer"), f); };
    PollingState& s = pollingState();
    const int interval = std::max(1, TimerTarvo240().interval() > 0 ? TimerTarvo240().interval() : stationSettings().IntervalloTimerTarvo240);
    // With an interval of 500 ms the limit is 6: six calls work, the seventh sets the counter to 0
    // and returns, then six work again.
    const int limit = 3000 / interval;
    if (limit > s.ContatorePassiServer) {
        ++s.ContatorePassiServer;
    } else {
        s.ContatorePassiServer = 0;
        return;
    }
    bool ended = false;
    step([&] { ended = handleMessageFile(); });
    if (ended) return;
    step([] {
        if (!stationSettings().OrdineSpostato) return;
        ScriviIni(station().programFolder + QStringLiteral("\\STFisc.ini"), QStringLiteral("Ordine"), QStringLiteral("Spostato"),
                  QStringLiteral("Falso"));
        // Lowered after the write, so a write that throws leaves it raised and the next working
        // pass tries again.
        stationSettings().OrdineSpostato = false;
    });
    step([] {
        if (!ControllaRichiesteContoMaster()) return;
        if (TablePlanForm* p = loadedTablePlanForm()) p->frNuovaRichiestaConto->setVisible(true);
    });
}

// Takes at most one message file and one print file per call. A bill request ends the call before
// printing, and a shutdown request ends it before the unlock file is read.
void CheckCmdClient() {
    const auto step = [](const std::function<void()>& f) { runStep(kMain, QStringLiteral("CheckCmdClient"), f); };
    bool ended = false;
    step([&] { ended = handleMessageFile(); });
    if (ended) return;
    step([] {
        const QString file = nextPrintFile();
        if (file.isEmpty()) return;
        Pausa(20);
        qint16 port = 0;
        if (!stampafile(file, port)) printFilesWaiting().insert(file);
    });
    bool shutDown = false;
    step([&] { shutDown = shutDownRequested(); });
    if (shutDown) return;
    step([] { releaseUnlockedTable(); });
}

void ExTmrAggiornaSale() {
    const auto step = [](const std::function<void()>& f) { runStep(kMain, QStringLiteral("ExtmrAggiornaSala"), f); };
    if (tablePlan().SpostaTavoliAttivo) return;
    bool shutDown = false;
    step([&] { shutDown = shutDownRequested(); });
    if (shutDown) return;
    step([] {
        // Several tables in one unlock file when the plan joins tables.
        if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("VERO")) SbloccaTavoloJap();
        else releaseUnlockedTable();
    });
}

bool ControlloComandoPalmare() {
    try {
        const QString file = firstFileIn(programPath(QStringLiteral("InterScambio")), QStringLiteral("Comando*.Txt"));
        if (file.isEmpty()) return false;
        const QStringList items = freeFormatValues(platform::readText(file));
        const QString command = items.isEmpty() ? QString() : items.last();
        // The device names the table after the command's "|" ("**//AnnullaTavolo:|12").
        const QString cancel = QStringLiteral("**//AnnullaTavolo:|");
        if (command.startsWith(cancel)) AnnullaOrdiniTavolo(command.mid(cancel.size()).trimmed(), 7);
        if (!QFile::remove(file)) throw AppError(75, QStringLiteral("Path/File access error: ") + file);
        return true;
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, kMain, QStringLiteral("ControlloComandoPalm") + QString::number(e.number));
        return false;
    }
}

void CheckRxPalmare() {}

void VerificaCambioTurno() {
    try {
        // The shift is stored as its keyword, whatever the interface language.
        const QString shift = mealShiftOf(platform::now().toString(QStringLiteral("hh:mm")));
        const QString file = station().programFolder + QStringLiteral("\\StFisc.ini");
        // The default "?" makes a missing entry count as a change, so it gets written; an
        // unchanged shift leaves the file untouched.
        if (LeggiIni(file, QStringLiteral("Turno"), QStringLiteral("Attuale"), QStringLiteral("?")) != shift)
            ScriviIni(file, QStringLiteral("Turno"), QStringLiteral("Attuale"), shift);
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("Verifica cambio turno"));
    }
}

bool ControllaRichiesteContoMaster() {
    bool taken = false;
    try {
        QStringList tables;
        {
            platform::UnitOfWork uow(DbTarvo);
            QSqlQuery q = uow.query(QStringLiteral("SELECT NumeroTavolo FROM TavoliAttivi WHERE Conto <> 0 AND (Inviato = 0 OR Inviato IS NULL) "
                                                   "ORDER BY rowid"));
            while (q.next()) tables << q.value(0).toString();
            // Same condition as the select and in the same unit, so the rows marked are the ones
            // just read; with a different condition a request could be marked without being
            // handled.
            uow.exec(QStringLiteral("UPDATE TavoliAttivi SET Inviato = 1 WHERE Conto <> 0 AND (Inviato = 0 OR Inviato IS NULL)"));
            uow.commit();
        }
        // The requests are taken before any warning, so a warning never holds them open.
        for (const QString& table : tables) {
            taken = true;
            const bool open = dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?"), {table}).toInt() > 0;
            if (!open) NewMsgBox(QStringLiteral("Attenzione. E' Pervenuta una richiesta di conto senza num. ordine."), 0);
        }
        // Runs also when nothing new was found, so the count held for the plan is read anew on
        // each successful call.
        refreshPendingRequests();
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("Controlla req. conto:") + QString::number(currentError().number));
    }
    return taken;
}

void refreshPendingRequests() { tablePlan().NumeroRichiesteConto = RichiesteDiContodaslave(); }
