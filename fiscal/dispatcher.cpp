/*
 * Turns a command word and the configured device model into one driver operation and runs it. Text
 * callers enter through ComandoSuRegistratoreCassa, where fiscalCommandOfText reads the figures;
 * callers with values go straight to sendFiscalCommand. Routing then takes three steps: ruleOf
 * says how the model is compared for that command, familyOf finds the family, and callFor builds
 * the call or declines. A decline at any of these steps leaves the result at NotApplicable.
 * Routing touches no device, while sendFiscalCommand holds the device guard from before routing
 * until it returns.
 */
#include "fiscal/dispatcher.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"
#include "fiscal/amounts.h"

#include <QSet>
#include <cmath>

namespace {

using F = FiscalFamily;
using Families = QSet<F>;

// How the model text is prepared before comparison: as it is, upper-cased, or upper-cased and
// trimmed. With the model " abc ", the last gives "ABC", the second " ABC ".
enum class Compare { Stored, Upper, UpperTrimmed };

// Families that get no sale, display-message or non-fiscal calls from callFor; closures and the
// drawer still reach them.
const Families kNoSaleFamilies{F::Me204, F::M270, F::Piccolino};

// The family the model names under the command's way of comparing.
std::optional<F> familyOf(const QString& model, Compare mode, const Families& asStored) {
    // The first family that matches wins. Only the model is folded, not the family's word, so a
    // word with lower-case letters can match only where the model is compared as stored; asStored
    // lists the families kept that way under the folding modes.
    for (F f : allFiscalFamilies()) {
        QString m = model;
        // Piccolino is upper-cased under each mode, Stored included, and is never trimmed.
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

// Expects the command already in upper case, with closures reduced to CHIUSURA. A new command
// needs an entry here as well as in callFor, since a word without a rule is dropped before callFor
// is asked.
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

// Builds the driver call, or answers nothing when the family has none for the command. The order
// of the tests matters: closures, display and non-fiscal commands are settled first, then the
// families without sales are turned away, and what remains after the drawer is for EpsonT90 alone.
std::optional<FiscalCall> callFor(const QString& cmd, F f, qint16 kind, const FiscalCommand& c) {
    using O = FiscalOp;
    const bool orbeo = f == F::Orbeo || f == F::OrbeoOcx;
    const bool sale = !kNoSaleFamilies.contains(f);
    const auto withLine = [&](O op) { return FiscalCall{op, {}, 0, c.line, {}}; };
    const auto withAmount = [](O op, std::optional<platform::Currency> amount) { return FiscalCall{op, {}, 0, {}, amount}; };
    if (cmd == "CHIUSURA") return FiscalCall{O::LetturaFiscale, {}, kind};
    if (cmd == "CLEARDISPLAY") return f == F::M270 ? std::nullopt : std::optional(FiscalCall{O::ClearAutomatico, {}});
    if (cmd == "INIT") {
        static const Families none{F::Micrelec, F::WincorNixdorf, F::ItalRetail, F::Me204, F::M270, F::Piccolino};
        return none.contains(f) ? std::nullopt : std::optional(FiscalCall{O::Init, {}});
    }
    if (cmd == "RESET") return f == F::EpsonT90 ? std::optional(FiscalCall{O::Reset, {}}) : std::nullopt;
    if (cmd == "DISPLAY") return sale ? std::optional(FiscalCall{O::MessaggioDisplay, {c.p1, c.p2}}) : std::nullopt;
    // WincorNixdorf sells and shows messages but gets no non-fiscal receipt calls.
    const bool nonFiscal = sale && f != F::WincorNixdorf;
    if (cmd == "APRI_NF") {
        if (!nonFiscal) return std::nullopt;
        return FiscalCall{f == F::Orbeo ? O::RistampaORBEO : O::ApriScontrinoNF, {}};
    }
    if (cmd == "STAMPA_NF") return nonFiscal ? std::optional(FiscalCall{O::StampaRigaNF, {c.p1, c.p2}}) : std::nullopt;
    if (cmd == "CHIUDI_NF") {
        if (!nonFiscal) return std::nullopt;
        if (f == F::EpsonT90 || f == F::Olivetti) return FiscalCall{O::ChiudiScontrinoNF, {}};
        // Edit and Daisy are given "0", the others an empty argument; EpsonT90 and Olivetti,
        // handled above, get no argument at all.
        return FiscalCall{O::ChiudiScontrinoNF, {f == F::Edit || f == F::Daisy ? "0" : ""}};
    }
    // Drawer commands pass because these families have a drawer call below; receipt and invoice
    // words pass too and are settled by the EpsonT90 test.
    if (!sale && cmd != "APRI_CASSETTO" && !cmd.contains("RICEVUTA") && !cmd.contains("FATTURA")) return std::nullopt;
    if (cmd == "APRI_FISCALE")
        return f == F::Olivetti ? FiscalCall{O::ApriScontrino, {c.line.department}} : FiscalCall{O::ApriScontrino, {}};
    if (cmd == "STAMPA_FISCALE") return withLine(O::ESEGUIVENDITA);
    // The Orbeo families get an explicit zero here, whereas TOTALE_FISCALE gives them the total.
    // For the other families both commands yield the same ChiudiScontrino without an amount.
    if (cmd == "CHIUDI_FISCALE")
        return orbeo ? withAmount(O::ChiudiScontrino, platform::Currency()) : FiscalCall{O::ChiudiScontrino, {}};
    if (cmd == "SCONTO_FISCALE") return FiscalCall{O::ApplicaSconto, {c.p2}, 0, {}, c.amount};  // the text for its decimals
    if (cmd == "RESTO_FISCALE") return withAmount(O::StampaResto, c.amount);
    if (cmd == "TOTALE_FISCALE")
        return orbeo ? withAmount(O::ChiudiScontrino, c.amount.value_or(platform::Currency())) : FiscalCall{O::ChiudiScontrino, {}};
    if (cmd == "APRI_CASSETTO")
        return f == F::M270 ? FiscalCall{O::ApriCassetto, {"01"}} : FiscalCall{O::ApriCassetto, {}};
    if (f != F::EpsonT90) return std::nullopt;
    if (cmd == "APRI_RICEVUTA") return FiscalCall{O::ApriRicevuta, {}};
    if (cmd == "STAMPA_RICEVUTA") return withLine(O::StampaRigaRicevuta);
    if (cmd == "CHIUDI_RICEVUTA") return FiscalCall{O::ChiudiRicevuta, {}};
    if (cmd == "APRI_FATTURA") return FiscalCall{O::ApriFattura, {}};
    if (cmd == "STAMPA_FATTURA") return withLine(O::StampaRigaFattura);
    if (cmd == "CHIUDI_FATTURA") return FiscalCall{O::ChiudiFattura, {}};
    return std::nullopt;
}

// The display message that follows TOTALE_FISCALE; nothing for the families that show none.
std::optional<FiscalCall> totalDisplay(F f, const FiscalCommand& c) {
    // With no amount the second row keeps only its currency word.
    const QString total = c.amount ? roundedAmountAsShown(*c.amount) : QString();
    switch (f) {
    case F::EpsonT90:
    case F::Edit:
    case F::WincorNixdorf: return FiscalCall{FiscalOp::MessaggioDisplay, {"TOTALE SCONTRINO", "EURO  " + total}};
    case F::Daisy: return FiscalCall{FiscalOp::MessaggioDisplay, {"TOTAL RECEIPT", "Ksch  " + total}};
    default:
        // Of the remaining families, those with change to show get it as a single row; without
        // change no message is sent.
        if (c.change) return FiscalCall{FiscalOp::MessaggioDisplay, {"RESTO: " + roundedAmountAsShown(*c.change), ""}};
        return std::nullopt;
    }
}

bool saleLineCommand(const QString& cmd) {
    return cmd == "STAMPA_FISCALE" || cmd == "STAMPA_RICEVUTA" || cmd == "STAMPA_FATTURA";
}

// Gives no figure both for text that is not in the station's number form and for a number
// readFiscalAmount refuses with an AppError. Other exceptions pass through.
std::optional<platform::Currency> amountOfText(const QString& text) {
    if (!isRegionalNumber(text)) return std::nullopt;
    try {
        return readFiscalAmount(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

const QString kObject = QStringLiteral("Funzioni scontrino");
const QString kProcedure = QStringLiteral("ComandoSuRegistratoreCassa");

}  // namespace

FiscalCommand fiscalCommandOfText(const QString& comando, const QString& p1, const QString& p2, const QString& p3,
                                  const QString& p4) {
    const QString cmd = comando.toUpper();
    // The command keeps the caller's spelling; the upper-case copy only selects which texts are
    // read.
    FiscalCommand c{comando, p1, p2, {}, {}, {}};
    if (saleLineCommand(cmd)) {
        // A sale line carries its words in line, so the plain parameters are emptied. With a
        // decimal comma, STAMPA_FISCALE with "Pane", "1,50", "2", "3" gives description Pane, unit
        // price 1.50, quantity 2 and department "3".
        c.p1.clear();
        c.p2.clear();
        c.line.description = p1;
        c.line.unitPrice = amountOfText(p2);
        // Infinite and not-a-number values are kept away from the conversion; the quantity then
        // stays unset and the driver decides what that means.
        if (const std::optional<double> q = readNumberWith(p3, regionalMarks()); q && std::isfinite(*q))
            c.line.quantity = Quantity::fromDouble(*q);
        c.line.department = p4;
    } else if (cmd == "APRI_FISCALE") {
        c.line.department = p4;
    } else if (cmd == "SCONTO_FISCALE" || cmd == "RESTO_FISCALE") {
        // p2 also stays in the command as text, because callFor passes it on with the discount to
        // preserve its decimals.
        c.amount = amountOfText(p2);
    } else if (cmd == "TOTALE_FISCALE") {
        c.amount = amountOfText(p1);
        c.change = amountOfText(p2);
    }
    return c;
}

std::optional<FiscalRoute> routeFiscalCommand(const FiscalCommand& command, const QString& model) {
    QString cmd = command.command.toUpper();
    qint16 kind = 0;
    // Any word containing CHIUSURA is a closure: "chiusura1" gives kind 1, while "CHIUSURA" and
    // "CHIUSURA2" both give 2. Reducing them to one word lets ruleOf and callFor know a single
    // closure command.
    if (cmd.contains("CHIUSURA")) {
        kind = cmd == "CHIUSURA1" ? 1 : 2;
        cmd = "CHIUSURA";
    }
    const std::optional<Rule> rule = ruleOf(cmd);
    if (!rule) return std::nullopt;
    const std::optional<F> family = familyOf(model, rule->mode, rule->asStored);
    if (!family) return std::nullopt;
    const std::optional<FiscalCall> call = callFor(cmd, *family, kind, command);
    if (!call) return std::nullopt;
    return FiscalRoute{*family, *call};
}

FiscalResult sendFiscalCommand(const FiscalCommand& command) {
    FiscalDeviceGuard guard;
    // Answers before anything is routed or sent when the device guard could not be acquired.
    if (!guard.acquired()) return fiscalBusy(kProcedure);
    const QString cmd = command.command.toUpper();
    FiscalResult result = FiscalResult::NotApplicable;
    try {
        const std::optional<FiscalRoute> route = routeFiscalCommand(command, fiscalDevice().Modello);
        if (route) {
            FiscalDriver* driver = fiscalDriver(route->family);
            // A family can be routed without having a registered driver; that is an error, unlike
            // an unknown model, which is NotApplicable.
            if (!driver)
                throw AppError(fiscalerr::DeviceError,
                               QStringLiteral("Nessun driver per il modello ") + modelWord(route->family));
            result = driver->dispatch(route->call);
            if (cmd == "TOTALE_FISCALE") {
                // The display follows the close; its own failure is logged by the driver and does
                // not make the printed receipt a failed one.
                if (const auto display = totalDisplay(route->family, command)) driver->perform(*display);
            }
        }
    } catch (...) {
        result = fiscalFailure(kObject, kProcedure);
    }
    // The pause follows the close whatever its result, and the guard is still held during it, so
    // the next command cannot acquire the device before it ends.
    if (cmd == "CHIUDI_FISCALE") Pausa(100);
    return result;
}

FiscalResult ComandoSuRegistratoreCassa(const QString& comando, const QString& p1, const QString& p2,
                                        const QString& p3, const QString& p4) {
    return sendFiscalCommand(fiscalCommandOfText(comando, p1, p2, p3, p4));
}
