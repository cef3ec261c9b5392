#include "cashdesk/sale/tillrecords.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/database.h"

#include <QHash>
#include <QSqlQuery>
#include <limits>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

QString table(const QString& alias, const char* name) {
    return alias.isEmpty() ? QString::fromLatin1(name) : alias + QLatin1Char('.') + QString::fromLatin1(name);
}

platform::Currency storedAmount(const QVariant& v) {
    try {
        return centsFromStored(v);
    } catch (...) {
        return {};  // a value that is no number counts nothing
    }
}

const QString kLineFields =
    QStringLiteral("Data, NroScontrino, Turno, CodArticolo, Qta, CodReparto, Valore, CodAffiliato, TipoMovimento, NumRicevuta");
// Read back after the written fields: the fiscal day, 0 for a row of before the column.
const QString kClosureField = QStringLiteral(", COALESCE(Chiusura, 0)");

// The current fiscal day, as a value of the statement that writes a row in the unit.
QString closureNow(const QString& alias) {
    return QStringLiteral("COALESCE((SELECT chiusure FROM %1 ORDER BY rowid LIMIT 1), 0)").arg(table(alias, "Contatori"));
}

QVariant documentValue(const QString& document) { return document.isEmpty() ? QVariant() : QVariant(document); }

const QString kReceiptFields = QStringLiteral("Data, Ora, NroScontrino, Totale, NumRicevuta");
// The till's own receipts and lines: a receipt of the documents (a room receipt, a receipt of the
// back office) carries its own number with its receipt number beside it, and is found by that.
const QString kTillOwn = QStringLiteral("COALESCE(NumRicevuta, '') = ''");

TillSaleLine lineOf(const QSqlQuery& q) {
    TillSaleLine l;
    l.day = tillDateOf(q.value(0).toString());
    l.receipt = q.value(1).toInt();
    l.shift = q.value(2).toInt();
    l.article = q.value(3).toInt();
    l.quantity = q.value(4).toDouble();
    l.department = static_cast<qint16>(q.value(5).toInt());
    l.value = storedAmount(q.value(6));
    l.paymentForm = static_cast<qint16>(q.value(7).toInt());
    l.saleLine = q.value(8).toBool();
    l.document = q.value(9).toString();
    l.closure = q.value(10).toInt();
    return l;
}

std::vector<TillSaleLine> readLines(const QString& where, const QVariantList& values) {
    std::vector<TillSaleLine> out;
    QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT ") + kLineFields + kClosureField + QStringLiteral(" FROM Movimenti WHERE ") + where +
                                               QStringLiteral(" ORDER BY rowid"),
                                           values);
    while (q.next()) out.push_back(lineOf(q));
    return out;
}

TillReceiptRow receiptOf(const QSqlQuery& q) {
    TillReceiptRow r;
    r.day = tillDateOf(q.value(0).toString());
    r.time = q.value(1).toString();
    r.number = q.value(2).toInt();
    r.total = storedAmount(q.value(3));
    r.document = q.value(4).toString();
    r.closure = q.value(5).toInt();
    return r;
}

}  // namespace

QString tillDateText(const QDate& date) { return regionalShortDate(date); }

QDate tillDateOf(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    try {
        return readRegionalDate(text);
    } catch (...) {
        return {};
    }
}

void writeTillSaleLine(platform::UnitOfWork& uow, const QString& alias, const TillSaleLine& l) {
    uow.exec(QStringLiteral("INSERT INTO %1 (%2, Chiusura) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %3)")
                 .arg(table(alias, "Movimenti"), kLineFields, closureNow(alias)),
             {tillDateText(l.day), l.receipt, l.shift, l.article, l.quantity, l.department, QVariant::fromValue(l.value.rounded(2)),
              l.paymentForm, l.saleLine, documentValue(l.document)});
}

void writeTillReceipt(platform::UnitOfWork& uow, const QString& alias, const TillReceiptRow& r) {
    const QVariant document = documentValue(r.document);
    const QVariantList values{tillDateText(r.day), r.time, r.number, QVariant::fromValue(r.total.rounded(2)), document};
    uow.exec(QStringLiteral("INSERT INTO %1 (%2, Chiusura) VALUES (?, ?, ?, ?, ?, %3)")
                 .arg(table(alias, "Scontrini"), kReceiptFields, closureNow(alias)),
             values);
}

