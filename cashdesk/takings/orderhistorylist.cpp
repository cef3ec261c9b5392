/*
 * Reads the order history of a period as rows of seven text cells and merges rows of the same
 * description into one. The mode chooses the source: the accounting database, the yearly backup
 * files or the deleted courses. The rows either go straight into a list or pass one by one through
 * a RowCompactor, which adds up quantities and amounts and finally sorts by amount. Cells are
 * known by position only, so the readers and the compactor must agree that 1 is the description, 2
 * the quantity and 5 the amount; the deleted courses use another layout.
 */
#include "cashdesk/takings/orderhistorylist.h"

#include "core/data/databaseset.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/settings/zoridini.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/orders/orderrows.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlRecord>
#include <cstring>

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString numberText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }
// A missing or unreadable date gives an empty cell.
QString dateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    return d.isValid() ? regionalShortDate(d.date()) : QString();
}

// The amount with two decimals in the regional form; grouped: with thousands marks.
QString twoDecimals(platform::Currency value, bool grouped) {
    const NumberMarks marks = regionalMarks();
    // The text has a decimal point at this stage, whatever the region; the regional marks are put
    // in below.
    QString t = value.rounded(2).toText(2);
    // The sign is set aside first, or the grouping would count it as a digit and turn -123 into
    // "-.123". With a point for thousands and a comma for decimals, 1234567.5 gets its marks at
    // positions 4 and 1 and becomes "1.234.567,50".
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t.remove(0, 1);
    QString whole = t.section(QLatin1Char('.'), 0, 0);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, marks.grouping);
    return (negative ? QStringLiteral("-") : QString()) + whole + marks.decimal + t.section(QLatin1Char('.'), 1, 1);
}

// A half-open span, to be used with >= and <: a period ending on 12 March stops before 00:00 on
// the 13th, so entries at any hour of the last day are included.
QVariantList period(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

// The room and time of issue of the documents of those codes: each code's first row (by rowid,
// as the look-up along the code's index finds it), all in one statement.
struct SettlingDocument {
    QString room, time;
};
// The table and column names are pasted into the statement, so they must be fixed names from the
// code; the codes themselves are bound as a value.
QHash<QString, SettlingDocument> settlingDocuments(const QString& table, const QString& code, const QString& time,
                                                   const QStringList& codes) {
    QHash<QString, SettlingDocument> out;
    if (codes.isEmpty()) return out;
    // The codes travel as one JSON array in a single parameter, so their number does not change
    // the statement.
    const QByteArray list = QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact);
    QSqlQuery q = cnContabilita.query(QStringLiteral("SELECT %2, Sala, %3 FROM %1 WHERE %2 IN (SELECT value FROM json_each(?)) ORDER BY rowid")
                                          .arg(table, code, time),
                                      {QString::fromUtf8(list)});
    while (q.next()) {
        const QString key = text(q.value(0));
        // Rows arrive by rowid and the first of each code is kept; without the test a later
        // duplicate would replace it.
        if (!out.contains(key)) out.insert(key, {text(q.value(1)), text(q.value(2))});
    }
    return out;
}

