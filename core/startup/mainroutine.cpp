/*
 * Brings a station from closed files to its first working window. Main migrates and opens the
 * databases, and can stop there; after that it runs a fixed chain of steps, each in its own error
 * guard, so that one failing area does not keep the station from starting. The work of the areas
 * comes in through a table of hooks, filled while the program loads and kept in two copies so that
 * replaced hooks can be put back. Window loading, memory tables, login and timers share the
 * station state and one private MainState. The order matters: later steps read what earlier ones
 * loaded, and the timers start near the end.
 */
#include "core/startup/mainroutine.h"

#include "core/base/translationpieces.h"
#include "core/forms/mainservices.h"

#include "core/startup/captions.h"
#include "core/startup/operatorlogin.h"
#include "core/settings/companydata.h"
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/forms/formregistry.h"
#include "core/forms/showform.h"
#include "core/forms/touchstyle.h"
#include "core/forms/twips.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/startup/modulepasswords.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "core/startup/startup.h"
#include "core/startup/terminallaunch.h"
#include "core/base/translation.h"
#include "core/startup/translationfile.h"
#include "core/settings/workfolders.h"
#include "core/settings/zoridini.h"

#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QTimer>

bool CatturaVideoAttiva = false;

namespace {

// Lives as long as the program. resetMainRoutine clears the first window and the stop reason but
// leaves the printer source and the polling tick installed.
struct MainState {
    // A QPointer turns null by itself when the window is destroyed, so firstWorkingWindow cannot
    // return a dangling pointer.
    QPointer<Form> first;
    QString stopReason;
    std::function<QStringList()> printers;
    std::function<void()> pollTick;
};

// Built on the first call, so a setter may be used even before main begins.
MainState& ms() {
    static MainState s;
    return s;
}

// One step of Main: a failure is logged with the start-up step counter as it stands then.
void mainStep(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        // The step counter is read here, after the failure, so the log shows how far the failing
        // step had got. Nothing is thrown on: the caller goes to its next step.
        const AppError e = currentError();
        TracciaErrore(e, "sub main", "Main err trace: " + QString::number(PassoErrore));
    }
}

// The restaurant files must open before anything works on them: a missing or broken file is told
// by name and asks Abort (end the program) / Retry / Ignore (go on with its handles closed).
// False after Abort.
bool openRestaurantDatabases() {
    // Each Retry runs the whole opening again and reads the failure afresh, so a second broken
    // file is told by its own name.
    while (!apridb()) {
        const DatabaseOpenFailure& f = apridbFailure();
        const int answer =
            MsgBox(translatePiece(QStringLiteral("Errore in apertura data base!  (")) + f.file +
                       translatePiece(")  Cambiare il percorso di rete o contattare assistenza. Err.Desc.:") +
                       f.error.description,
                   vb::AbortRetryIgnore, station().programTitle);
        if (answer == vb::Abort) {
            // The reason is kept before the end is requested, because mainStopReason is how a
            // caller learns why Main returned early.
            ms().stopReason = "Cannot open the database " + f.file + ": " + f.error.description;
            endProgram(1);
            return false;
        }
        // Ignore leaves the loop and counts as opened: the start goes on, and later steps that
        // touch the closed handles fail one by one in their own guards.
        if (answer != vb::Retry) break;
    }
    return true;
}

// The site's files are brought to the program's schema before anything opens them. A file newer
// than the program, or a migration that failed (its step rolled back), ends the start with a
// message that names the file.
bool migrateDatabases() {
    const SiteMigrationFailure f = migrateSiteDatabases();
    // An empty file name is the sign of success; the other fields are read only after this test.
    if (f.file.isEmpty()) return true;
    TracciaErrore(f.error, "sub main", "Migrazione database");
    // Two cases, two texts: a newer schema asks the user to update the program and gives both
    // versions, while another failure shows the error's own description.
    const QString text =
        f.error.number == platform::kNewerSchema
            ? QStringLiteral("Il database %1 è stato aggiornato da una versione più recente del programma (versione %2, "
                             "questo programma arriva alla %3). Aggiornare il programma su questa postazione.")
                  .arg(f.file)
                  .arg(f.version)
                  .arg(siteSchemaVersion())
            : QStringLiteral("Aggiornamento del database %1 non riuscito: %2")
                  .arg(f.file, f.error.description);
    MsgBox(text, vb::Critical, station().programTitle);
    ms().stopReason = "Cannot bring the database " + f.file + " to this program: " + f.error.description;
    endProgram(1);
    return false;
}