void countTillClosure(platform::UnitOfWork& uow, const QString& alias) {
    const QString counters = table(alias, "Contatori");
    if (uow.exec(QStringLiteral("UPDATE %1 SET chiusure = COALESCE(chiusure, 0) + 1 WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(counters)) == 0)
        uow.exec(QStringLiteral("INSERT INTO %1 (scontrini, chiusure) VALUES (0, 1)").arg(counters));
}

namespace {

// The fiscal day of a receipt: the one given, else that of the day's last receipt of the number.
qint32 closureOf(const QDate& day, qint32 number, std::optional<qint32> closure) {
    if (closure) return *closure;
    return DbContabilitaCassa
        .scalar(QStringLiteral("SELECT COALESCE(Chiusura, 0) FROM Scontrini WHERE Data = ? AND NroScontrino = ? AND %1 ORDER BY rowid DESC LIMIT 1").arg(kTillOwn),
                {tillDateText(day), number})
        .toInt();
}

}  // namespace

namespace {

// The fiscal day of the receipt printed by the end of the minute of time among the rows of its day
// and number: the last written at or before then; else the last written with a time; else the last
// written; 0 when there is none.
qint32 closureAmong(const std::vector<TillReceiptsOfDays::Printed>& rows, const QString& time) {
    const QByteArray until = (time.left(5) + QStringLiteral(":59")).toUtf8();
    const TillReceiptsOfDays::Printed* best = nullptr;
    const auto rank = [&](const TillReceiptsOfDays::Printed& p) { return !p.timed ? 0 : p.time <= until ? 2 : 1; };
    for (const TillReceiptsOfDays::Printed& p : rows)
        if (!best || rank(p) > rank(*best) || (rank(p) == rank(*best) && p.row > best->row)) best = &p;
    return best ? best->closure : 0;
}

TillReceiptsOfDays::Printed printedOf(const platform::RawRow& q, int from) {
    TillReceiptsOfDays::Printed p;
    p.timed = !q.isNull(from);
    p.time = q.bytes(from).toByteArray();
    p.closure = qint32(q.integer(from + 1));
    p.row = q.integer(from + 2);
    return p;
}

const QString kPrintedFields = QStringLiteral("substr(Ora, 1, 8), COALESCE(Chiusura, 0), rowid");

// A stored receipt number as the statements compare it with a number: stored as an integer.
std::optional<qint32> numberOf(const platform::RawRow& q, int column) {
    const QVariant v = q.value(column);
    if (v.typeId() != QMetaType::LongLong) return std::nullopt;
    return qint32(v.toLongLong());
}

}  // namespace

qint32 tillReceiptClosureAt(const QDate& day, qint32 number, const QString& time) {
    std::vector<TillReceiptsOfDays::Printed> rows;
    DbContabilitaCassa.eachRow(QStringLiteral("SELECT %1 FROM Scontrini WHERE Data = ? AND NroScontrino = ? AND %2").arg(kPrintedFields, kTillOwn),
                               {tillDateText(day), number}, [&](const platform::RawRow& q) { rows.push_back(printedOf(q, 0)); });
    return closureAmong(rows, time);
}

TillLinesCondition tillReceiptLinesCondition(const QString& dateText, qint32 number, const QString& time) {
    if (!time.trimmed().isEmpty()) return tillReceiptLinesOfClosure(dateText, number, tillReceiptClosureAt(tillDateOf(dateText), number, time.trimmed()));
    return {QStringLiteral("NroScontrino = ? AND Data = ? AND ") + kTillOwn, {number, dateText}};
}

TillLinesCondition tillReceiptLinesOfClosure(const QString& dateText, qint32 number, qint32 closure) {
    return {QStringLiteral("NroScontrino = ? AND Data = ? AND ") + kTillOwn + QStringLiteral(" AND COALESCE(Chiusura, 0) = ?"), {number, dateText, closure}};
}

std::vector<TillSaleLine> tillSaleLinesOfReceipt(const QDate& day, qint32 receipt, std::optional<qint32> closure) {
    return readLines(QStringLiteral("Data = ? AND NroScontrino = ? AND COALESCE(Chiusura, 0) = ? AND ") + kTillOwn,
                     {tillDateText(day), receipt, closureOf(day, receipt, closure)});
}

std::vector<TillSaleLine> tillSaleLinesOfShift(const QDate& day, qint32 shift) {
    return readLines(QStringLiteral("Data = ? AND Turno = ?"), {tillDateText(day), shift});
}

namespace {

constexpr qsizetype kDayChunk = 400;  // days per statement

// Runs the statement once per chunk of days: "%1" in the condition stands for their marks.
void forDayChunks(const QList<QDate>& days, const std::function<void(const QString& marks, const QVariantList& values)>& run) {
    for (qsizetype from = 0; from < days.size(); from += kDayChunk) {
        QStringList marks;
        QVariantList values;
        for (qsizetype i = from; i < std::min(days.size(), from + kDayChunk); ++i) {
            marks << QStringLiteral("?");
            values << tillDateText(days[i]);
        }
        run(marks.join(QLatin1Char(',')), values);
    }
}

}  // namespace

std::vector<TillSaleLine> tillSaleLinesOfDays(const QList<QDate>& days) {
    std::vector<TillSaleLine> out;
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        for (TillSaleLine& l : readLines(QStringLiteral("Data IN (%1)").arg(marks), values)) out.push_back(std::move(l));
    });
    return out;
}

std::vector<TillReceiptRow> tillReceiptsOfDays(const QList<QDate>& days) {
    std::vector<TillReceiptRow> out;
    eachTillReceiptOfDays(days, [&](TillReceiptRow&& r) { out.push_back(std::move(r)); });
    // In the order written, a statement's days at a time.
    QHash<QDate, qsizetype> chunkOf;
    for (qsizetype i = 0; i < days.size(); ++i) chunkOf.insert(days[i], i / kDayChunk);
    std::sort(out.begin(), out.end(), [&](const TillReceiptRow& a, const TillReceiptRow& b) {
        const qsizetype ca = chunkOf.value(a.day), cb = chunkOf.value(b.day);
        return ca != cb ? ca < cb : a.row < b.row;
    });
    return out;
}

void eachTillReceiptOfDays(const QList<QDate>& days, const std::function<void(TillReceiptRow&&)>& receipt,
                           platform::ReadConnection* apart) {
    // The rows hold exactly the texts asked for: each day found again by its text, not read.
    QHash<QByteArray, QDate> dayOfText;
    for (const QDate& d : days)
        if (d.isValid()) dayOfText.insert(tillDateText(d).toUtf8(), d);
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        const QString sql = QStringLiteral("SELECT %1%2, rowid FROM Scontrini WHERE Data IN (%3)").arg(kReceiptFields, kClosureField, marks);
        const auto each = [&](const std::function<void(const platform::RawRow&)>& row) {
            if (apart) apart->eachRow(sql, values, row);
            else DbContabilitaCassa.eachRow(sql, values, row);
        };
        each([&](const platform::RawRow& q) {
            TillReceiptRow r;
            const QByteArrayView text = q.bytes(0);
            const auto day = dayOfText.constFind(QByteArray::fromRawData(text.data(), text.size()));
            r.day = day != dayOfText.constEnd() ? *day : tillDateOf(q.text(0));
            if (!r.day.isValid()) return;
            r.time = q.text(1);
            r.number = qint32(q.value(2).toInt());
            r.total = storedAmount(q.value(3));
            r.document = q.text(4);
            r.closure = qint32(q.integer(5));
            r.row = q.integer(6);
            receipt(std::move(r));
        });
    });
}