void closedOrders(HistoryRows& rows, const QDate& from, const QDate& to, bool byTime, bool takeAwayOnly) {
    // The receipt table follows the printer now set for this station, so it decides where the room
    // and time of older receipts are looked up too.
    const QString receipts = fiscalDevice().fiscalPrinter() ? QStringLiteral("RicevuteStFiscale")
                                                                                         : QStringLiteral("Ricevute");
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    // The lines of the period, then the room and time of the documents that settled them, each
    // kind read once for all its codes (not six look-ups per line).
    struct Line {
        QString order, description, quantity, code, day;
        QVariant value, when;
        bool invoice;
    };
    std::vector<Line> lines;
    QStringList invoiceCodes, receiptCodes;
    QSet<QString> seenInvoices, seenReceipts;
    {
        QSqlQuery q = cnContabilita.query(QStringLiteral("SELECT numordine, descrizionepiatto, Quantita, cod_fattura_ricevuta, Data, "
                                                         "CostoValore, flag_fattura FROM StoricoComande WHERE Data >= ? AND Data < ?"),
                                          period(from, to));
        while (q.next()) {
            // The values follow the member order of Line, not the column order: column 5 fills the
            // amount before column 4 fills the date. A new member or column must be fitted into
            // both.
            Line l{text(q.value(0)), text(q.value(1)), numberText(q.value(2)), text(q.value(3)), dateText(q.value(4)),
                   q.value(5), q.value(4), q.value(6).toBool()};
            // Invoices and receipts are numbered in separate tables, so code "12" may occur in
            // both and has to be looked up once in each.
            QSet<QString>& seen = l.invoice ? seenInvoices : seenReceipts;
            if (!q.value(3).isNull() && !seen.contains(l.code)) {
                seen.insert(l.code);
                (l.invoice ? invoiceCodes : receiptCodes) << l.code;
            }
            lines.push_back(std::move(l));
        }
    }
    const QHash<QString, SettlingDocument> invoices =
        settlingDocuments(QStringLiteral("Fatture"), QStringLiteral("NumFattura"), QStringLiteral("OrarioEmissione"), invoiceCodes);
    const QHash<QString, SettlingDocument> settled =
        settlingDocuments(receipts, QStringLiteral("CodRicevuta"), QStringLiteral("OraEmissione"), receiptCodes);
    const HistoryAmounts amounts;
    for (const Line& l : lines) {
        // A line whose document is not found keeps an empty room and noon as its time, and the
        // filters below judge it by these.
        QString room, time = QStringLiteral("12:00:00");
        const QHash<QString, SettlingDocument>& documents = l.invoice ? invoices : settled;
        if (const auto d = documents.constFind(l.code); d != documents.constEnd()) {
            room = d->room;
            time = d->time;
        }
        // The time of day comes from the document, but the date from the history line.
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(l.when).date(), time)) continue;
        if (takeAwayOnly && !isTakeAwayRoom(room)) continue;
        // Discount rows are left out of this list; the yearly files' reader keeps them.
        if (amounts.isDiscount(l.description)) continue;
        // Cell 3 is the document's code and cell 6 its kind here, where the yearly files give
        // Genere and the time. A Null amount is formatted from an empty text instead of going
        // through the amount conversion.
        rows << QStringList{l.order,
                            l.description,
                            l.quantity,
                            l.code,
                            l.day,
                            l.value.isNull() ? FormattaEuro(QString(), true) : amountText(amounts(l.description, l.value), true),
                            parolaChiave(l.invoice ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"))};
    }
}

// The year only selects the file; the rows are still limited by the full period. The connection is
// local to this call, so a second year opens its own.
void yearlyFile(HistoryRows& rows, int year, const QDate& from, const QDate& to, bool byTime) {
    platform::Database file(QStringLiteral("StoricoAnno"));
    file.open(station().PathBackup + QStringLiteral("\\Storico") + QString::number(year) + QStringLiteral(".mdb"));
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    QSqlQuery q = file.query(QStringLiteral("SELECT numordine, descrizionepiatto, Quantita, Genere, Data, CostoValore, Ora "
                                            "FROM StoricoComande WHERE Data >= ? AND Data < ? ORDER BY Data, Ora"),
                             period(from, to));
    const HistoryAmounts amounts;
    while (q.next()) {
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(q.value(4)).date(), text(q.value(6))))
            continue;
        // The amounts carry no thousands marks here, unlike those the compactor writes.
        rows << QStringList{text(q.value(0)), text(q.value(1)), numberText(q.value(2)), text(q.value(3)),
                            dateText(q.value(4)), twoDecimals(amounts(text(q.value(1)), q.value(5)), false), text(q.value(6))};
    }
}

