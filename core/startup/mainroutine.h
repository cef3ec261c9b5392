#pragma once
// The start-up main routine: opens the databases, loads the long-lived windows hidden, builds the
// keyword and in-memory tables, runs the master's start-up checks, starts the outside programs,
// shows the first window of the working mode, logs the operator in and starts the main window's
// timers. Windows of areas not built yet stand in as placeholders under their names.
//
// The areas' routines that Main and CaricaInRam run are reached through startupHooks(); an empty
// hook is a step skipped. Each area registers its steps when the program loads:
//
//   namespace { const bool registered = registerStartupStep(&StartupHooks::Caricamsgsegue, &Caricamsgsegue); }
//
// Tests replace single hooks and put the registered ones back with resetStartupHooks().
#include <QString>
#include <QStringList>
#include <functional>

class Form;
class QTimer;

struct StartupHooks {
    using Step = std::function<void()>;
    // Main, in the order it runs them (the Controlli*, ProdottiZoridInStock and CaricaListaGiochi on
    // the master only; CaricaListaGiochi loads the game and the scale lists in one pass)
    Step Caricamsgsegue, ControlliUtente, ControlliProdotti_CHIAVE, ControlliDiBase, ProdottiZoridInStock,
        ControlliRistorante, CaricaColori, LeggiUltimaStanza, CaricaListaGiochi,
        LeggiImpostazioniRegCassa,
        // Work that a station stopped half-way left for the next start (master, after the fiscal settings).
        ResumeInterruptedWork,
        // The functions menu of a warehouse station, before the working windows.
        MostraMenuFunzioni;
    // Reads begun on other threads as soon as the databases are open, for CaricaInRam's steps to take.
    Step ReadAhead;
    // The stock window's opening search begun on another thread, for its first search to take.
    Step ReadAheadStock;
    // CaricaInRam
    Step CaricaListini, CaricaRepartRAM, CaricaClientiRAM, CaricaFornitoriRAM, CaricacentriStampanti,
        CaricaMagazzinoRAM, CaricaStanzeRAM;
    // Number of departments of the in-memory department table (its upper bound).
    std::function<int()> repartiRam;
};
StartupHooks& startupHooks();
// Registers an area's step (also as the one resetStartupHooks puts back); returns true so that it
// can initialise a static.
bool registerStartupStep(StartupHooks::Step StartupHooks::*hook, StartupHooks::Step step);
bool registerStartupCount(std::function<int()> StartupHooks::*hook, std::function<int()> count);
// The registered steps only (tests).
void resetStartupHooks();

// The windows Main loads, by their names.
namespace startwin {
inline const QString Principale = QStringLiteral("frmPrincipale");
inline const QString PianoTavoli = QStringLiteral("frmnewstanza");
inline const QString PianoTavoli800 = QStringLiteral("frmNewStanza800x600");
inline const QString Cassa = QStringLiteral("PrincipaleCassa");
inline const QString Prenotazioni = QStringLiteral("mdiPrincipale");
inline const QString Splash = QStringLiteral("frmSplash");
}  // namespace startwin

void Main();
void CaricaInRam();
void ScriviPathPc();

// The printers of this PC in the order the system lists them (a test may install its own list).
void setPrinterNames(std::function<QStringList()> names);

// A video capture window is connected (set by the webcam windows).
extern bool CatturaVideoAttiva;

// The first working window Main showed; null when the working mode showed none.
Form* firstWorkingWindow();
// Why Main stopped before its end (a database the user chose not to go without); empty otherwise.
QString mainStopReason();
// The working modes (SetUp.ini [UsoProgramma] ModalitaLavoro) that have a first window.
bool isKnownWorkingMode(const QString& mode);
// Whether the start shows the tree of functions beside the main menu: working mode "MAGAZZINO" and
// SetUp.ini [MoveMenu] Visibile (default "Vero") "VERO", both in any case.
bool functionsMenuAtStart();
// Its inner width and height, in twips: the main menu of the 800x600 screen leaves that width, and
// its frame, free beside its keys.
constexpr int kFunctionsTreeWidth = 2535;
constexpr int kFunctionsTreeHeight = 8280;

// The main window's timers: the polling timer and the caption timer (40 ms), program-wide
// services that Main starts last. Their work is installed by the areas that own it; the caption
// timer's default tick animates the icons of the visible main windows.
QTimer& TimerTarvo240();
QTimer& TimerImg();
void setTimerTarvo240Tick(std::function<void()> tick);
// Further work: mainWindow().addPollingWork (core/forms/mainservices.h), run by the installed tick
// (every 18 ticks, with the booking part), or at each tick while none is installed.
void TimerImg_Timer();

// Shows the station's state on the placeholders that stand in for windows not built yet.
void refreshPlaceholders();

// Stops the timers and forgets what Main set (tests, restart).
void resetMainRoutine();
