/*
 * Tells whether a table is taken by splitting the codes of the room's open orders into table
 * numbers, and adapts text for two ticket printers.
 */
#include "restaurant/tableplan/tablejoin.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"

#include <QList>

QString VerificaComanda(qint16 table, const QString& room, qint16 mode) { return VerificaComanda(table, room, mode, dbZorid); }

// Whole numbers are compared, not text: with the code 3-4-12 open, table 4 answers "0;0" and table
// 1 "0;OK".
QString VerificaComanda(qint16 table, const QString& room, qint16, platform::Database& db) {
    const QString oggetto = QStringLiteral("ModuloFUNZIONI"), procedura = QStringLiteral("VerificaComanda");
    QList<qint16> taken;
    try {
        // Sala compares through the JET collation of its column.
        QSqlQuery q = db.query(QStringLiteral("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE Sala = ?"), {room});
        while (q.next()) {
            const QStringList parts = q.value(0).toString().split('-');
            for (const QString& part : parts) {
                bool ok = false;
                const int n = part.trimmed().toInt(&ok);
                // A bad part is logged and skipped while its neighbours still count: "3-A-5" takes
                // 3 and 5. Text logs error 13, and a number outside 16 bits, such as 40000, logs
                // error 6.
                if (!ok || n < -32768 || n > 32767) {
                    TracciaErrore(AppError(ok ? 6 : 13, ok ? "Overflow" : "Type mismatch: " + part), oggetto, procedura);
                    continue;
                }
                taken << static_cast<qint16>(n);
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
        return QStringLiteral("0;OK");
    }
    return taken.contains(table) ? QStringLiteral("0;0") : QStringLiteral("0;OK");
}

QString FiltraCharPrint(const QString& text) {
    const QString model = fiscalDevice().NameHD.toUpper();
    // For any other printer model the text goes back unchanged; for these two "1,50" becomes
    // "1'50".
    if (model != QLatin1String("SLIP") && model != QLatin1String("TM295")) return text;
    QString out = text;
    return out.replace(',', '\'');
}
