#pragma once
// The main window's polling tick (TimerTarvo240) and the station passes it runs: the master's
// server pass (bill requests of the order terminals, the moved-order flag) and the other
// stations' client pass (messages, print files for the local printer, the shut-down request,
// table unlock files). Installed as the polling timer's tick at load.
#include <QString>
#include <functional>

struct PollingState {
    qint32 ContatoreTick = 0;
    bool RefreshInAttesa = false;
    bool DbChiusiLeggera = false;
    bool ErroreRete = false;
    qint16 ContatorePassiServer = 0;
};
PollingState& pollingState();

// What the tick reaches outside itself; the real routines by default. Tests record.
struct PollingServices {
    std::function<void()> ChiudiDB;
    std::function<void()> reopenDatabases;          // apridb, then ApriDbPuntoCassa
    std::function<QString()> LeggiNotificaRefresh;
    std::function<void()> reloadPlan;               // CmdSetRefresh_Click of the station's plan
    std::function<bool()> planVisible;
    std::function<bool()> tableBeingOpened;         // TavoloInApertura
    std::function<void()> bookingWork;              // the booking part's tick work (every 18 ticks)
    std::function<void()> CheckCmdServer;
    std::function<void()> CheckCmdClient;
};
PollingServices& pollingServices();

// One tick of the polling timer.
void TimerTarvo240_Timer();

// The master's pass: works on 3000 / interval passes, rests on the next.
void CheckCmdServer();
// The other stations' pass: one print file per pass.
void CheckCmdClient();

// The older client pass of the table plan: nothing in the table-moving mode; otherwise the
// shut-down request, else the unlock files (several tables a file with the multiple-tables switch).
void ExTmrAggiornaSale();
// The first InterScambio\Comando*.Txt of a hand-held device: its last item "**//AnnullaTavolo:|"
// followed by the table cancels that table's orders (no tickets); "**|StampaCorrispettivi:|" does
// nothing. The file is deleted. False when there was none, or on a failure (logged).
bool ControlloComandoPalmare();
// Nothing to receive from the hand-held devices here.
void CheckRxPalmare();
// Records the meal shift of the current time in the station's StFisc.ini [Turno] Attuale (its
// keyword) when the one recorded differs.
void VerificaCambioTurno();

// Takes the order terminals' new bill requests once each (Inviato committed before any warning)
// and counts the pending requests again; true when one was taken.
bool ControllaRichiesteContoMaster();

// The pending bill requests counted again (NumeroRichiesteConto of the plan).
void refreshPendingRequests();

// The first file of a folder (local path) matching pattern, by name ignoring case; empty when none.
QString firstFileIn(const QString& folder, const QString& pattern = QStringLiteral("*"));
