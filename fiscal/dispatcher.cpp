#include "fiscal/dispatcher.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"

#include <QSet>

namespace {

using F = FiscalFamily;
using Families = QSet<F>;

enum class Compare { Stored, Upper, UpperTrimmed };

const Families kNoSaleFamilies{F::Me204, F::M270, F::Piccolino};

// The family the model names under the command's way of comparing.
std::optional<F> familyOf(const QString& model, Compare mode, const Families& asStored) {
    for (F f : allFiscalFamilies()) {
        QString m = model;
        if (f == F::Piccolino) m = model.toUpper();
        else if (!asStored.contains(f) && mode != Compare::Stored) {
            m = model.toUpper();
            if (mode == Compare::UpperTrimmed) m = m.trimmed();
        }
        if (m == modelWord(f)) return f;
    }
    return std::nullopt;
}

struct Rule {
    Compare mode;
    Families asStored;
};

std::optional<Rule> ruleOf(const QString& cmd) {
    static const QSet<QString> stored{"CHIUSURA", "CLEARDISPLAY", "INIT", "RESET", "DISPLAY", "APRI_NF", "STAMPA_NF"};
    static const QSet<QString> sale{"STAMPA_FISCALE", "CHIUDI_FISCALE", "SCONTO_FISCALE", "RESTO_FISCALE",
                                    "TOTALE_FISCALE"};
    static const QSet<QString> documentsTrimmed{"STAMPA_RICEVUTA", "CHIUDI_RICEVUTA", "STAMPA_FATTURA",
                                                "CHIUDI_FATTURA"};
    if (stored.contains(cmd)) return Rule{Compare::Stored, {}};
    if (cmd == "CHIUDI_NF" || cmd == "APRI_FISCALE") return Rule{Compare::Upper, {F::Edit, F::Daisy}};
    if (sale.contains(cmd)) return Rule{Compare::UpperTrimmed, {F::Edit, F::Daisy, F::WincorNixdorf, F::OrbeoOcx}};
    if (cmd == "APRI_RICEVUTA" || cmd == "APRI_FATTURA") return Rule{Compare::Upper, {}};
    if (documentsTrimmed.contains(cmd)) return Rule{Compare::UpperTrimmed, {}};
    if (cmd == "APRI_CASSETTO")
        return Rule{Compare::Upper, {F::Edit, F::Daisy, F::M270, F::Me204, F::OrbeoOcx}};
    return std::nullopt;
}

std::optional<FiscalCall> callFor(const QString& cmd, F f, qint16 kind, const QString& p1, const QString& p2,
                                  const QString& p3, const QString& p4) {
    using O = FiscalOp;
    const bool orbeo = f == F::Orbeo || f == F::OrbeoOcx;
    const bool sale = !kNoSaleFamilies.contains(f);
    if (cmd == "CHIUSURA") return FiscalCall{O::LetturaFiscale, {}, kind};
    if (cmd == "CLEARDISPLAY") return f == F::M270 ? std::nullopt : std::optional(FiscalCall{O::ClearAutomatico, {}});
    if (cmd == "INIT") {
        static const Families none{F::Micrelec, F::WincorNixdorf, F::ItalRetail, F::Me204, F::M270, F::Piccolino};
        return none.contains(f) ? std::nullopt : std::optional(FiscalCall{O::Init, {}});
    }
    if (cmd == "RESET") return f == F::EpsonT90 ? std::optional(FiscalCall{O::Reset, {}}) : std::nullopt;
    if (cmd == "DISPLAY") return sale ? std::optional(FiscalCall{O::MessaggioDisplay, {p1, p2}}) : std::nullopt;
    const bool nonFiscal = sale && f != F::WincorNixdorf;
    if (cmd == "APRI_NF") {
        if (!nonFiscal) return std::nullopt;
        return FiscalCall{f == F::Orbeo ? O::RistampaORBEO : O::ApriScontrinoNF, {}};
    }
    if (cmd == "STAMPA_NF") return nonFiscal ? std::optional(FiscalCall{O::StampaRigaNF, {p1, p2}}) : std::nullopt;
    if (cmd == "CHIUDI_NF") {
        if (!nonFiscal) return std::nullopt;
        if (f == F::EpsonT90 || f == F::Olivetti) return FiscalCall{O::ChiudiScontrinoNF, {}};
        return FiscalCall{O::ChiudiScontrinoNF, {f == F::Edit || f == F::Daisy ? "0" : ""}};
    }
    if (!sale && cmd != "APRI_CASSETTO" && !cmd.contains("RICEVUTA") && !cmd.contains("FATTURA")) return std::nullopt;
    if (cmd == "APRI_FISCALE")
        return f == F::Olivetti ? FiscalCall{O::ApriScontrino, {p4}} : FiscalCall{O::ApriScontrino, {}};
    if (cmd == "STAMPA_FISCALE") return FiscalCall{O::ESEGUIVENDITA, {p1, p3, p2, p4}};
    if (cmd == "CHIUDI_FISCALE") return FiscalCall{O::ChiudiScontrino, orbeo ? QStringList{"0"} : QStringList{}};
    if (cmd == "SCONTO_FISCALE") return FiscalCall{O::ApplicaSconto, {p2}};
    if (cmd == "RESTO_FISCALE") return FiscalCall{O::StampaResto, {p2}};
    if (cmd == "TOTALE_FISCALE") return FiscalCall{O::ChiudiScontrino, orbeo ? QStringList{p1} : QStringList{}};
    if (cmd == "APRI_CASSETTO")
        return f == F::M270 ? FiscalCall{O::ApriCassetto, {"01"}} : FiscalCall{O::ApriCassetto, {}};
    if (f != F::EpsonT90) return std::nullopt;
    if (cmd == "APRI_RICEVUTA") return FiscalCall{O::ApriRicevuta, {}};
    if (cmd == "STAMPA_RICEVUTA") return FiscalCall{O::StampaRigaRicevuta, {p1, p3, p2, p4}};
    if (cmd == "CHIUDI_RICEVUTA") return FiscalCall{O::ChiudiRicevuta, {}};
    if (cmd == "APRI_FATTURA") return FiscalCall{O::ApriFattura, {}};
    if (cmd == "STAMPA_FATTURA") return FiscalCall{O::StampaRigaFattura, {p1, p3, p2, p4}};
    if (cmd == "CHIUDI_FATTURA") return FiscalCall{O::ChiudiFattura, {}};
    return std::nullopt;
}

// The display message that follows TOTALE_FISCALE; nothing for the families that show none.
std::optional<FiscalCall> totalDisplay(F f, const QString& p1, const QString& p2) {
    switch (f) {
    case F::EpsonT90:
    case F::Edit:
    case F::WincorNixdorf: return FiscalCall{FiscalOp::MessaggioDisplay, {"TOTALE SCONTRINO", "EURO  " + p1}};
    case F::Daisy: return FiscalCall{FiscalOp::MessaggioDisplay, {"TOTAL RECEIPT", "Ksch  " + p1}};
    default:
        if (isRegionalNumber(p2)) return FiscalCall{FiscalOp::MessaggioDisplay, {"RESTO: " + p2, ""}};
        return std::nullopt;
    }
}

const QString kObject = QStringLiteral("Funzioni scontrino");
const QString kProcedure = QStringLiteral("ComandoSuRegistratoreCassa");

}  // namespace

