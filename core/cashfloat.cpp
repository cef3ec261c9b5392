/*
 * Carries the cash balance from day to day in FondoCassa and works out the balance of one day. The
 * forms without a connection look up the registered one and pass it to the forms that do the work.
 * Every query goes through run(), which throws on failure; the public functions catch that and log
 * it, so a caller learns of a failure only from the log.
 */
#include "core/cashfloat.h"

#include "core/errorlog.h"
#include "platform/clock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// The false keeps Qt from opening a closed connection by itself; a query on it then fails and ends
// in the caller's catch.
QSqlDatabase contabilita() {
    // The database layer registers its handles as connections of the same name.
    return QSqlDatabase::database(QStringLiteral("dbContabilita"), false);
}

// Date/Time columns hold ISO text: a day is the range [day, next day).
QString dayStart(const QDate& d) { return d.toString(Qt::ISODate); }

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw AppError(ErrNo::DatabaseError, q.lastError().text());
    return q;
}

// Money sums to the Currency resolution (4 decimals).
double currency(const QVariant& v) { return v.isNull() ? 0 : std::round(v.toDouble() * 10000) / 10000; }

// expr becomes part of the SQL text, so it must be a column name or expression written in the
// code. SUM over no rows is NULL, which currency() turns into 0.
double daySum(const QSqlDatabase& db, const QString& expr, const QDate& day) {
    QSqlQuery q = run(db, "SELECT SUM(" + expr + ") FROM FondoCassa WHERE DataMov >= ? AND DataMov < ?",
                      {dayStart(day), dayStart(day.addDays(1))});
    return q.next() ? currency(q.value(0)) : 0;
}

}  // namespace

void CaricaListaMovimenti() { CaricaListaMovimenti(contabilita()); }

void CaricaListaMovimenti(const QSqlDatabase& db) {
    QSqlDatabase conn = db;
    bool open = false;
    try {
        const QDate today = platform::now().date();
        // When transaction() returns false, for instance inside one already begun, the row is
        // still written, but commit and rollback are left to whoever began it.
        open = conn.transaction();
        QSqlQuery rows = run(db, "SELECT COUNT(*) FROM FondoCassa WHERE DataMov >= ? AND DataMov < ?",
                             {dayStart(today), dayStart(today.addDays(1))});
        if (rows.next() && rows.value(0).toInt() > 0) {
            if (open) conn.commit();
            return;
        }
        // The last day that has rows: a day on which nobody started the program is skipped.
        QSqlQuery last = run(db, "SELECT MAX(DataMov) FROM FondoCassa WHERE DataMov < ?", {dayStart(today)});
        double balance = 0;
        if (last.next() && !last.value(0).isNull()) {
            const QDate lastDay = QDate::fromString(last.value(0).toString().left(10), Qt::ISODate);
            // The carried balance is the sum of that day's Giacenza, so each row must hold its own
            // deposit less withdrawal and not a running total: rows of 100, 50 and -20 carry 130.
            if (lastDay.isValid()) balance = daySum(db, "Giacenza", lastDay);
        }
        const double versamento = balance, prelievo = 0;
        run(db,
            "INSERT INTO FondoCassa (DataMov, DescrizioneMov, Versamento, Prelievo, Giacenza, Note) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {today.toString(Qt::ISODate) + " 00:00:00", QStringLiteral("Rimanenza del giorno precedente"), versamento,
             prelievo, versamento - prelievo, QStringLiteral("Riversamento da fondo cassa precedente")});
        // A failed commit throws so that the catch below rolls the new row back and logs the
        // error.
        if (open && !conn.commit()) throw AppError(ErrNo::DatabaseError, conn.lastError().text());
    } catch (...) {
        if (open) conn.rollback();
        TracciaErrore(currentError(), "Modulo_FUNZIONI", "CaricaListaMovimenti");
    }
}

double CalcoloFondoCassa(const QDate& day) { return CalcoloFondoCassa(day, contabilita()); }

double CalcoloFondoCassa(const QDate& day, const QSqlDatabase& db) {
    try {
        // Both sums are already rounded, but their difference can stray again (0.3 - 0.1 gives
        // 0.19999999999999998), so it is rounded once more.
        return std::round((daySum(db, "Versamento", day) - daySum(db, "Prelievo", day)) * 10000) / 10000;
    } catch (...) {
        TracciaErrore(currentError(), "Modulo_FUNZIONI", "CalcoloFondoCassa");
        return 0;
    }
}