// Calling an empty std::function would throw, and the log would then fill with errors for areas
// that registered nothing.
void run(const StartupHooks::Step& hook) {
    if (hook) hook();
}

Form* load(const QString& name) { return &requiredForm(name); }

// Both the loading and the showing of the table plan take the name from here, so they always mean
// the same one of the two layouts.
QString tablePlanName() { return station().layout1024 ? startwin::PianoTavoli : startwin::PianoTavoli800; }

// Looks the window up without loading it, so hiding a window that was never loaded does not create
// it.
void setVisibleIfLoaded(const QString& name, bool visible) {
    if (Form* f = formregistry::find(name)) {
        if (visible) f->Show();
        else f->Hide();
    }
}

// Labels the main window's load handler and captions expect on the placeholder main window.
void completeMainPlaceholder(Form& f) {
    for (const char* name : {"LblNomeZorid", "LblTitolo"}) {
        // Labels already there are kept, because decorate runs again on each refresh and would
        // otherwise stack new ones.
        if (f.control(name)) continue;
        auto* l = new QLabel(&f);
        l->setObjectName(name);
    }
    // The rows sit below the state text, which ends at 240 + 2600 = 2840 twips: the first starts
    // at 3000, the second at 3480 and ends at 3840, inside the 4200 of the window.
    setTwipsGeometry(f.control("LblNomeZorid"), 240, 3000, 8000, 360);
    setTwipsGeometry(f.control("LblTitolo"), 240, 3480, 8000, 360);
}

QString placeholderText(const Form& f) {
    const StationState& st = station();
    QString role = st.isMaster ? "master" : "non master";
    if (st.isLight) role += ", light";
    // All seven values go into one arg call, so a station name or path that contains a percent
    // sign and a digit is not taken for a further place to fill.
    return QStringLiteral("%1\n\nModalità: %2\nPostazione: %3 (%4)\nOperatore: %5 %6\nDatabase: %7")
        .arg(f.objectName(), st.workingMode, st.name, role, station().CodiceOperatore,
             station().NomeOperatore, st.databaseRoot);
}

// Real windows pass through untouched, so callers may hand over a window without knowing whether
// its area is built. Calling it again rewrites the text with the current state.
void decorate(Form* f) {
    if (!qobject_cast<PlaceholderForm*>(f)) return;
    auto* l = f->controlAs<QLabel>("lblPlaceholder");
    if (!l) return;
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->setText(placeholderText(*f));
    setTwipsGeometry(l, 240, 240, 8000, 2600);
    if (f->objectName() == startwin::Principale) completeMainPlaceholder(*f);
    setClientTwips(f, 8500, 4200);
}

QStringList printerNames() {
    // An installed list wins over the system's; installing an empty function brings the system's
    // list back.
    if (ms().printers) return ms().printers();
    return QPrinterInfo::availablePrinterNames();
}

}  // namespace

namespace {
// The copy that resetStartupHooks restores. It is written by the two register functions and by
// nothing else here, so a test that assigns to startupHooks() cannot spoil it.
StartupHooks& registeredHooks() {
    static StartupHooks h;
    return h;
}
}  // namespace

// The table in use. A function-local static exists from its first use, so areas can register from
// their own static initialisers in whatever order these run.
StartupHooks& startupHooks() {
    static StartupHooks h;
    return h;
}

bool registerStartupStep(StartupHooks::Step StartupHooks::*hook, StartupHooks::Step step) {
    // Copied first and moved second: the other order would store an emptied function as the
    // registered one. A second registration of the same hook replaces the first.
    registeredHooks().*hook = step;
    startupHooks().*hook = std::move(step);
    return true;
}

bool registerStartupCount(std::function<int()> StartupHooks::*hook, std::function<int()> count) {
    registeredHooks().*hook = count;
    startupHooks().*hook = std::move(count);
    return true;
}

void resetStartupHooks() { startupHooks() = registeredHooks(); }

void setPrinterNames(std::function<QStringList()> names) { ms().printers = std::move(names); }