std::optional<FiscalRoute> routeFiscalCommand(const QString& comando, const QString& model, const QString& p1,
                                              const QString& p2, const QString& p3, const QString& p4) {
    QString cmd = comando.toUpper();
    qint16 kind = 0;
    if (cmd.contains("CHIUSURA")) {
        kind = cmd == "CHIUSURA1" ? 1 : 2;
        cmd = "CHIUSURA";
    }
    const std::optional<Rule> rule = ruleOf(cmd);
    if (!rule) return std::nullopt;
    const std::optional<F> family = familyOf(model, rule->mode, rule->asStored);
    if (!family) return std::nullopt;
    const std::optional<FiscalCall> call = callFor(cmd, *family, kind, p1, p2, p3, p4);
    if (!call) return std::nullopt;
    return FiscalRoute{*family, *call};
}

FiscalResult ComandoSuRegistratoreCassa(const QString& comando, const QString& p1, const QString& p2,
                                        const QString& p3, const QString& p4) {
    FiscalDeviceGuard guard;
    if (!guard.acquired()) return fiscalBusy(kProcedure);
    FiscalResult result = FiscalResult::NotApplicable;
    try {
        const std::optional<FiscalRoute> route =
            routeFiscalCommand(comando, fiscalDevice().Modello, p1, p2, p3, p4);
        if (route) {
            FiscalDriver* driver = fiscalDriver(route->family);
            if (!driver)
                throw AppError(fiscalerr::DeviceError,
                               QStringLiteral("Nessun driver per il modello ") + modelWord(route->family));
            result = driver->dispatch(route->call);
            if (comando.toUpper() == "TOTALE_FISCALE") {
                // The display follows the close; its own failure is logged by the driver and does
                // not make the printed receipt a failed one.
                if (const auto display = totalDisplay(route->family, p1, p2)) driver->perform(*display);
            }
        }
    } catch (...) {
        result = fiscalFailure(kObject, kProcedure);
    }
    if (comando.toUpper() == "CHIUDI_FISCALE") Pausa(100);
    return result;
}
