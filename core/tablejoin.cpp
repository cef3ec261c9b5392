/*
 * Tells whether a table number already appears in a room's rows of TabellaTavoloCamerieri, and
 * adapts text to two ticket printer models.
 */
#include "core/tablejoin.h"

#include "core/errorlog.h"
#include "core/stationsettings.h"
#include "core/stationstate.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>

// The false keeps Qt from opening the connection as part of this lookup.
QString VerificaComanda(qint16 table, const QString& room, qint16 mode) {
    // The database layer registers its handles as connections of the same name.
    return VerificaComanda(table, room, mode, QSqlDatabase::database(QStringLiteral("dbZorid"), false));
}

QString VerificaComanda(qint16 table, const QString& room, qint16, const QSqlDatabase& db) {
    const QString oggetto = QStringLiteral("ModuloFUNZIONI"), procedura = QStringLiteral("VerificaComanda");
    QList<qint16> taken;
    try {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE Sala = ?"));
        q.addBindValue(room);
        if (!q.exec()) throw AppError(ErrNo::DatabaseError, q.lastError().text());
        while (q.next()) {
            // One cell can name several tables: "12-13-14" takes 12, 13 and 14.
            const QStringList parts = q.value(0).toString().split('-');
            for (const QString& part : parts) {
                bool ok = false;
                const int n = part.trimmed().toInt(&ok);
                // A bad part is logged and skipped while the others still count: "12-x-14" takes
                // 12 and 14, and 40000 is logged as an overflow.
                if (!ok || n < -32768 || n > 32767) {
                    TracciaErrore(AppError(ok ? 6 : 13, ok ? "Overflow" : "Type mismatch: " + part), oggetto, procedura);
                    continue;
                }
                taken << static_cast<qint16>(n);
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
        // A failed query gives the same answer as a table that is not taken.
        return QStringLiteral("0;OK");
    }
    return taken.contains(table) ? QStringLiteral("0;0") : QStringLiteral("0;OK");
}

QString FiltraCharPrint(const QString& text) {
    const QString model = fiscalDevice().NameHD.toUpper();
    if (model != QLatin1String("SLIP") && model != QLatin1String("TM295")) return text;
    QString out = text;
    // On these two models "3,50" is printed as "3'50".
    return out.replace(',', '\'');
}
