/*
 * Holds what the device families share: result and error handling, the model words, the device
 * guard, the switch from operation to virtual method, and the driver registry. A direct caller
 * finds its driver by the station's model and enters through call, which takes the guard and then
 * runs perform. The registry keeps a registered and an installed driver for each family, and the
 * installed one wins. The numeric value of FiscalFamily indexes both tables and the model words,
 * so the enum, the words and kFiscalFamilies must change together.
 */
#include "fiscal/fiscaldriver.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"

#include <array>

// NotApplicable is neutral, so results can be folded in any order: NotApplicable with Ok gives Ok,
// and a single Failed decides the whole.
FiscalResult combine(FiscalResult a, FiscalResult b) {
    if (a == FiscalResult::Failed || b == FiscalResult::Failed) return FiscalResult::Failed;
    if (a == FiscalResult::Ok || b == FiscalResult::Ok) return FiscalResult::Ok;
    return FiscalResult::NotApplicable;
}

FiscalResult fiscalFailure(const AppError& e, const QString& object, const QString& procedure) {
    AppError logged = e;
    // Zero means no error to the callers that test NumeroErrore, so an exception without a number
    // gets 57.
    if (logged.number == 0) logged.number = fiscalerr::DeviceError;
    TracciaErrore(logged, object, procedure);
    // Filled only when still zero after the logging, so a number already there is kept.
    if (NumeroErrore == 0) NumeroErrore = logged.number;
    return FiscalResult::Failed;
}

FiscalResult fiscalFailure(const QString& object, const QString& procedure) {
    return fiscalFailure(currentError(), object, procedure);
}

QString fiscalOpName(FiscalOp op) {
    switch (op) {
    case FiscalOp::Init: return "Init";
    case FiscalOp::ApriScontrino: return "ApriScontrino";
    case FiscalOp::ESEGUIVENDITA: return "ESEGUIVENDITA";
    case FiscalOp::ChiudiScontrino: return "ChiudiScontrino";
    case FiscalOp::ApplicaSconto: return "ApplicaSconto";
    case FiscalOp::StampaResto: return "StampaResto";
    case FiscalOp::ApriCassetto: return "ApriCassetto";
    case FiscalOp::LetturaFiscale: return "LetturaFiscale";
    case FiscalOp::ClearAutomatico: return "ClearAutomatico";
    case FiscalOp::MessaggioDisplay: return "MessaggioDisplay";
    case FiscalOp::ApriScontrinoNF: return "ApriScontrinoNF";
    case FiscalOp::StampaRigaNF: return "StampaRigaNF";
    case FiscalOp::ChiudiScontrinoNF: return "ChiudiScontrinoNF";
    case FiscalOp::RistampaORBEO: return "RistampaORBEO";
    case FiscalOp::Reset: return "Reset";
    case FiscalOp::ApriRicevuta: return "ApriRicevuta";
    case FiscalOp::StampaRigaRicevuta: return "StampaRigaRicevuta";
    case FiscalOp::ChiudiRicevuta: return "ChiudiRicevuta";
    case FiscalOp::ApriFattura: return "ApriFattura";
    case FiscalOp::StampaRigaFattura: return "StampaRigaFattura";
    case FiscalOp::ChiudiFattura: return "ChiudiFattura";
    }
    // Reached only by a value without a case above; its log entry would then have an empty
    // procedure name.
    return {};
}

QString modelWord(FiscalFamily f) {
    // The order must match FiscalFamily. A word left out would leave a null pointer at the end,
    // which reads as an empty string and would match an empty model.
    static const char* const words[kFiscalFamilies] = {
        "EPSON-T90", "OLIVETTI", "ORBEO", "ORBEOOCX", "CUSTOM", "EDIT", "DITRON", "WINCOR-NIXDORF",
        "MICRELEC", "ITAL_RETAIL", "DAISY", "RCH", "M270", "ME204", "PICCOLINO"};
    return QString::fromLatin1(words[static_cast<int>(f)]);
}

bool modelNamesFamily(const QString& model, FiscalFamily f) {
    // "Piccolino" matches its family, while "epson-t90" matches none.
    return f == FiscalFamily::Piccolino ? model.toUpper() == modelWord(f) : model == modelWord(f);
}