namespace {

QHash<QString, qint64> dayTexts(const QList<QDate>& days) {
    QHash<QString, qint64> dayOfText;
    for (const QDate& d : days)
        if (d.isValid()) dayOfText.insert(tillDateText(d), d.toJulianDay());
    return dayOfText;
}

// A number cell of the first line written of each receipt of the days among the lines that meet
// the condition (none: all), by day, number and fiscal day.
std::map<std::tuple<qint64, qint32, qint32>, qint16> firstLineCells(const QList<QDate>& days, const QString& cell, const QString& condition) {
    std::map<std::tuple<qint64, qint32, qint32>, qint16> out;
    const QHash<QString, qint64> dayOfText = dayTexts(days);
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        // SQLite gives the other cells of a MIN group from its row.
        DbContabilitaCassa.eachRow(QStringLiteral("SELECT Data, NroScontrino, COALESCE(Chiusura, 0), %1, MIN(rowid) FROM Movimenti "
                                                  "WHERE Data IN (%2)%3 GROUP BY Data, NroScontrino, COALESCE(Chiusura, 0)")
                                       .arg(cell, marks, condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition),
                                   values, [&](const platform::RawRow& q) {
                                       const auto number = numberOf(q, 1);
                                       const auto day = dayOfText.constFind(q.text(0));
                                       if (number && day != dayOfText.constEnd())
                                           out[{*day, *number, qint32(q.integer(2))}] = static_cast<qint16>(q.value(3).toInt());
                                   });
    });
    return out;
}

}  // namespace

