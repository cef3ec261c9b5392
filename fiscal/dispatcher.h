#pragma once
// The fiscal command dispatcher: one vocabulary of command words (any letter case), turned into
// the operation of the driver that the station's device model names. A command or model that
// matches nothing answers NotApplicable and does nothing.
//
// The receipt's sale commands carry their figures as values (sendFiscalCommand); the words of the
// others (display rows, non-fiscal lines, closures, the drawer) travel as text.
#include "fiscal/fiscaldriver.h"

#include <QString>
#include <optional>

// One command. Stampa_Fiscale, Stampa_Ricevuta and Stampa_Fattura sell line; Apri_Fiscale takes
// line.department; Sconto_Fiscale (the discount), Resto_Fiscale (the amount tendered) and
// Totale_Fiscale (the receipt's total) take amount; Totale_Fiscale also change, the change shown
// (none when none is). The other commands take their words in p1 and p2.
struct FiscalCommand {
    QString command;
    QString p1, p2;
    FiscalLine line;
    std::optional<platform::Currency> amount;
    std::optional<platform::Currency> change;
    bool operator==(const FiscalCommand&) const = default;
};
FiscalResult sendFiscalCommand(const FiscalCommand& command);

// The entry of the callers that pass words: the command with up to four text parameters. The
// figures of a sale command are read from its texts once, here, in the station's number form
// (Stampa_*: p1 description, p2 unit price, p3 quantity, p4 department; Apri_Fiscale: p4
// department; Sconto_Fiscale and Resto_Fiscale: p2 amount; Totale_Fiscale: p1 total, p2 change);
// a text that is no number gives no figure.
FiscalResult ComandoSuRegistratoreCassa(const QString& comando, const QString& p1 = QString(),
                                        const QString& p2 = QString(), const QString& p3 = QString(),
                                        const QString& p4 = QString());
FiscalCommand fiscalCommandOfText(const QString& comando, const QString& p1, const QString& p2, const QString& p3,
                                  const QString& p4);

// The route of a command for a device model: the family and the operation it gets; nothing when
// the command or the model matches nothing, or the family gets no call for it. The TOTALE_FISCALE
// display message that follows the close is not part of the route.
struct FiscalRoute {
    FiscalFamily family;
    FiscalCall call;
};
std::optional<FiscalRoute> routeFiscalCommand(const FiscalCommand& command, const QString& model);