// Rows are chosen by Data, but the time test pairs OraAnnul with DataAnnul, which may be another
// day. Cell 2 is the course and cell 5 the covers, so these rows do not fit the compactor, which
// adds up those two cells.
void deletedCourses(HistoryRows& rows, const QDate& from, const QDate& to, bool byTime) {
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    QSqlQuery q = cnZorid.query(QStringLiteral("SELECT Data, OraAnnul, portata, Qta, Tavolo, Coperti, Sala, DataAnnul FROM "
                                               "PortateEliminate WHERE Data >= ? AND Data < ? ORDER BY Data, OraAnnul"),
                                period(from, to));
    while (q.next()) {
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(q.value(7)).date(), text(q.value(1))))
            continue;
        rows << QStringList{dateText(q.value(0)), text(q.value(1)), text(q.value(2)), numberText(q.value(3)),
                            text(q.value(4)), text(q.value(5)), text(q.value(6))};
    }
}

}  // namespace

HistoryRows orderHistoryRows(qint16 mode, const QDate& from, const QDate& to, bool byTime, bool takeAwayOnly) {
    HistoryRows rows;
    try {
        switch (mode) {
        case 0:
            closedOrders(rows, from, to, byTime, takeAwayOnly);
            break;
        case 1:
            yearlyFile(rows, from.year(), from, to, byTime);
            // A period across New Year reads two files: 28 December 2022 to 3 January 2023 takes
            // Storico2022 and then Storico2023, so the rows stay in date order.
            if (to.year() != from.year()) yearlyFile(rows, to.year(), from, to, byTime);
            break;
        case 2:
            deletedCourses(rows, from, to, byTime);
            break;
        default:
            break;
        }
    } catch (...) {
        // The rows read before the failure are still returned, so a caller may receive a partial
        // list. Another mode than the three gives an empty one.
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("Modulo zorid"), e.description);
    }
    return rows;
}

namespace {

// Logs a failure of one merge or comparison and lets the work go on; a caller that must know the
// outcome sets its own flag as the last act of the step.
void logged(const std::function<void()>& step) {
    runStep(QStringLiteral("Compatta Vettore"), QStringLiteral("CompattaVettore Err:") + QString::number(PassoErrore), step);
}

// A row with this description counts as already merged and is dropped by add.
const QString kMerged = QStringLiteral("**");

// Brings the larger amounts first, each row's amount read once; a row whose amount is no number
// is compared as read each time (its failure logged) and never moves ahead of another.
void orderRows(HistoryRows& rows) {
    std::vector<std::optional<platform::Currency>> amounts;
    amounts.reserve(size_t(rows.size()));
    for (const QStringList& r : rows) {
        std::optional<platform::Currency> a;
        try {
            // A failure is not logged at this point; the empty entry sends the row to the
            // comparison below, which reads the text again and logs it.
            a = readRegionalAmount(r[5]);
        } catch (...) {
        }
        amounts.push_back(a);
    }
    // An exchange sort that does not keep the order of equal amounts: 5 (first), 5 (second), 9
    // becomes 9, 5 (second), 5 (first).
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const std::optional<platform::Currency>&ai = amounts[size_t(i)], &aj = amounts[size_t(j)];
            if (ai && aj) {
                if (*aj > *ai) {
                    rows.swapItemsAt(i, j);
                    // The amounts run parallel to the rows and must be swapped with them, or later
                    // comparisons would use another row's figure.
                    std::swap(amounts[size_t(i)], amounts[size_t(j)]);
                }
                continue;
            }
            logged([&] {
                if (readRegionalNumber(rows[j][5]) > readRegionalNumber(rows[i][5])) rows.swapItemsAt(i, j);
            });
        }
}

}  // namespace