TillReceiptsOfDays::TillReceiptsOfDays(const QList<QDate>& days) {
    const QHash<QString, qint64> dayOfText = dayTexts(days);
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        DbContabilitaCassa.eachRow(QStringLiteral("SELECT Data, NroScontrino, %1 FROM Scontrini WHERE Data IN (%2) AND %3 ORDER BY rowid").arg(kPrintedFields, marks, kTillOwn),
                                   values, [&](const platform::RawRow& q) {
                                       const auto number = numberOf(q, 1);
                                       const auto day = dayOfText.constFind(q.text(0));
                                       if (number && day != dayOfText.constEnd()) printed_[{*day, *number}].push_back(printedOf(q, 2));
                                   });
    });
    firstForm_ = firstLineCells(days, QStringLiteral("CodAffiliato"), QString());  // the first line of each receipt
}

qint32 TillReceiptsOfDays::closureAt(const QDate& day, qint32 number, const QString& time) const {
    const auto it = printed_.find({day.toJulianDay(), number});
    return it == printed_.end() ? 0 : closureAmong(it->second, time);
}

std::optional<qint16> TillReceiptsOfDays::firstPaymentForm(const QDate& day, qint32 number, qint32 closure) const {
    const auto it = firstForm_.find({day.toJulianDay(), number, closure});
    if (it == firstForm_.end()) return std::nullopt;
    return it->second;
}

TillArticleLessDepartments::TillArticleLessDepartments(const QList<QDate>& days)
    : department_(firstLineCells(days, QStringLiteral("CodReparto"), QStringLiteral("COALESCE(CodArticolo, 0) = 0"))) {}

namespace {
// The entry of the receipt of a number printed at a time among entries by day, number and fiscal
// day: the day's only one of that number, else the one of the fiscal day the till finds for the
// time; none when there is none.
template <class Map>
auto receiptEntry(const Map& entries, const QDate& day, qint32 number, const QString& time) {
    const qint64 d = day.toJulianDay();
    auto it = entries.lower_bound({d, number, std::numeric_limits<qint32>::min()});
    if (it == entries.end() || std::get<0>(it->first) != d || std::get<1>(it->first) != number) return entries.end();
    const auto next = std::next(it);
    if (next == entries.end() || std::get<0>(next->first) != d || std::get<1>(next->first) != number) return it;
    return entries.find({d, number, tillReceiptClosureAt(day, number, time)});
}
}  // namespace

std::optional<qint16> TillArticleLessDepartments::of(const QDate& day, qint32 number, const QString& time) const {
    const auto it = receiptEntry(department_, day, number, time);
    if (it == department_.end()) return std::nullopt;
    return it->second;
}

bool tillDiscountOrShareLine(const TillSaleLine& l) { return l.article == 0 && l.department == 0 && l.quantity == 0; }

namespace {
// The condition of a discount or share line, as tillDiscountOrShareLine reads one. Its department
// is asked as "0 or none" rather than through COALESCE, so that SQLite finds the few such lines of
// the days by the index on the day, operator, department and value (a COALESCE of the department
// made it read every line of every day: 0.3 s for a year).
const QString kNoDepartment = QStringLiteral("(CodReparto = 0 OR CodReparto IS NULL)");
const QString kDiscountOrShare = QStringLiteral("COALESCE(CodArticolo, 0) = 0 AND ") + kNoDepartment +
                                 QStringLiteral(" AND COALESCE(Qta, 0) = 0 AND NroScontrino <> 0");
const QString kShareOfLine =
    QStringLiteral("COALESCE(m.CodArticolo, 0) = 0 AND COALESCE(m.CodReparto, 0) = 0 AND COALESCE(m.Qta, 0) = 0 AND m.NroScontrino <> 0");
}  // namespace

