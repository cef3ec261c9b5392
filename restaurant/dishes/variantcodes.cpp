#include "restaurant/dishes/variantcodes.h"
#include "restaurant/base/keyworddishes.h"
#include "core/settings/zoridini.h"
#include "core/base/numberformat.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "restaurant/kitchen/kitchenbatch.h"

#include <QSqlQuery>
#include <limits>

namespace {

const QString kFunzioni = QStringLiteral("Modulo_FUNZIONI");

// The kitchen routines read and write variant codes through these.
const bool kitchenVariants = setDefaultKitchenServices([](KitchenServices& s) {
    s.variantName = [](qint32 code) { return TrovaNomeVariante(code); };
    s.variantCodeValue = [](const QString& text) { return TrovaCodiceVariante(text, false); };
    s.variantCode = [](const QString& name) { return TrovaCodiceVar(name); };
});

QString followsText() { return parolaChiave(QStringLiteral("Segue")); }
QString startersText() { return parolaChiave(QStringLiteral("SegueAntipasti")); }
QString firstCoursesText() { return parolaChiave(QStringLiteral("SeguePrimi")); }

// The course-call code of a text, 0 when it is none. An empty course-call text matches nothing.
qint32 courseCallCode(const QString& text) {
    const QString upper = text.toUpper();
    const QString follows = followsText().toUpper();
    if (!follows.isEmpty() && upper == follows) return 797;
    const QString starters = startersText().toUpper().left(16);
    if (!starters.isEmpty() && upper.contains(starters)) return 798;
    const QString first = firstCoursesText().toUpper().left(16);
    if (!first.isEmpty() && upper.contains(first)) return 799;
    return 0;
}

struct VariantRow {
    bool found = false;
    QString code;
    QVariant valore;
    QString descrizione;
};

VariantRow variantBy(const char* column, const QVariant& value) {
    VariantRow row;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodVariante, Valore, Descrizione FROM TabellaVarianti WHERE %1 = ?")
                                    .arg(QLatin1String(column)),
                                {value});
    if (q.next()) {
        row.found = true;
        row.code = q.value(0).toString().trimmed();
        row.valore = q.value(1);
        row.descrizione = q.value(2).toString();
    }
    return row;
}

QString valueText(const QVariant& valore, int portions) {
    if (valore.isNull()) return QString();
    return regionalNumberText(valore.toDouble() * portions);
}

// kind followed by the variant code, refused when it is no number or does not fit in 32 bits.
qint32 storedCode(int kind, const QString& variantCode) {
    bool ok = false;
    const qint64 n = (QString::number(kind) + variantCode).toLongLong(&ok);
    if (!ok || variantCode.isEmpty() || n > std::numeric_limits<qint32>::max())
        throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint32>(n);
}

QString kindPrefix(int kind) {
    if (kind == 30) return QStringLiteral("+");
    if (kind == 31) return QStringLiteral("-");
    if (kind >= 33 && kind <= 39) return QString::number(kind - 31) + QLatin1Char(' ');
    return QString();
}

platform::Currency additionOf(qint32 code) {
    const VariantCodeValue cv = splitVariantCodeValue(TrovaCodiceVariante(QString::number(code), true));
    return cv.value.isEmpty() ? platform::Currency() : readRegionalAmount(cv.value);
}

platform::Currency sumAdditions(const VariantCodes& codes, const QString& oggetto, const QString& procedura) {
    platform::Currency sum;
    for (qint32 code : codes) {
        try {
            sum += additionOf(code);
        } catch (...) {
            TracciaErrore(currentError(), oggetto, procedura);
        }
    }
    return sum;
}

}  // namespace

VariantCodeValue splitVariantCodeValue(const QString& text) {
    VariantCodeValue cv;
    const int dash = text.indexOf('-');
    const QString code = dash < 0 ? text : text.left(dash);
    cv.code = code.trimmed().toInt();
    cv.value = dash < 0 ? QString() : text.mid(dash + 1);
    return cv;
}

