#pragma once
// The fiscal command dispatcher: one vocabulary of command words (any letter case) and up to four
// text parameters, turned into the operation of the driver that the station's device model names.
// A command or model that matches nothing answers NotApplicable and does nothing.
#include "fiscal/fiscaldriver.h"

#include <QString>
#include <optional>

FiscalResult ComandoSuRegistratoreCassa(const QString& comando, const QString& p1 = QString(),
                                        const QString& p2 = QString(), const QString& p3 = QString(),
                                        const QString& p4 = QString());

// The route of a command for a device model: the family and the operation it gets; nothing when
// the command or the model matches nothing, or the family gets no call for it. The TOTALE_FISCALE
// display message that follows the close is not part of the route.
struct FiscalRoute {
    FiscalFamily family;
    FiscalCall call;
};
std::optional<FiscalRoute> routeFiscalCommand(const QString& comando, const QString& model, const QString& p1,
                                              const QString& p2, const QString& p3, const QString& p4);
