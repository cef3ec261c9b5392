#include "restaurant/reports/dayreport.h"

#include "core/base/businessday.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "platform/database.h"
#include "restaurant/bill/orderhistoryrow.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Rows of the table within the days, with their date and their time text read as a time of day.
template <typename Each>
void rowsOfDays(const QString& table, const QString& dateColumn, const QString& timeColumn, const QString& extra, const DayRange& days,
                Each each) {
    BoundConditions where;
    where.addDays(dateColumn, days);
    QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT %1, %2, Coperti FROM %3 WHERE %4%5")
                                          .arg(dateColumn, timeColumn, table, where.sql(), extra),
                                      where.values());
    while (q.next()) {
        QTime time;
        try {
            time = readTimeOfDay(q.value(1).toString());
        } catch (const AppError&) {
            continue;  // no time of issue: in no business day
        }
        each(platform::dateTimeValue(q.value(0)).date(), time, q.value(2).toLongLong());
    }
}

}  // namespace

DayReportFigures dayReportFigures(const QDate& day) {
    DayReportFigures f;
    // Each figure on its own: one that cannot be read is logged and keeps what it reached.
    const auto step = [](const std::function<void()>& work) {
        runStep(QStringLiteral("frmRapportoVenduto"), QStringLiteral("RecuperoDatiStorico"), work);
    };
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumCoperti FROM TabellaTavoloCamerieri"));
        while (q.next()) {
            ++f.openTables;
            f.coversAtOpenTables += q.value(0).toLongLong();
        }
    });
    step([&] {
        BoundConditions where;
        where.addDays(QStringLiteral("Data"), DayRange{day, day});
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT descrizionepiatto, Quantita FROM StoricoComande WHERE ") + where.sql(),
                                          where.values());
        while (q.next()) {
            const long quantity = std::lround(q.value(1).toDouble());
            // A line too large for the list's quantity shows 0 there; the total keeps all of it.
            const bool fits = quantity >= std::numeric_limits<qint16>::min() && quantity <= std::numeric_limits<qint16>::max();
            f.lines.push_back({shownHistoryDescription(q.value(0).toString()), fits ? qint16(quantity) : qint16(0)});
            f.dishesServed += quantity;
        }
    });
    const QTime start = businessDayStart();
    // Invoices: after 05:00:00 of the day, or up to and including 05:00:00 of the next.
    step([&] {
        rowsOfDays(QStringLiteral("Fatture"), QStringLiteral("DataFattura"), QStringLiteral("OrarioEmissione"), QString(),
                   DayRange{day, day.addDays(1)}, [&](const QDate& d, const QTime& t, qint64 covers) {
                       if ((d == day && t > start) || (d == day.addDays(1) && t <= start)) f.coversServed += covers;
                   });
    });
    // Paid receipts of the day from 05:00: the recorded ones and the fiscal receipts of table bills.
    for (const QString& receipts : {QStringLiteral("Ricevute"), QStringLiteral("RicevuteStFiscale")})
        step([&] {
            rowsOfDays(receipts, QStringLiteral("Data"), QStringLiteral("OraEmissione"), QStringLiteral(" AND Saldata <> 0"),
                       DayRange{day, day}, [&](const QDate&, const QTime& t, qint64 covers) {
                           if (t >= start) f.coversServed += covers;
                       });
        });
    return f;
}