Form* firstWorkingWindow() { return ms().first.data(); }

QString mainStopReason() { return ms().stopReason; }

// The comparison is exact, as in Main: "cassa" is not known, "CASSA" is.
bool isKnownWorkingMode(const QString& mode) {
    for (const char* known : {"ZORID", "CASSA", "ZORID_CASSA", "MAGAZZINO", "BOOKING"})
        if (mode == QLatin1String(known)) return true;
    return false;
}

bool functionsMenuAtStart() {
    // The mode is tested first, so the ini file is not read on other stations.
    if (station().workingMode.toUpper() != QLatin1String("MAGAZZINO")) return false;
    return LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("MoveMenu"), QStringLiteral("Visibile"),
                    QStringLiteral("Vero"))
               .toUpper() == QLatin1String("VERO");
}

QTimer& TimerTarvo240() {
    // Created on first use and never deleted, so no static destructor has to tear down a timer
    // after the application object is gone. It has no interval yet: Main sets one before starting
    // it.
    static QTimer* t = [] {
        auto* timer = new QTimer;
        // The tick is looked up at every timeout, so one installed or removed while the timer runs
        // counts from the next timeout.
        QObject::connect(timer, &QTimer::timeout, [] {
            // The installed tick runs the polling work on its own schedule.
            if (ms().pollTick) ms().pollTick();
            else mainWindow().runPollingWork();
        });
        return timer;
    }();
    return *t;
}

QTimer& TimerImg() {
    static QTimer* t = [] {
        auto* timer = new QTimer;
        // With 45 icon steps, a full turn takes 45 x 40 ms = 1.8 seconds.
        timer->setInterval(40);
        QObject::connect(timer, &QTimer::timeout, [] { TimerImg_Timer(); });
        return timer;
    }();
    return *t;
}

void setTimerTarvo240Tick(std::function<void()> tick) { ms().pollTick = std::move(tick); }

void TimerImg_Timer() {
    // The index stays within 1 to 45: after 45 the sum is 46, which goes back to 1. It moves once
    // per tick, before the windows are drawn, so they all show the same icon.
    IndiceIcona = static_cast<qint16>(IndiceIcona + 1);
    if (IndiceIcona > 45) IndiceIcona = 1;
    // A window that fails is logged and the next one still turns.
    const auto tick = [](const QString& name) {
        runStep(startwin::Principale, QStringLiteral("TimerImg_Timer"), [&] {
            // Hidden windows are skipped, and a window not loaded is not loaded for the sake of
            // its icon.
            Form* f = formregistry::find(name);
            if (f && f->isVisible()) FormCaptionSet(f, 0);
        });
    };
    const StationState& st = station();
    tick(startwin::Cassa);
    if (st.restaurantPart) tick(startwin::PianoTavoli);
    if (st.isMaster && st.bookingPart) tick(startwin::Prenotazioni);
    tick(startwin::Principale);
}

void refreshPlaceholders() {
    for (const QString& name : {startwin::Principale, startwin::PianoTavoli, startwin::PianoTavoli800,
                                startwin::Cassa, startwin::Prenotazioni})
        if (Form* f = formregistry::find(name)) decorate(f);
}

// The timers stop first, so no tick runs on the state being cleared.
void resetMainRoutine() {
    TimerTarvo240().stop();
    TimerImg().stop();
    MainState& s = ms();
    s.first = nullptr;
    s.stopReason.clear();
    CatturaVideoAttiva = false;
    IndiceIcona = 1;
}

void ScriviPathPc() {
    const StationState& st = station();
    QStringList printers;
    // If the printers cannot be listed, the list stays empty and no row is written.
    runStep("Global", "ScriviPathPc", [&] { printers = printerNames(); });
    for (const QString& device : printers) {
        // Each printer has its own guard, so one failed write does not cost the others their rows.
        runStep("Global", "ScriviPathPc", [&] {
            const QVariantList values{st.name, st.programFolder, st.isMaster, device, st.name};
            // A row belongs to a printer and a station together: the same printer name on two
            // stations gives two rows, and a second start updates the row instead of adding one.
            // Rows of printers since removed are left alone.
            const bool found = DbTarvo.scalar("SELECT COUNT(*) FROM DeviceList WHERE Device = ? AND Descrizione = ?",
                                              {device, st.name}).toInt() > 0;
            if (found)
                DbTarvo.exec("UPDATE DeviceList SET Descrizione = ?, Versione = ?, Status = ? "
                             "WHERE Device = ? AND Descrizione = ?", values);
            else
                DbTarvo.exec("INSERT INTO DeviceList (Device, Descrizione, Versione, Status) VALUES (?, ?, ?, ?)",
                             {device, st.name, st.programFolder, st.isMaster});
        });
    }
}

