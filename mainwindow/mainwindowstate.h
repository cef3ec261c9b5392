#pragma once
// The start state the main window's loading sets for the whole program, and the services of
// other areas its handlers reach (windows by name, the module access check, the backup, the
// production-centre list). Tests replace single services; resetMainWindowServices() puts the
// defaults back.
#include <QString>
#include <functional>

struct MainWindowState {
    bool UscitaProgramma = false;        // end flag: true once the main window loaded or was activated
    bool FunzioneInCorso = false;        // a menu function is being started
    qint16 IndiceShape = 0;              // next group-frame element of the extended menu
    bool UsoCodiceCameriere = false;     // waiter codes at the order windows
    qint32 ContaTimerTarvo = 0;          // ticks of the polling timer
    qint32 ContaServer = 0;              // runs of the polling's server side
    qint32 PulsanteSalaClient = 0;       // room button kept by the polling's client side
    qint32 RichiesteContoPendenti = 0;   // pending bill requests
    QString ModalitaPrenotazione;        // booking entry mode: "NUOVO", "MODIFICA", "MODGEN", ""
    QString FormChiamanteVarianti;       // the window that opened the variants window
};
MainWindowState& mainState();

struct MainWindowServices {
    // Shows the window of that name (modal: vbModal) or hides it; the registry's window by default.
    std::function<void(const QString& name, int modal)> showWindow;
    std::function<void(const QString& name)> hideWindow;
    // The module access check; CheckPwModulo by default.
    std::function<bool(const QString& module)> checkModule;
    // The production centres and their ports rebuilt; skipped while empty.
    std::function<void()> statoCentriProduzione;
    // The backup to unit (by reference: a unit that cannot be reached becomes "c:"). While empty
    // the backup is not available and the click logs the failure.
    std::function<bool(bool soloFiscale, QString& unit)> copiaDiBackUp;  // true: every copy made
    // Closes the fiscal drivers' serial line (Cassa) when it is open; skipped while empty.
    std::function<void()> closeFiscalSerialLine;
    // Opens a document (a PDF manual) with the desktop's opener.
    std::function<void(const QString& localFile)> openDocument;
};
MainWindowServices& mainWindowServices();
void resetMainWindowServices();