QString TrovaCodiceVariante(const QString& text, bool byCode) {
    try {
        if (const qint32 call = courseCallCode(text)) return QString::number(call) + QStringLiteral("-0");
        if (byCode) {
            const qint64 n = static_cast<qint64>(leadingNumber(text));
            if (n == 0 || (n >= 797 && n <= 799)) return QStringLiteral("0-0");
            const QString digits = text.trimmed();
            const int kind = digits.left(2).toInt();
            const VariantRow row = variantBy("CodVariante", digits.mid(2));
            if (!row.found) throw AppError(3021, QStringLiteral("No current record."));
            if (kind == 31) return QStringLiteral("0-0");
            const int portions = kind >= 33 && kind <= 39 ? kind - 31 : 1;
            return QStringLiteral("0-") + valueText(row.valore, portions);
        }
        if (text.isEmpty()) return QStringLiteral("0-0");
        VariantRow row = variantBy("Descrizione", text);
        if (row.found) return QString::number(storedCode(32, row.code)) + '-' + valueText(row.valore, 1);
        QString stripped = QString(text).remove('+').remove('-');
        int quantity = 0;
        if (!stripped.isEmpty() && stripped[0] >= '2' && stripped[0] <= '8') {
            quantity = stripped[0].digitValue();
            stripped.remove(0, 1);
        }
        while (stripped.startsWith(' ')) stripped.remove(0, 1);
        row = variantBy("Descrizione", stripped);
        if (!row.found) return QStringLiteral("0-0");
        if (text.contains('+')) return QString::number(storedCode(30, row.code)) + '-' + valueText(row.valore, 1);
        if (text.contains('-')) return QString::number(storedCode(31, row.code)) + QStringLiteral("-0");
        if (quantity > 0)
            return QString::number(storedCode(31 + quantity, row.code)) + '-' + valueText(row.valore, quantity);
        return QString::number(storedCode(32, row.code)) + '-' + valueText(row.valore, 1);
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("TrovaCodiceVariante"));
        return QStringLiteral("0-0");
    }
}

QString TrovaNomeVariante(qint32 code) {
    try {
        if (code == 0) return QString();
        if (code == 797) return followsText();
        if (code == 798) return startersText();
        if (code == 799) return firstCoursesText();
        const QString digits = QString::number(code);
        const QString variant = digits.startsWith('3') ? digits.mid(2) : digits;
        const VariantRow row = variantBy("CodVariante", variant);
        if (!row.found) return QString();
        const int kind = digits.left(2).toInt();
        return (digits.startsWith('3') ? kindPrefix(kind) : QString()) + row.descrizione;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_Funzioni"), QStringLiteral("TrovaNomeVariante"));
        return QString();
    }
}

qint32 TrovaCodiceVar(const QString& name) {
    try {
        const VariantRow row = variantBy("Descrizione", name);
        if (row.found) return static_cast<qint32>(leadingNumber(row.code));
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("TrovaCodiceVar"));
    }
    return 0;
}

bool CheckPrezzoVariante(const QString& name) {
    try {
        const VariantRow row = variantBy("Descrizione", name);
        return row.found && !row.valore.isNull() && row.valore.toDouble() > 0;
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("CheckPrezzoVariante"));
        return false;
    }
}

platform::Currency AggiunteDaVariante(const VariantCodes& codes) {
    return sumAdditions(codes, QStringLiteral("ModuloFUNZIONI"), QStringLiteral("AggiunteDaVariante"));
}

platform::Currency CostoRealePiatto(const QString& nomeItaliano, const VariantCodes& codes) {
    platform::Currency price;
    try {
        price = centsFromStored(
            dbZorid.scalar(QStringLiteral("SELECT CostoMenu FROM TabellaPiatti WHERE nomeitaliano = ?"), {nomeItaliano}));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), QStringLiteral("CostoRealePiatto"));
    }
    if (price == 0) return {};
    return (price + sumAdditions(codes, QStringLiteral("ModuloFUNZIONI"), QStringLiteral("CostoRealePiatto"))).rounded(2);
}

QString TrovaNomePiatto(const QString& codPiatto) {
    return dbZorid.scalar(QStringLiteral("SELECT nomeitaliano FROM TabellaPiatti WHERE CodPiatto = ?"), {codPiatto}).toString();
}

QString RicavaGenere(const QString& text, bool byCode) {
    try {
        const QString sql = byCode ? QStringLiteral("SELECT TipoPiatto FROM TabellaPiatti WHERE CodPiatto = ?")
                                   : QStringLiteral("SELECT TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ?");
        return dbZorid.scalar(sql, {byCode ? text : storedDishName(text)}).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), QStringLiteral("RicavaGenere"));
        return QString();
    }
}