// Each load is guarded separately, so a table that fails leaves the ones after it to be loaded.
void CaricaInRam() {
    StartupHooks& h = startupHooks();
    const auto step = [](const std::function<void()>& f) { runStep("global", "carica in ram", f); };
    step([&] { run(h.CaricaListini); });
    step([&] { run(h.CaricaRepartRAM); });
    step([&] {
        // Must follow CaricaRepartRAM, whose table gives this bound; without the hook it is 0 and
        // nothing is deleted.
        const int reparti = h.repartiRam ? h.repartiRam() : 0;
        if (reparti > 40 && station().isMaster) {
            const QString prefix = Traduci("Reparto");
            // On the master, a bound of 41 or more removes the departments whose description
            // begins with the translated word. With "Reparto", seven characters are compared:
            // "Reparto 12" goes, "Bevande" stays.
            DbBar.exec("DELETE FROM Reparti WHERE substr(Descrizione, 1, ?) = ? COLLATE JET",
                       {static_cast<int>(prefix.size()), prefix});
        }
    });
    step([&] { run(h.CaricaClientiRAM); });
    step([&] { run(h.CaricaFornitoriRAM); });
    step([&] { run(h.CaricacentriStampanti); });
    step([&] { run(h.CaricaMagazzinoRAM); });
    step([&] { run(h.CaricaStanzeRAM); });
}

