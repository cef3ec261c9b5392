#include "restaurant/dishes/dishcodes.h"

QString followingDishCode(const QString& code) {
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    return QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
}

QString nextDishCode(platform::UnitOfWork& uow, const QString& none) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE CodPiatto NOT LIKE '%P' "
                                           "ORDER BY CodPiatto DESC LIMIT 1"));
    if (!q.next()) return none;
    return followingDishCode(q.value(0).toString());
}
