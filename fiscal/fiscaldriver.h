#pragma once
// The fiscal driver contract. Each device family is one FiscalDriver; the dispatcher
// (ComandoSuRegistratoreCassa) picks it by the station's device model and runs one operation.
//
// Every operation answers a FiscalResult. A failure is logged through TracciaErrore and leaves
// NumeroErrore (the program-wide error number) non-zero, so callers that test either see it.
// Operations the family has but that do nothing, and those it lacks, answer NotApplicable.
//
// One device guard covers every public entry (the dispatcher and the direct calls of the till
// and the main window): an operation started while another one waits inside a pause (the waits
// keep window events running) answers Failed with error 68 instead of interleaving its files.
#include "core/base/saleline.h"
#include "platform/apperror.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class FiscalResult { Ok, Failed, NotApplicable };

// Failed wins over Ok, Ok over NotApplicable.
FiscalResult combine(FiscalResult a, FiscalResult b);

namespace fiscalerr {
constexpr int DeviceBusy = 68;       // another fiscal operation is running
constexpr int DeviceError = 57;      // the device refused or did not take the command
constexpr int NoReceiptOpen = 5;     // a line or close with no receipt open
}  // namespace fiscalerr

// Inside a catch block: logs the exception with the labels and answers Failed; NumeroErrore is
// non-zero afterwards.
FiscalResult fiscalFailure(const QString& object, const QString& procedure);
FiscalResult fiscalFailure(const AppError& e, const QString& object, const QString& procedure);

enum class FiscalOp {
    Init,
    ApriScontrino,
    ESEGUIVENDITA,      // FiscalCall::line
    ChiudiScontrino,    // Orbeo: the amount paid in FiscalCall::amount
    ApplicaSconto,      // the discount in FiscalCall::amount
    StampaResto,        // the amount tendered in FiscalCall::amount
    ApriCassetto,       // M270: drawer code
    LetturaFiscale,     // kind in FiscalCall::kind
    ClearAutomatico,
    MessaggioDisplay,   // row 1, row 2
    ApriScontrinoNF,
    StampaRigaNF,       // line text, right-hand text
    ChiudiScontrinoNF,  // total text
    RistampaORBEO,
    Reset,              // Epson: the printer's reset, made by the dispatcher
    ApriRicevuta,
    StampaRigaRicevuta,  // FiscalCall::line
    ChiudiRicevuta,
    ApriFattura,
    StampaRigaFattura,   // FiscalCall::line
    ChiudiFattura,
};
QString fiscalOpName(FiscalOp op);

// A sold line as the device is given it: its figures as values, which each family only writes in
// its own number form. A figure is none only where a caller handed over a text that is no number.
struct FiscalLine {
    QString description;
    std::optional<Quantity> quantity;
    std::optional<platform::Currency> unitPrice;
    QString department;  // the device's department code
    bool operator==(const FiscalLine&) const = default;
};

struct FiscalCall {
    FiscalOp op = FiscalOp::Init;
    QStringList args;  // the words of the operation (display rows, a non-fiscal line, a drawer code)
    qint16 kind = 0;  // LetturaFiscale: 1 daily closure, 2 with the departments
    FiscalLine line{};  // a sold line
    std::optional<platform::Currency> amount{};  // a discount, the amount tendered, the amount paid
    QString arg(int i) const { return i < args.size() ? args[i] : QString(); }
};

enum class FiscalFamily {
    EpsonT90, Olivetti, Orbeo, OrbeoOcx, Custom, Edit, Ditron, WincorNixdorf, Micrelec,
    ItalRetail, Daisy, Rch, M270, Me204, Piccolino,
};
constexpr int kFiscalFamilies = 15;
// The model word as the set-up window writes it ("EPSON-T90", "ITAL_RETAIL", ...).
QString modelWord(FiscalFamily f);
QList<FiscalFamily> allFiscalFamilies();
// Whether the station's model names the family as its driver is chosen: exactly as written, the
// Piccolino in any case (the set-up window writes "PICCOLINO", a station file may hold "Piccolino").
bool modelNamesFamily(const QString& model, FiscalFamily f);

class FiscalDriver {
public:
    virtual ~FiscalDriver() = default;

    // The guarded entry for direct callers (the drawer key, the till's description line...).
    FiscalResult call(const FiscalCall& c);
    FiscalResult ApriCassetto() { return call({FiscalOp::ApriCassetto, {}}); }

    // Runs one operation; the caller holds the device guard. The default sends each operation
    // to its virtual below; a missing one answers NotApplicable.
    virtual FiscalResult perform(const FiscalCall& c);

    // Runs one operation as the command dispatcher sends it (the caller holds the device guard):
    // the family's operation, unless the dispatcher makes that command's call itself.
    virtual FiscalResult dispatch(const FiscalCall& c) { return perform(c); }

    // Forgets the state of the receipt in progress (tests, program start).
    virtual void resetState() {}

protected:
    virtual FiscalResult Init() { return FiscalResult::NotApplicable; }
    virtual FiscalResult ApriScontrino(const QString& /*department*/) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ESEGUIVENDITA(const FiscalLine&) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ChiudiScontrino(std::optional<platform::Currency> /*amountPaid*/) {
        return FiscalResult::NotApplicable;
    }
    virtual FiscalResult ApplicaSconto(std::optional<platform::Currency>) { return FiscalResult::NotApplicable; }
    virtual FiscalResult StampaResto(std::optional<platform::Currency>) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ApriCassettoOp(const QString& /*code*/) { return FiscalResult::NotApplicable; }
    virtual FiscalResult LetturaFiscale(qint16) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ClearAutomatico() { return FiscalResult::NotApplicable; }
    virtual FiscalResult MessaggioDisplay(const QString&, const QString&) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ApriScontrinoNF() { return FiscalResult::NotApplicable; }
    virtual FiscalResult StampaRigaNF(const QString&, const QString&) { return FiscalResult::NotApplicable; }
    virtual FiscalResult ChiudiScontrinoNF(const QString&) { return FiscalResult::NotApplicable; }
    virtual FiscalResult other(const FiscalCall&) { return FiscalResult::NotApplicable; }
};

// The one device guard. Acquired answers whether this scope got the device; a scope that did
// not must not touch it.
class FiscalDeviceGuard {
public:
    FiscalDeviceGuard();
    ~FiscalDeviceGuard();
    FiscalDeviceGuard(const FiscalDeviceGuard&) = delete;
    FiscalDeviceGuard& operator=(const FiscalDeviceGuard&) = delete;
    bool acquired() const { return acquired_; }
    static bool busy();

private:
    bool acquired_;
};
// Logs the refusal of a call made while the device is busy; answers Failed.
FiscalResult fiscalBusy(const QString& procedure);

// The driver of each family. Driver units register theirs when the library loads; tests
// install doubles (nullptr puts the registered one back).
bool registerFiscalDriver(FiscalFamily f, FiscalDriver* driver);
void installFiscalDriver(FiscalFamily f, FiscalDriver* driver);
FiscalDriver* fiscalDriver(FiscalFamily f);
// The driver of the station's device model compared exactly (the direct callers' choice); nullptr
// when the model names no family.
FiscalDriver* currentFiscalDriver();
