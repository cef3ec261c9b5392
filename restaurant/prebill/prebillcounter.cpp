/*
 * Hands out pre-bill numbers from a counter kept in an INI file that stations share. The public
 * function reads the stored text, lets nextPreBillNumber work out the successor and, when asked to
 * store it, writes it with a compare-and-set, starting over from a fresh read if another station
 * got in between.
 */
#include "restaurant/prebill/prebillcounter.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/inifile.h"

#include <cmath>
#include <limits>

namespace {

const QString kObject = QStringLiteral("Funzioni");
const QString kProcedure = QStringLiteral("CalcolaProgressivoPreconto");
constexpr int kMaxTries = 100;

}  // namespace

qint32 nextPreBillNumber(const QString& stored) {
    if (!isRegionalNumber(stored)) return 1;
    const double v = leadingNumber(stored);
    // Above 10000 the count starts again; below the 32-bit range it cannot be a count.
    if (v > 10000 || !(v >= double(std::numeric_limits<qint32>::min()))) return 1;
    // Rounding comes before the plus 1: a stored 2.5 rounds to 2 and gives 3. A stored 10000 still
    // passes the test above and gives 10001, which the next call turns back into 1.
    return static_cast<qint32>(std::nearbyint(v)) + 1;
}

qint32 CalcolaProgressivoPreconto(const QString& prefisso, bool scrivi) {
    const QString file = settings::filePath(settings::File::RootStFisc);
    const QString key = QStringLiteral("Preconto") + prefisso;
    qint32 next = 1;
    try {
        for (int i = 0; i < kMaxTries; ++i) {
            // The raw value: a missing key reads empty, as compareAndSet sees it.
            QString stored;
            try {
                stored = platform::ini::read(file, QStringLiteral("Progressivo"), key, QString());
            } catch (...) {
                TracciaErrore(currentError(), kObject, kProcedure);
                return 1;
            }
            next = nextPreBillNumber(stored.isEmpty() ? QStringLiteral("0") : stored);
            if (!scrivi) return next;
            if (platform::ini::compareAndSet(file, QStringLiteral("Progressivo"), key, stored, QString::number(next)))
                return next;
        }
        // Reached after 100 lost writes; the catch below logs it, and the last number worked out
        // is returned without having been stored.
        throw AppError(ErrNo::PermissionDenied, "Counter " + key + " kept changing");
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
    }
    return next;
}