// Each row is added into the first earlier row of its description that takes it; a row that
// cannot be added (a cell that is no number) is tried on the next one and, taken in by none,
// takes in the later rows itself.
bool RowCompactor::add(QStringList row) {
    while (row.size() < 7) row << QString();
    if (row[1] == kMerged) return false;
    // Descriptions are matched without regard to case. The list holds positions in rows_, in the
    // order the rows were kept.
    QList<qsizetype>& earlier = takers_[row[1].toUpper()];
    for (qsizetype i : earlier) {
        bool merged = false;
        logged([&] {
            QStringList& into = rows_[i];
            // Both sums and both texts are ready before a cell is written, so a failed read leaves
            // the earlier row as it was. With a decimal comma, "2" and "10,00" joined by "1" and
            // "5,50" give "3" and "15,50".
            const double quantity = number(into[2]) + number(row[2]);
            const platform::Currency sum = amount(into[5]) + amount(row[5]);
            quint64 bits = 0;
            // The exact bit pattern of the sum is the key, so a stored text is reused only for the
            // identical value.
            std::memcpy(&bits, &quantity, sizeof bits);
            auto q = numberTexts_.constFind(bits);
            if (q == numberTexts_.constEnd()) q = numberTexts_.insert(bits, regionalNumberText(quantity));
            auto a = amountTexts_.constFind(sum.raw());
            if (a == amountTexts_.constEnd()) a = amountTexts_.insert(sum.raw(), twoDecimals(sum, true));
            into[2] = *q;
            into[5] = *a;
            merged = true;
        });
        // False tells the caller that the row is not kept as one of its own.
        if (merged) return false;
    }
    // The position is noted before the row is appended, when the size still equals the index it
    // will get. True is returned exactly when rows_ grows, which the list version relies on.
    earlier << rows_.size();
    rows_ << std::move(row);
    return true;
}

// A text that is no number is read again each time, so that its failure is thrown and logged.
double RowCompactor::number(const QString& text) {
    if (const auto it = numbers_.constFind(text); it != numbers_.constEnd()) return *it;
    const double v = readRegionalNumber(text);
    numbers_.insert(text, v);
    return v;
}

// Like number, it remembers successful reads only and throws for a text that is no amount.
platform::Currency RowCompactor::amount(const QString& text) {
    if (const auto it = amounts_.constFind(text); it != amounts_.constEnd()) return *it;
    const platform::Currency v = readRegionalAmount(text);
    amounts_.insert(text, v);
    return v;
}

// Gives other code the same amount format that merged rows carry in cell 5.
QString mergedAmountText(platform::Currency value) { return twoDecimals(value, true); }

// Sorting has to wait until the last add, because the positions noted for each description would
// point to other rows afterwards. The rows are moved out, so the compactor is used up by this
// call.
HistoryRows RowCompactor::ordered() && {
    orderRows(rows_);
    return std::move(rows_);
}

void CaricaStoricoComande(qint16 mode, const QDate& from, const QDate& to, ListModel& list, bool byTime,
                          bool takeAwayOnly) {
    list.clear();
    if (list.columnCount() >= 1) list.column(1).Text = Traduci(QStringLiteral("Genere"));
    for (const QStringList& r : orderHistoryRows(mode, from, to, byTime, takeAwayOnly)) {
        ListItem& item = list.add(r.value(0));
        // A cell that a row lacks reads as an empty text.
        for (int k = 1; k <= 6; ++k) item.setSubItems(k, r.value(k));
    }
    // Notified once, after the last row, not for each item.
    list.changed();
}

void CompattaVettore(HistoryRows& rows) {
    RowCompactor c;
    // The rows are moved out one by one; the vector gets its contents back only from the
    // assignment below.
    for (QStringList& r : rows) c.add(std::move(r));
    rows = std::move(c).ordered();
}

void CompattaVettore(ListModel& list) {
    // The merged items taken out in one go, the others kept in place.
    RowCompactor c;
    std::vector<ListItem> kept;
    for (int i = 1; i <= list.count(); ++i) {
        QStringList r;
        for (int k = 0; k <= 6; ++k) r << list.item(i).cell(k);
        // The item is copied when its row was kept, so kept and the compactor's rows have the same
        // length.
        if (c.add(std::move(r))) kept.push_back(list.item(i));
    }
    const HistoryRows rows = std::move(c).ordered();
    for (size_t i = 0; i < kept.size(); ++i)
        for (int k = 0; k <= 6; ++k) kept[i].setCell(k, rows[qsizetype(i)][k]);
    list.setItems(std::move(kept));
}
