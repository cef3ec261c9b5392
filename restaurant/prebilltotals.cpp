/*
 * Looks up the covers and the discount of an order in Saldi.ini in the station's backup folder.
 * Both functions go through scan, which walks the semicolon-separated lines, matches order and
 * date, and passes the chosen field to the caller's convert. A result of 0 can mean a real zero,
 * no match, a missing file or a logged failure.
 */
#include "restaurant/prebilltotals.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <cmath>

namespace {

// Field positions (from 0) of a Saldi.ini line.
constexpr int kDate = 0, kCovers = 2, kOrder = 7, kDiscount = 10;

// The value of the first matching line, taken from field `field` after removing `label`.
// convert answers nothing for a value that does not end the scan.
template <typename T, typename Convert>
T scan(const QString& comanda, const QString& data, int field, const QString& label, const QString& procedura,
       Convert convert) {
    const QString oggetto = QStringLiteral("Modulo Funzioni");
    try {
        const QString path = station().PathBackup + "\\Saldi.ini";
        if (!platform::fileExists(path)) return 0;
        const QStringList lines = platform::readLines(path);
        for (const QString& line : lines) {
            const QStringList f = line.split(';');
            // The line must reach both the wanted field and the order field: 8 fields are enough
            // for the covers, the discount needs 11. Shorter lines are logged and skipped.
            if (f.size() <= std::max(field, kOrder)) {
                TracciaErrore(AppError(9, "Subscript out of range"), oggetto, procedura);
                continue;
            }
            // Dashes are removed from the file's date but not from the argument, so data has to
            // arrive without them: a field 12-34 matches 1234.
            const QString key = QString(f[kDate]).remove('-').trimmed();
            const QString order = QString(f[kOrder]).remove(QStringLiteral("Comanda:")).trimmed();
            const QString value = QString(f[field]).remove(label).trimmed();
            if (order != comanda || key != data || !isRegionalNumber(value)) continue;
            return convert(value);
        }
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
    }
    return 0;
}

}  // namespace

qint16 CalcolaCopertiPreconto(const QString& comanda, const QString& data) {
    return scan<qint16>(comanda, data, kCovers, QStringLiteral("Coperti"), QStringLiteral("CalcolaCopertiPreconto"),
                        [](const QString& v) {
                            const double n = std::nearbyint(readRegionalNumber(v));
                            // The throw ends in scan's catch, so covers outside the 16-bit range
                            // are logged and read as 0 instead of wrapping around.
                            if (n < -32768 || n > 32767) throw AppError(6, "Overflow");
                            return static_cast<qint16>(n);
                        });
}

double CalcolaScontiPreconto(const QString& comanda, const QString& data) {
    return scan<double>(comanda, data, kDiscount, QStringLiteral("Tot.Sconto:"), QStringLiteral("CalcolaScontiPreconto"),
                        [](const QString& v) { return readRegionalNumber(v); });
}