// The order of the calls is the contract here: before moving a step, look at what the ones around
// it fill and read.
void Main() {
    StartupHooks& h = startupHooks();
    StationState& st = station();
    MainState& s = ms();
    s.first = nullptr;
    // Taken once, so the master-only steps are all decided alike during this start.
    const bool master = st.isMaster;
    // The names must be known before the first load, which asks for a window by name.
    for (const QString& name : {startwin::Principale, startwin::PianoTavoli, startwin::PianoTavoli800,
                                startwin::Cassa, startwin::Prenotazioni})
        registerPlaceholderForm(name);

    // Goes false when the user or a failed migration ended the start. The return then leaves Main
    // before a window is loaded or a timer started.
    bool opened = true;
    mainStep([&] { opened = migrateDatabases(); });
    if (!opened) return;
    reachStartupStage(StartupStage::SchemaUpToDate);
    mainStep([&] { opened = openRestaurantDatabases(); });
    if (!opened) return;
    mainStep([] { ApriDbPuntoCassa(); });
    reachStartupStage(StartupStage::DatabasesOpened);
    releaseMigratedFiles();  // the opening shares their connections now
    // Placed as early as the open databases allow, to give these reads the most time before their
    // results are wanted.
    mainStep([&] { run(h.ReadAhead); });
    mainStep([&] { run(h.ReadAheadStock); });
    mainStep([] {
        Form* main = load(startwin::Principale);
        decorate(main);
        // A placeholder main window has no load handler of its own: fill its module lists here.
        if (qobject_cast<PlaceholderForm*>(main)) CaricaModiliPw();
    });
    // Comes before the captions and the keywords below, which are translated.
    mainStep([] { CaricaFileTraduzioni(); });
    mainStep([] { LeggiInformazioniUtente(); });
    mainStep([] { FormCaptionSet(load(startwin::Principale), 1); });
    mainStep([] { parolechiavetradotte(Traduci); });
    mainStep([&] { run(h.Caricamsgsegue); });
    mainStep([&] { run(h.ControlliUtente); });
    if (master) {
        mainStep([&] { run(h.ControlliProdotti_CHIAVE); });
        mainStep([] { cartelle_file(Traduci); });
        mainStep([&] { run(h.ControlliDiBase); });
        mainStep([&] { run(h.ProdottiZoridInStock); });
        mainStep([&] { run(h.ControlliRistorante); });
    }
    mainStep([] { ScriviPathPc(); });
    mainStep([] { CaricaInRam(); });
    if (master) mainStep([] { SavePath_CheckDB(); });
    mainStep([] { leggivariabilistfisc(); });
    mainStep([] { RicavaPcNome(); });
    mainStep([] { LeggiFileZorid(); });
    mainStep([&] { run(h.CaricaColori); });
    mainStep([&] { run(h.LeggiUltimaStanza); });
    // The plan and the till are loaded here but not shown; the working mode below decides which of
    // them appears.
    mainStep([] { decorate(load(tablePlanName())); });
    mainStep([] { decorate(load(startwin::Cassa)); });
    if (master) {
        mainStep([&] { run(h.CaricaListaGiochi); });
    }
    if (!st.isLight) mainStep([] { LanciaModuloComunicazione(); });
    reachStartupStage(StartupStage::TerminalStarted);
    mainStep([&] {
        // Without an installed reader, a station that is not the master is left with no fiscal
        // device model, while the master keeps the one it has.
        if (h.LeggiImpostazioniRegCassa) h.LeggiImpostazioniRegCassa();
        else if (!station().isMaster) fiscalDevice().Modello.clear();
    });
    if (master) mainStep([&] { run(h.ResumeInterruptedWork); });
    if (master) mainStep([] { decorate(load(startwin::Prenotazioni)); });
    CatturaVideoAttiva = false;
    mainStep([&] { run(h.MostraMenuFunzioni); });

    // An unknown mode changes no window and leaves the first working window null.
    mainStep([&] {
        const QString mode = st.workingMode;
        const QString plan = tablePlanName();
        if (mode == "ZORID") {
            setVisibleIfLoaded(startwin::Principale, false);
            setVisibleIfLoaded(startwin::Cassa, false);
            setVisibleIfLoaded(plan, true);
            s.first = formregistry::find(plan);
        } else if (mode == "CASSA") {
            setVisibleIfLoaded(startwin::Principale, false);
            setVisibleIfLoaded(startwin::Cassa, true);
            s.first = formregistry::find(startwin::Cassa);
        } else if (mode == "ZORID_CASSA") {
            setVisibleIfLoaded(startwin::Principale, false);
            setVisibleIfLoaded(startwin::Cassa, true);
            setVisibleIfLoaded(plan, false);
            s.first = formregistry::find(startwin::Cassa);
        } else if (mode == "MAGAZZINO") {
            setVisibleIfLoaded(startwin::Principale, true);
            setVisibleIfLoaded(startwin::Cassa, false);
            s.first = formregistry::find(startwin::Principale);
        } else if (mode == "BOOKING") {
            setVisibleIfLoaded(startwin::Principale, true);
            setVisibleIfLoaded(startwin::Cassa, false);
            setVisibleIfLoaded(plan, false);
            s.first = formregistry::find(startwin::Principale);
            // A modal window holds this step until it is closed, so on such a station the login
            // and the timers wait for it.
            if (!station().isMaster) load(startwin::Cassa)->Show(vbModal);
        }
    });

    mainStep([&] {
        // "VERO" in any case asks for a login. Otherwise the station works as operator 999, under
        // the translated administrator's name.
        const QString login = stationSettings().CassaConCodice;
        if (login.toUpper() == "VERO") {
            LoginOperatore();
        } else {
            station().CodiceOperatore = "999";
            station().NomeOperatore = Traduci("Amministratore");
        }
    });
    // Repeated after the login, because the texts written when the windows were loaded still show
    // the operator of that moment.
    mainStep([] { refreshPlaceholders(); });
    mainStep([] { setVisibleIfLoaded(startwin::Splash, false); });
    mainStep([&] {
        // The master polls every 300 ms, other stations every 500 ms. The timers start after the
        // login because a modal dialog runs its own event loop, in which ticks would already fire.
        stationSettings().IntervalloTimerTarvo240 = master ? 300 : 500;
        TimerTarvo240().setInterval(stationSettings().IntervalloTimerTarvo240);
        TimerTarvo240().start();
        TimerImg().start();
    });
    // once the first window is up: what the first window with a date picker would read
    mainStep([] { readStyleIconsAhead(); });
}
