/*
 * Finds the next material code by reading the codes of Magazzino as text and parsing them one by
 * one; codes that are no numbers are passed over.
 */
#include "core/stockitems.h"

#include "core/databaseset.h"

QString nextMaterialCode(platform::UnitOfWork& uow) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale FROM Magazzino"));
    double largest = 0;
    bool any = false;
    while (q.next()) {
        bool ok = false;
        const double v = q.value(0).toString().trimmed().toDouble(&ok);
        if (ok && (!any || v > largest)) {
            largest = v;
            any = true;
        }
    }
    // A fraction is cut before the one is added: 12.7 as the largest gives 13.
    return QString::number(any ? static_cast<qint64>(largest) + 1 : 1);
}

QString calcolacodmateriale() {
    platform::UnitOfWork uow(DbBar);
    const QString code = nextMaterialCode(uow);
    // Nothing is reserved: a second call before a row is added returns the same code.
    uow.rollback();
    return code;
}