TillDiscountedReceipts::TillDiscountedReceipts(const QList<QDate>& days) {
    const QHash<QString, qint64> dayOfText = dayTexts(days);
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT ") + kLineFields + kClosureField +
                QStringLiteral(" FROM Movimenti WHERE Data IN (%1) AND (Data, NroScontrino, COALESCE(Chiusura, 0)) IN "
                               "(SELECT Data, NroScontrino, COALESCE(Chiusura, 0) FROM Movimenti WHERE Data IN (%1) AND %2 AND Valore < 0) "
                               "ORDER BY rowid")
                    .arg(marks, kDiscountOrShare),
            values + values);
        while (q.next()) {
            TillSaleLine l = lineOf(q);
            const auto day = dayOfText.constFind(q.value(0).toString());
            if (day != dayOfText.constEnd()) lines_[{*day, l.receipt, l.closure}].push_back(std::move(l));
        }
    });
}

std::vector<TillSaleLine> TillDiscountedReceipts::of(const QDate& day, qint32 number, const QString& time) const {
    const auto it = receiptEntry(lines_, day, number, time);
    return it == lines_.end() ? std::vector<TillSaleLine>() : it->second;
}

std::vector<TillPaymentShare> tillPaymentSharesOfDays(const QList<QDate>& days) {
    std::vector<TillPaymentShare> out;
    const QHash<QString, qint64> dayOfText = dayTexts(days);
    forDayChunks(days, [&](const QString& marks, const QVariantList& values) {
        // A share is the line of it on its own form: above 0 (the discount and the share moved off
        // the sale's form are below). The lines of no department, quantity 0 and above 0 are found
        // first in the index that holds those cells (the days' few such lines among their million,
        // whose rows were each read from the table to be looked at).
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT m.Data, m.CodAffiliato, m.Valore, "
                           "(SELECT f.CodAffiliato FROM Movimenti f WHERE f.Data = m.Data AND f.NroScontrino = m.NroScontrino AND "
                           "COALESCE(f.Chiusura, 0) = COALESCE(m.Chiusura, 0) ORDER BY f.rowid LIMIT 1), "
                           "(SELECT s.Ora FROM Scontrini s WHERE s.Data = m.Data AND s.NroScontrino = m.NroScontrino AND "
                           "COALESCE(s.Chiusura, 0) = COALESCE(m.Chiusura, 0) ORDER BY s.rowid LIMIT 1) "
                           "FROM Movimenti m WHERE m.rowid IN (SELECT rowid FROM Movimenti WHERE Data IN (%1) AND "
                           "%3 AND COALESCE(Qta, 0) = 0 AND Valore > 0) "
                           "AND %2 AND m.Valore > 0 ORDER BY m.rowid")
                .arg(marks, kShareOfLine, kNoDepartment),
            values);
        while (q.next()) {
            const auto day = dayOfText.constFind(q.value(0).toString());
            if (day == dayOfText.constEnd()) continue;
            TillPaymentShare p;
            p.day = QDate::fromJulianDay(*day);
            p.to = static_cast<qint16>(q.value(1).toInt());
            p.amount = storedAmount(q.value(2));
            p.from = static_cast<qint16>(q.value(3).toInt());
            p.time = q.value(4).toString();
            if (p.from != p.to) out.push_back(std::move(p));
        }
    });
    return out;
}

std::optional<TillReceiptRow> tillReceiptOfDocument(const QDate& day, const QString& document) {
    QSqlQuery q = DbContabilitaCassa.query(
        QStringLiteral("SELECT %1%2 FROM Scontrini WHERE Data = ? AND NumRicevuta = ? ORDER BY rowid LIMIT 1").arg(kReceiptFields, kClosureField),
        {tillDateText(day), document});
    if (!q.next()) return std::nullopt;
    return receiptOf(q);
}

std::optional<TillReceiptRow> tillReceipt(const QDate& day, qint32 number, std::optional<qint32> closure) {
    QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT %1%2 FROM Scontrini WHERE Data = ? AND NroScontrino = ? AND "
                                                          "COALESCE(Chiusura, 0) = ? AND %3 ORDER BY rowid LIMIT 1")
                                               .arg(kReceiptFields, kClosureField, kTillOwn),
                                           {tillDateText(day), number, closureOf(day, number, closure)});
    if (!q.next()) return std::nullopt;
    return receiptOf(q);
}
