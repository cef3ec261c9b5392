/*
 * Fills the room panel from a single query that brings one row for each dish line of the room's
 * open orders. The rows come sorted by order, so the loop takes covers, table, waiter and time
 * when the order changes, and adds a list row and its worth for each dish line. The totals are
 * written once after the loop. The work is split into runStep calls, so that a bad value in one
 * row does not stop the other rows.
 */
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/settings/stationsettings.h"
#include "platform/currency.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

const QString kObject = QStringLiteral("Modulo_FUNZIONI"), kProc = QStringLiteral("IncassoSala");

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Accepts an ISO date and time ("2020-01-31T20:15:00" gives "20:15") or a bare time ("9:05:00"
// gives "09:05"); other text is shown as stored.
QString hourMinutes(const QVariant& v) {
    const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (dt.isValid()) return dt.time().toString(QStringLiteral("HH:mm"));
    const QTime t = QTime::fromString(v.toString(), QStringLiteral("H:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : v.toString();
}

// Keeps "no value" apart from zero: null, unreadable and infinite values answer nullopt, so the
// caller can leave the amount out. Text is read with the regional number marks.
std::optional<double> numberIn(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    const auto n = readNumberWith(v.toString(), regionalMarks());
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// The table column: the label on one line; elsewhere than in Italian the covers word is "Cov".
QString tableText(QString label) {
    // The line break CR LF becomes one space: "12\r\nCop 4" reads "12 Cop 4", and "12 Cov 4" where
    // the language is not Italian. Only the first "Cop", in this exact case, is replaced.
    label.replace(QLatin1Char('\r'), QLatin1Char(' '));
    label.remove(QLatin1Char('\n'));
    if (!station().italian()) {
        const int p = label.indexOf(QLatin1String("Cop"));
        if (p >= 0) label.replace(p, 3, QStringLiteral("Cov"));
    }
    return label;
}

}  // namespace

// The checks run from cheapest to dearest: another kind of station leaves before the plan window
// is asked for, and with the setting off the frame is hidden without any reading.
void IncassoSala(const QString& sala) {
    if (!station().administrator()) return;
    TablePlanForm* plan = nullptr;
    if (!runStep(kObject, kProc, [&] { plan = &tablePlanForm(); })) return;
    if (!stationSettings().IncassoSala) {
        runStep(kObject, kProc, [&] { plan->frIncasso->hide(); });
        return;
    }
    platform::Currency takings;  // what the room's open orders are worth
    qint64 covers = 0;
    runStep(kObject, kProc, [&] {
        plan->FrPiattiServizio->setTitle(Traduci(QStringLiteral("Lista Piatti in servizio")) + QLatin1Char(' ') +
                                         Traduci(QStringLiteral("Sala")) + QStringLiteral(": ") +
                                         restaurantState().StanzaCorrente);
    });
    ListModel& list = plan->ListPiatti->model();
    list.clear();
    // The room's open orders with their dish lines, in one reading: an order without lines
    // still brings its covers.
    QSqlQuery rows;
    // Label and dish name come from subqueries limited to one row, because joining those tables
    // would repeat a dish line, and its price, for every duplicate number or code. The counts
    // beside them tell a missing row (the code is shown) from a row with a null name (shown
    // empty). Sorting by o.rowid after the start time keeps the lines of one order together even
    // when two orders started at the same time; the loop depends on that.
    const bool readable = runStep(kObject, kProc, [&] {
        rows = cnZorid.query(
            QStringLiteral("SELECT o.rowid, o.CodTavolo, o.OraInizio, o.NumCoperti, o.codcollaboratore, "
                           "(SELECT label FROM TabellaTavoli t WHERE t.NumTavolo = o.CodTavolo ORDER BY rowid LIMIT 1), "
                           "(SELECT COUNT(*) FROM TabellaTavoli t WHERE t.NumTavolo = o.CodTavolo), "
                           "l.rowid, l.CodPiatto, l.numpiattiordinati, l.numpiattiserviti, l.alchilo, l.Peso, l.PriceDinamico, "
                           "(SELECT p.nomeitaliano FROM TabellaPiatti p WHERE p.codpiatto = l.CodPiatto ORDER BY rowid LIMIT 1), "
                           "(SELECT COUNT(*) FROM TabellaPiatti p WHERE p.codpiatto = l.CodPiatto) "
                           "FROM TabellaTavoloCamerieri o LEFT JOIN TabellaOrdiniCucina l ON l.NumOrdine = o.numordine "
                           "WHERE o.Sala = ? ORDER BY o.OraInizio, o.rowid, l.rowid"),
            {sala});
    });
    // Starts invalid and so differs from every rowid: the first row always opens an order.
    QVariant order;
    QString table, waiter, time;
    while (readable && rows.next()) {
        // Covers are added only here: an order for 4 with three dish lines arrives as three rows
        // but counts 4, not 12.
        if (rows.value(0) != order) {
            order = rows.value(0);
            runStep(kObject, kProc, [&] { covers += rows.value(3).toLongLong(); });
            table = tableText(rows.value(6).toInt() > 0 ? textOf(rows.value(5)) : textOf(rows.value(1)));
            waiter = textOf(rows.value(4));
            time = hourMinutes(rows.value(2));
        }
        if (rows.value(7).isNull()) continue;  // an order without dish lines
        const QString dish = rows.value(15).toInt() > 0 ? shownDishName(textOf(rows.value(14))) : textOf(rows.value(8));
        const double served = rows.value(10).toDouble();
        ListItem& row = list.add(table);
        // A line with nothing served yet is listed with quantity 1.
        row.setSubItems(1, QString::number(served <= 0 ? 1 : served));
        row.setSubItems(2, dish);
        row.setSubItems(3, waiter);
        row.setSubItems(4, time);
        const auto stored = numberIn(rows.value(13));
        if (!stored) continue;  // no value: listed, adds nothing
        // The list shows the served quantity, but the worth uses the ordered one: 3 ordered and 1
        // served at 5.00 lists 1 and adds 15.00. For a dish sold by weight, a Peso of 350 goes to
        // weighedAmount as 0.35. A missing or unreadable weight or quantity adds nothing.
        runStep(kObject, kProc, [&] {
            const platform::Currency price = platform::Currency::fromDouble(*stored);
            if (rows.value(11).toBool()) {
                // The weight in grams, priced as the bill prices it.
                if (const auto grams = rows.value(12).isNull() ? std::nullopt : readStoredNumber(rows.value(12).toString())) takings += weighedAmount(price, *grams / 1000);
            } else if (const auto ordered = numberIn(rows.value(9))) {
                takings += price * *ordered;
            }
        });
    }
    // Called once, after all rows are in. It is reached after a failed reading too, so the panel
    // then shows an empty list and zero totals rather than those of the room before.
    list.changed();
    runStep(kObject, kProc, [&] {
        plan->lblIncassoSala->setText(roundedAmountText(takings));
        plan->LblTotCop->setText(QString::number(covers));
        plan->LblTotIncasso->setText(roundedAmountText(takings));
    });
}
