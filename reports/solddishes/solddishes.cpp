/*
 * Prepares the sold dishes of a period for the list and defines the printed ranking of the
 * best-selling dishes. soldDishRows fetches the order history and narrows it to a category;
 * soldDishTotals then adds up those rows and also repairs them in place, so it should run before
 * they are displayed. The ranking is independent of both: it takes its header and its lines from
 * rptPortatePiuVendute.
 */
#include "reports/solddishes/solddishes.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/database.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Cell positions in a history row, counted from 0. kAmount is also the last cell soldDishTotals
// makes sure exists.
constexpr int kQuantityColumn = 2;
constexpr int kAmount = 5;

}  // namespace

QString SoldDishTotals::quantityText() const {
    return Traduci(QStringLiteral("Totale Quantità")) + QStringLiteral(": ") + regionalNumberText(quantity);
}

QString SoldDishTotals::amountText() const {
    return Traduci(QStringLiteral("Totale Incasso")) + QStringLiteral(": ") + FormattaEuro(amountRegionalText(amount), false);
}

// Without a category, or with one of blanks only, the history comes back as it was read, one row
// per order line and nothing merged.
HistoryRows soldDishRows(const QDate& from, const QDate& to, bool takeAwayOnly, const QString& category) {
    HistoryRows rows = orderHistoryRows(0, from, to, false, takeAwayOnly);
    const QString chosen = category.trimmed();
    if (!chosen.isEmpty()) {
        // The short names of the category's dishes, read once, matched as the database compares
        // them (case and accents aside): the period's lines never cost a query each.
        QHash<QString, QStringList> shortNames;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb FROM TabellaPiatti WHERE TipoPiatto = ? AND NomeAbb IS NOT NULL"), {chosen});
        while (q.next()) {
            const QString name = q.value(0).toString();
            // Several names can fold to the same key, so each key holds a list. The fold only
            // narrows the search; equalUnderJet makes the decision among the candidates.
            shortNames[platform::foldForCompare(name)] << name;
        }
        for (QStringList& r : rows) {
            const QString description = r.value(1);
            const QStringList candidates = shortNames.value(platform::foldForCompare(description));
            const bool found = std::any_of(candidates.begin(), candidates.end(),
                                           [&](const QString& name) { return platform::equalUnderJet(name, description); });
            // The mark replaces the description and tells CompattaVettore which rows to leave out
            // when it merges the others, so it must be set on all rows before that call.
            if (!found) r[1] = QStringLiteral("**");
        }
        CompattaVettore(rows);
    }
    return rows;
}

// Changes the caller's rows: short ones are lengthened to six cells, and a quantity or amount that
// is no number is overwritten with "0". What the list shows therefore agrees with the sums.
SoldDishTotals soldDishTotals(HistoryRows& rows) {
    SoldDishTotals t;
    for (QStringList& r : rows) {
        while (r.size() <= kAmount) r << QString();
        if (!isRegionalNumber(r[kQuantityColumn])) r[kQuantityColumn] = QStringLiteral("0");
        if (!isRegionalNumber(r[kAmount])) r[kAmount] = QStringLiteral("0");
        t.quantity += readRegionalNumber(r[kQuantityColumn]);
        t.amount += amountFromText(r[kAmount]);
    }
    // Rounds once, after adding. Three amounts of 1.004 make 3.012 and so 3.01, where rounding
    // each first would give 3.00. A half goes to the even cent: 2.005 becomes 2.00.
    t.amount = centsHalfEven(t.amount);
    return t;
}

// Reads the table twice: here for the texts of the header, which are then fixed in the definition,
// and again in source for the lines.
ReportDefinition rptPiattiPiuVenduti() {
    QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT * FROM rptPortatePiuVendute"));
    const ReportRows rows = reportRowsOf(q);
    // Gives the named column of the first row as text, or an empty text when there are no rows or
    // no such column, so the header can be built from an empty table too. It refers to the local
    // rows and must not leave this function.
    const auto first = [&](const char* column) {
        const int k = rows.column(QString::fromLatin1(column));
        return rows.rows.empty() || k < 0 ? QString() : reportValueText(rows.rows.front().value(k));
    };
    // With 10 in NumPortateInEsame the title reads "- I 10 Piatti più Venduti -".
    const QString title = rows.rows.empty() ? reportText(QStringLiteral("- Piatti più Venduti -"))
                                            : reportText(QStringLiteral("- I ")) + first("NumPortateInEsame") +
                                                  reportText(QStringLiteral(" Piatti più Venduti -"));
    const SurfaceFont bold{QStringLiteral("Arial"), 10, true};
    ReportDefinition r;
    r.name = QStringLiteral("rptPiattiPiuVenduti");
    r.caption = reportText(QStringLiteral("Piatti più Venduti per genere"));
    r.font = SurfaceFont{QStringLiteral("Arial"), 9};
    r.reportHeader.height = 26;
    r.reportHeader.controls = {ReportControl::label({10, 2, 180, 8}, title, SurfaceFont{QStringLiteral("Arial"), 14, true}, 2),
                               ReportControl::caption({10, 12, 50, 5}, QStringLiteral("Periodo di Riferimento"), bold),
                               ReportControl::label({62, 12, 128, 5}, first("Periodo")),
                               ReportControl::caption({10, 18, 50, 5}, QStringLiteral("GENERE"), bold),
                               ReportControl::label({62, 18, 128, 5}, first("Genere")),
                               ReportControl::line({10, 25}, {190, 25})};
    r.pageHeader.height = 8;
    r.detail.height = 5.5;
    // One entry places both the heading and the field under it, so the two cannot drift apart. The
    // last column ends at 160 + 30 = 190, where the ruled lines end as well.
    const struct {
        const char* caption;
        const char* field;
        double x, w;
        int align;
    } cols[] = {{"Descrizione", "Descrizione", 10, 90, 0}, {"Quantità", "Qta", 100, 28, 1}, {"Percentuale", "Perc", 130, 28, 1},
                {"Media Giorno", "Media", 160, 30, 1}};
    for (const auto& c : cols) {
        r.pageHeader.controls.push_back(ReportControl::caption({c.x, 1, c.w, 5}, QString::fromUtf8(c.caption), bold, c.align));
        r.detail.controls.push_back(ReportControl::field({c.x, 0.5, c.w, 4.5}, QString::fromLatin1(c.field), {}, c.align));
    }
    r.pageHeader.controls.push_back(ReportControl::line({10, 7}, {190, 7}));
    // Captures nothing, so it stays valid after this function has returned with the report
    // definition.
    r.source = [] {
        QSqlQuery all = dbContabilita.query(QStringLiteral("SELECT * FROM rptPortatePiuVendute"));
        return reportRowsOf(all);
    };
    return r;
}
