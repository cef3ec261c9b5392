/*
 * Looks up one figure of an order in the takings file, its covers or its discount. Both public
 * functions go through scan, which reads the lines in file order and hands the first usable match
 * to the caller's convert. Errors are logged and end in a zero value, so the caller sees the same
 * answer for a failure and for no match.
 */
#include "restaurant/bill/prebilltotals.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/bill/takingsfile.h"

#include <cmath>

namespace {

// The value of the first matching line, the field read by `value` (label removed); convert
// answers nothing for a value that does not end the scan.
template <typename T, typename Value, typename Convert>
T scan(const QString& comanda, const QString& data, int field, Value value, const QString& procedura, Convert convert) {
    const QString oggetto = QStringLiteral("Modulo Funzioni");
    try {
        if (!platform::fileExists(takingsFilePath())) return T();
        for (const QString& line : platform::readLines(takingsFilePath())) {
            const ParsedTakingsLine p = parseTakingsLine(line);
            // The floor of 7 applies to both callers: covers (field 2) need at least 8 fields, the
            // discount (field 10) at least 11. A shorter line is logged and skipped.
            if (p.fieldCount() <= std::max(field, 7)) {
                TracciaErrore(AppError(9, "Subscript out of range"), oggetto, procedura);
                continue;
            }
            const QString key = QString(p.raw[0]).remove('-').trimmed();
            const QString v = value(p);
            // A matching line whose value is no number is passed over too, and a later match may
            // still answer.
            if (p.values.order != comanda || key != data || !readTakingsNumber(v)) continue;
            return convert(v);
        }
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
    }
    return T();
}

}  // namespace

qint16 CalcolaCopertiPreconto(const QString& comanda, const QString& data) {
    return scan<qint16>(comanda, data, 2, [](const ParsedTakingsLine& p) { return p.values.covers; },
                        QStringLiteral("CalcolaCopertiPreconto"),
                        [](const QString& v) {
                            // Halves go to the even number by default, so 2.5 gives 2. The
                            // Overflow below is caught in scan, which logs it and returns 0.
                            const double n = std::nearbyint(*readTakingsNumber(v));
                            if (n < -32768 || n > 32767) throw AppError(6, "Overflow");
                            return static_cast<qint16>(n);
                        });
}

platform::Currency CalcolaScontiPreconto(const QString& comanda, const QString& data) {
    // A field holding the real total ("TotaleReale:") is no discount: the scan goes on.
    const auto discount = [](const ParsedTakingsLine& p) { return p.discountOnly; };
    return scan<platform::Currency>(comanda, data, 10, discount, QStringLiteral("CalcolaScontiPreconto"),
                                    [](const QString& v) {
                                        const std::optional<platform::Currency> amount = readTakingsAmount(v);
                                        if (!amount) throw AppError(6, "Overflow");
                                        return *amount;
                                    });
}
