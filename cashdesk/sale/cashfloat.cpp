#include "cashdesk/sale/cashfloat.h"

#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/dailytotals.h"

using platform::Currency;

namespace {

// DataMov holds ISO text; a day is the range [day, next day). The bounds are bare dates, so a
// value stored without its time still falls on its day.
QVariantList dayRange(const QDate& d) { return DayRange{d, d}.isoBounds(); }

const QString kDaySum = QStringLiteral("SELECT SUM(%1) FROM FondoCassa WHERE DataMov >= ? AND DataMov < ?");

template <typename Db>
Currency daySum(Db& db, const char* column, const QDate& day) {
    return platform::currencyValue(db.scalar(kDaySum.arg(QLatin1String(column)), dayRange(day)));
}

// The restaurant's daily totals print the cash float of their first day.
const bool cashFloatForDailyTotals = setDefaultDailyCashFloat([](const QDate& day) { return CalcoloFondoCassa(day); });

}  // namespace

void CaricaListaMovimenti() { CaricaListaMovimenti(dbContabilita); }

void CaricaListaMovimenti(platform::Database& db) {
    try {
        const QDate today = platform::now().date();
        platform::UnitOfWork uow(db);
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM FondoCassa WHERE DataMov >= ? AND DataMov < ?"), dayRange(today))
                .toInt() > 0)
            return;
        // The last day that has rows: a day on which nobody started the program is skipped.
        const QDate lastDay = platform::dateTimeValue(uow.scalar(QStringLiteral("SELECT MAX(DataMov) FROM FondoCassa WHERE DataMov < ?"),
                                                                 {today.toString(Qt::ISODate)}))
                                  .date();
        const Currency versamento = lastDay.isValid() ? daySum(uow, "Giacenza", lastDay) : Currency();
        const Currency prelievo;
        uow.exec(QStringLiteral("INSERT INTO FondoCassa (DataMov, DescrizioneMov, Versamento, Prelievo, Giacenza, Note) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {QVariant::fromValue(today), QStringLiteral("Rimanenza del giorno precedente"), QVariant::fromValue(versamento),
                  QVariant::fromValue(prelievo), QVariant::fromValue(versamento - prelievo),
                  QStringLiteral("Riversamento da fondo cassa precedente")});
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), "Modulo_FUNZIONI", "CaricaListaMovimenti");
    }
}

Currency CalcoloFondoCassa(const QDate& day) { return CalcoloFondoCassa(day, dbContabilita); }

Currency CalcoloFondoCassa(const QDate& day, platform::Database& db) {
    try {
        return daySum(db, "Versamento", day) - daySum(db, "Prelievo", day);
    } catch (...) {
        TracciaErrore(currentError(), "Modulo_FUNZIONI", "CalcoloFondoCassa");
        return {};
    }
}
