/*
 * Turns dish codes into numbers and back to find the code a new dish gets. One path scans every
 * code for its largest leading number and adds one; the other steps on from the last code in text
 * order until it meets a free one. Both read through the caller's unit of work, so choosing a code
 * and inserting the dish can share one transaction.
 */
#include "restaurant/dishes/dishcodes.h"

#include "core/base/keywords.h"

#include <QSqlQuery>
#include <algorithm>

QString followingDishCode(const QString& code) {
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    return QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
}

// Reads digits up to the first other character: "000012P" gives 12, "P12" and an empty code give
// 0. The limit is tested before multiplying, so the value never grows past 15 digits.
qint64 leadingCodeValue(const QString& code) {
    qint64 v = 0;
    for (const QChar c : code) {
        if (!c.isDigit() || c.unicode() > 127) break;
        if (v > 99999999999999LL) break;  // 15 digits are plenty for a dish code
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

QString archiveDishCode(qint64 value) { return QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0')); }

QString nextArchiveDishCode(platform::UnitOfWork& uow) {
    qint64 top = 0;
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE CodPiatto IS NOT NULL"));
    while (q.next()) top = std::max(top, leadingCodeValue(q.value(0).toString()));
    return archiveDishCode(top + 1);
}

QString nextDishCode(platform::UnitOfWork& uow, const QString& none) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE CodPiatto NOT LIKE '%P' "
                                           "ORDER BY CodPiatto DESC LIMIT 1"));
    if (!q.next()) return none;
    QString code = followingDishCode(q.value(0).toString());
    q.finish();
    // Codes stored without their leading zeros sort after the six-digit ones: the next code is
    // never one a dish already has, nor another dish's number written otherwise.
    while (uow.scalar(QStringLiteral("SELECT 1 FROM TabellaPiatti WHERE CodPiatto = ? OR "
                                     "(CodPiatto NOT LIKE '%P' AND CodPiatto NOT GLOB '*[^0-9 ]*' AND CAST(CodPiatto AS INTEGER) = ?)"),
                      {code, code.toLongLong()})
               .isValid())
        code = followingDishCode(code);
    return code;
}