QList<FiscalFamily> allFiscalFamilies() {
    QList<FiscalFamily> all;
    // Relies on the enum values running from 0 without gaps.
    for (int i = 0; i < kFiscalFamilies; ++i) all << static_cast<FiscalFamily>(i);
    return all;
}

// --- the device guard ---

namespace {
bool deviceBusy = false;
}

// A nested guard finds the flag set, stays unacquired and leaves the flag alone when it ends, so
// the outer scope keeps the device.
FiscalDeviceGuard::FiscalDeviceGuard() : acquired_(!deviceBusy) {
    if (acquired_) deviceBusy = true;
}

FiscalDeviceGuard::~FiscalDeviceGuard() {
    if (acquired_) deviceBusy = false;
}

bool FiscalDeviceGuard::busy() { return deviceBusy; }

FiscalResult fiscalBusy(const QString& procedure) {
    // The error is built here because no exception is active for the shorter overload to pick up.
    return fiscalFailure(AppError(fiscalerr::DeviceBusy, QStringLiteral("Dispositivo fiscale occupato")),
                         QStringLiteral("Funzioni scontrino"), procedure);
}

// --- operations ---

FiscalResult FiscalDriver::call(const FiscalCall& c) {
    FiscalDeviceGuard guard;
    if (!guard.acquired()) return fiscalBusy(fiscalOpName(c.op));
    return perform(c);
}

FiscalResult FiscalDriver::perform(const FiscalCall& c) {
    switch (c.op) {
    case FiscalOp::Init: return Init();
    case FiscalOp::ApriScontrino: return ApriScontrino(c.arg(0));
    case FiscalOp::ESEGUIVENDITA: return ESEGUIVENDITA(c.line);
    case FiscalOp::ChiudiScontrino: return ChiudiScontrino(c.amount);
    case FiscalOp::ApplicaSconto: return ApplicaSconto(c.amount);
    case FiscalOp::StampaResto: return StampaResto(c.amount);
    case FiscalOp::ApriCassetto: return ApriCassettoOp(c.arg(0));
    case FiscalOp::LetturaFiscale: return LetturaFiscale(c.kind);
    case FiscalOp::ClearAutomatico: return ClearAutomatico();
    case FiscalOp::MessaggioDisplay: return MessaggioDisplay(c.arg(0), c.arg(1));
    case FiscalOp::ApriScontrinoNF: return ApriScontrinoNF();
    case FiscalOp::StampaRigaNF: return StampaRigaNF(c.arg(0), c.arg(1));
    case FiscalOp::ChiudiScontrinoNF: return ChiudiScontrinoNF(c.arg(0));
    // Reset, RistampaORBEO and the Ricevuta and Fattura operations have no virtual of their own
    // and arrive in other.
    default: return other(c);
    }
}

// --- the registry ---

namespace {
struct Drivers {
    std::array<FiscalDriver*, kFiscalFamilies> registered{};
    std::array<FiscalDriver*, kFiscalFamilies> installed{};
};
// Built on first use, since drivers register while the program loads, possibly before this unit's
// own statics are ready.
Drivers& drivers() {
    static Drivers d;
    return d;
}

void resetFiscalDrivers() {
    Drivers& d = drivers();
    // Installed doubles are dropped without a reset; only registered drivers forget their receipt.
    d.installed.fill(nullptr);
    for (FiscalDriver* r : d.registered)
        if (r) r->resetState();
}
const bool resetRegistered = registerStateReset(&resetFiscalDrivers);
}  // namespace

bool registerFiscalDriver(FiscalFamily f, FiscalDriver* driver) {
    // The pointer is borrowed and must outlive the registry's use of it; a second registration for
    // the same family replaces the first.
    drivers().registered[static_cast<int>(f)] = driver;
    return true;
}

void installFiscalDriver(FiscalFamily f, FiscalDriver* driver) { drivers().installed[static_cast<int>(f)] = driver; }

FiscalDriver* fiscalDriver(FiscalFamily f) {
    const int i = static_cast<int>(f);
    return drivers().installed[i] ? drivers().installed[i] : drivers().registered[i];
}

FiscalDriver* currentFiscalDriver() {
    const QString& model = fiscalDevice().Modello;
    // The answer can also be nullptr when the model matches a family that has no driver.
    for (FiscalFamily f : allFiscalFamilies())
        if (modelNamesFamily(model, f)) return fiscalDriver(f);
    return nullptr;
}
