/*
 * Tries three readings of a scanned code in a fixed order: the game list, the scale list, then the
 * generic weight label. A code that fits none of them is cleaned in place. The two globals are
 * reset at the start of each call, so a caller has to read them before the next scan is filtered.
 */
#include "restaurant/orders/scannedcodes.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "warehouse/scanlists.h"

bool ProdottoPesato = false;
platform::Currency ImportoPesato;

namespace {

const QString kFunzioni = QStringLiteral("Modulo_FUNZIONI");

bool usable(const RecordProdottoBarCode& p) { return leadingNumber(p.BarCode) > 0; }

// Characters 8 to 12 as hundredths of the currency unit.
platform::Currency labelAmount(const QString& code) {
    // In "2345678012507" these are "01250", so n is 1250 and the amount 12.50.
    const QString digits = code.mid(7, 5);
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // toLongLong accepts surrounding blanks, so the trimmed comparison is what turns down a field
    // such as " 1250".
    if (!ok || digits.trimmed() != digits) throw AppError(13, QStringLiteral("Type mismatch: ") + digits);
    return platform::Currency::fromRaw(n * (platform::Currency::Scale / 100));
}

}  // namespace

QString FiltroBarCode(QString& code) {
    ProdottoPesato = false;
    ImportoPesato = {};
    try {
        for (const RecordProdottoBarCode& p : VettoreGiochi)
            if (p.BarCode == code.left(4) && usable(p)) return p.BarCode;
        for (const RecordProdottoBarCode& p : VettoreBilance)
            if (p.BarCode.left(7) == code.left(7) && usable(p)) {
                ProdottoPesato = true;
                try {
                    ImportoPesato = labelAmount(code);  // characters 8 to 12 that are no number leave 0
                } catch (...) {
                }
                return p.BarCode;
            }
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("FiltroBarCode"));
    }
    if (code.mid(1, 5) == QLatin1String("11111")) {
        ProdottoPesato = true;
        runStep(kFunzioni, QStringLiteral("FiltroBarCode"), [&] { ImportoPesato = labelAmount(code); });
        return BarCodePeso;
    }
    code.remove(QChar(0x00A7)).remove(QChar(8)).remove(QChar(10)).remove(QChar(13)).remove('+');
    return code;
}
