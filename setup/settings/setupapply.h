#pragma once
// Apply of the set-up window: the values of its controls become live values of the station and
// are written to the INI files for the next start. Each key has one home, the file its start-up
// reader reads (setupKeys()), so what Apply writes is what the next start reads.
#include "core/base/settingrules.h"

#include "platform/apperror.h"

#include <QString>
#include <functional>
#include <QList>

// One key the set-up window writes: where it lives, its default and how its readers test it.
struct SetupKey {
    const char* name;  // the key's name in the window's code (the INI key unless told apart)
    settings::File file;
    const char* section;
    const char* key;
    const char* def = "";                       // the value when the key is missing
    settings::Kind test = settings::Kind::Text;  // OnIfVero, OffIfFalso, ExactlyVero for switches
};
const QList<SetupKey>& setupKeys();
const SetupKey& setupKey(const char* name);  // AppError 5 for an unknown name
QString readSetupKey(const char* name);      // the key's default when missing
QString readSetupKey(const char* name, const QString& def);
bool readSetupSwitch(const char* name);      // by the key's test
void writeSetupKey(const char* name, const QString& value);

// The station profile and cash-desk values that Apply stores.
struct ApplyValues {
    QString printDelay;        // TxtRitardoStampa
    QString lineFeeds;         // TxtNumLineFeed
    QString speed, parity, dataBits, stopBits, flow;  // the service printers' line
    QString clearingWait;      // TxtTempoCancellazione
    qint16 orderClosing = 0;   // the live order-closing mode (OpChiudiOrdine sets it at its click)
    int ordering = 0;          // optOrdine: 0 by name, 1 by price, -1 neither
    bool master = true;        // OptMaster
    QString dataFolder;        // txtSelected
    QString receiptLimit;      // TxtLimiteScontrino
    bool percentDiscount = false;  // OptTastoSconto(0)
    bool layout1024 = true;    // OptGrafica(0)
    bool graphics = true;      // CkGrafica
    bool sizesAndColours = false;  // CheckTaglieColori
    bool belowMinimum = true;      // CheckSottoScorta
    bool beepDepartment = false;   // ckBeepReparto
    bool beepError = false;        // ckBeepErrore
    QString productsPerPage;       // CmbPortatePagina
    bool compactProducts = false;  // OpzVisProdotti(0)
    bool cardUnload = false;       // CheckDecurtaSchedaCliente
};

// Steps 2 to 14 of Apply (the fiscal frame and the counter resets are the window's): the texts
// that must be numbers are corrected in values, then the live values are set and the keys written.
// A row of the settings writer that cannot be stored is handed to rowFailed (its setting's name
// and the error) and the writer goes on with the next row; without one it is logged.
using SetupRowFailed = std::function<void(const char* name, const AppError& error)>;
void applySetup(ApplyValues& values, const SetupRowFailed& rowFailed = {});

// The data folder of a slave station as Apply set it (empty until then).
QString& liveDataFolder();

// The service printers' line as the window shows it: read from the site StFisc.ini, "n" shown as "none".
struct ServiceLine {
    QString speed, dataBits, parity, stopBits, flow;
};
ServiceLine loadServiceLine();
