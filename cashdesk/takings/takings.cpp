/*
 * Adds up till receipts and sale lines by payment code, shift and operator, and lists a period's
 * receipts in time order. The day loops run over calendar days, and VerificaOrarioTurno then cuts
 * the two end dates at the business day boundary where a report asks for it.
 * CalcolaTotaliTipiPagamento joins each receipt to its lines and leaves the split by payment in
 * the global TotaliTipiPagamento, so that array has to be read before another routine refills it.
 * For the receipt list, tillReceiptsInOrder reads and sorts, tillReceiptsApart does the same on
 * another thread, and loadLISTA takes either result and hands it to showTillReceipts. Most
 * failures are logged and end in a partial or default result, but tillReceiptsInOrder and
 * tillReceiptsApart let theirs reach the caller.
 */
#include "cashdesk/takings/takings.h"
#include "cashdesk/takings/operators.h"
#include "core/forms/paintnow.h"

#include "core/base/settingrules.h"
#include "core/base/businessday.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/moneyratio.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/base/tillneighbours.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QProgressBar>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <memory>

std::array<platform::Currency, 21> TotaliTipiPagamento{};
qint32 TipoPagamentoCorrente = 0;

namespace {

const QString kModFunz = QStringLiteral("ModFunz");

QString causaliFile() { return station().databaseFolder() + QStringLiteral("\\TabellaCausali.ini"); }

// Reads from the SetUp.ini of the folder passed in; def is the value used when the key is missing.
QString setupValue(const QString& folder, const QString& key, const QString& def) {
    return LeggiIni(folder + QStringLiteral("\\SetUp.ini"), QStringLiteral("RegCassa"), key, def);
}

// A period whose first day is not a date would never end the day loops: refused.
void checkFirstDay(const QDate& from) {
    // An invalid QDate compares below any valid one and addDays leaves it invalid, so d <= to
    // would hold on each pass. An invalid last day needs no check: the comparison fails at once
    // and the period is empty.
    if (!from.isValid()) throw AppError(13, QStringLiteral("Type mismatch"));
}

void setProgress(QProgressBar* bar, int minimum, int maximum) {
    if (!bar) return;
    bar->setMinimum(minimum);
    bar->setMaximum(maximum);
}
void setProgressValue(QProgressBar* bar, int value) {
    // Clamped to the bar's maximum, because QProgressBar ignores a value outside its range.
    if (bar) bar->setValue(std::min(value, bar->maximum()));
}

struct PaidLine {
    qint16 payment;
    platform::Currency value;
};

// Adds a receipt's total to the payment codes of its lines: each code gets the share of the
// lines paid with it, the last code the remainder, so the shares add up to the total.
void addPaymentShares(platform::Currency total, const QList<PaidLine>& lines) {
    // Kept in order of first use because the last group takes the rounding remainder; a container
    // sorted by code could move those cents to another payment.
    QList<QPair<qint16, platform::Currency>> groups;  // payment code in order of first use -> amount of its lines
    platform::Currency linesTotal;
    for (const PaidLine& l : lines) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == l.payment; });
        if (it == groups.end())
            groups.append({l.payment, l.value});
        else
            it->second += l.value;
        linesTotal += l.value;
    }
    if (groups.isEmpty()) return;
    // Lines that cancel out to zero (5.00 and -5.00) give no ratio to divide by, so the whole
    // total goes to the first code used.
    if (groups.size() == 1 || linesTotal == 0) groups = {{groups.first().first, linesTotal}};

    // The shares are worked out in whole cents. A receipt of 9.00 with lines of 4.00 on code 1 and
    // 6.00 on code 3 gives code 1 9.00 * 4 / 10 = 3.60, and code 3, being last, 9.00 - 3.60 =
    // 5.40.
    const platform::Currency totalCents = total.rounded(2);
    platform::Currency givenCents;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const platform::Currency cents = i + 1 == groups.size()
                                             ? totalCents - givenCents
                                             : centsOfRatio(totalCents, groups[i].second.raw(), linesTotal.raw(), false);
        // Counted as given before the range check below, so the share of a code outside 0 to 10 is
        // left out of the array and does not slip into the last code's remainder.
        givenCents += cents;
        const int code = groups[i].first;
        if (code < 0 || code > 10) continue;
        // One code: the receipt's own total, as stored.
        TotaliTipiPagamento[size_t(code)] += groups.size() == 1 ? total : cents;
    }
}

// A stored time read as readTimeOfDay reads it; the till's own "HH:mm:ss" without its parse.
std::optional<QTime> timeOfDay(const QString& text) {
    // Gives -1 for anything but an ASCII digit. The caller must have checked the length first,
    // since the index is not tested here.
    const auto digit = [&text](int at) { return text[at] >= u'0' && text[at] <= u'9' ? text[at].unicode() - u'0' : -1; };
    // "09:45:30" takes its digits from positions 0-1, 3-4 and 6-7 and gives 9, 45, 30. A text of
    // this shape that is no time, such as "24:10:00", falls through to the general reader, which
    // has the last word.
    if (text.size() == 8 && text[2] == u':' && text[5] == u':') {
        int part[3];
        bool digits = true;
        for (int k = 0; k < 3; ++k) {
            const int a = digit(3 * k), b = digit(3 * k + 1);
            digits = digits && a >= 0 && b >= 0;
            part[k] = a * 10 + b;
        }
        if (digits && QTime::isValid(part[0], part[1], part[2])) return QTime(part[0], part[1], part[2]);
    }
    // The general reader throws on a text it cannot read; here that becomes "no time", so one bad
    // row does not stop the loading of a whole period.
    try {
        return readTimeOfDay(text);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QList<PaymentType> readPaymentTypes() {
    QList<PaymentType> types;
    QStringList lines;
    try {
        lines = platform::readLines(causaliFile());
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, QStringLiteral("CalcolaTotaliTipiPagamento turno"));
        return types;
    }
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            TracciaErrore(AppError(5, QStringLiteral("Invalid procedure call or argument")), kModFunz,
                          QStringLiteral("CalcolaTotaliTipiPagamento turno"));
            // A line without "=" is logged but kept, with an empty code and its whole text as
            // description, and reading goes on.
            types.append({QString(), line});
            continue;
        }
        // Split at the first "=" only: "3=A=B" gives code "3" and description "A=B".
        types.append({line.left(eq), line.mid(eq + 1)});
    }
    return types;
}

// The start date is tested first, so when start and end are the same date only the lower limit
// applies. Dates outside the period also give true: the caller has to choose the days, this only
// trims the two ends.
bool VerificaOrarioTurno(const QDate& start, const QDate& end, const QDate& recordDate, const QTime& recordTime) {
    const int hour = recordTime.hour(), minute = recordTime.minute();
    if (recordDate == start) return hour >= kBusinessDayStartHour;
    // Seconds are not looked at: with the boundary at 05:00, a record of 05:00:59 on the end date
    // still belongs and one of 05:01:00 does not.
    if (recordDate == end) return hour < kBusinessDayStartHour || (hour == kBusinessDayStartHour && minute == 0);
    return true;
}

bool VerificaOrarioTurno(const QString& start, const QString& end, const QString& recordDate, const QString& recordTime) {
    try {
        return VerificaOrarioTurno(readRegionalDate(start), readRegionalDate(end), readRegionalDate(recordDate),
                                   readTimeOfDay(recordTime));
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, QStringLiteral("VerificaOrarioTurno"));
        return false;
    }
}

// Works day by day: the shift's lines are grouped by receipt, then each receipt of the day that
// has such lines adds its own total, not the sum of the lines, to the grand total and to the
// payment shares. A failed read ends the count and returns what was added so far.
ShiftTakings CalcolaTotaliTipiPagamento(const QDate& from, const QDate& to, qint32 shift, bool businessDays) {
    const QString procedure = QStringLiteral("CalcolaTotaliTipiPagamento turno");
    ShiftTakings result;
    // Cleared before the first day is checked, so a refused period leaves no figures of an earlier
    // report in these entries.
    for (int i = 1; i <= 10; ++i) TotaliTipiPagamento[size_t(i)] = platform::Currency();
    try {
        checkFirstDay(from);
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, procedure);
        return result;
    }
    const QString program = station().programFolder;
    const QString lastClosure = setupValue(program, QStringLiteral("DataUltimaChiusura"), QStringLiteral("01/01/2011"));
    const bool fromClosure =
        setupValue(program, QStringLiteral("ReportDaUltimaChiusura"), QStringLiteral("Falso")).toUpper() == QLatin1String("VERO");

    const QDate periodStart = from;
    QDate day = from;
    // An unreadable closure date is logged and the count starts at from, as it does without the
    // option.
    if (fromClosure) {
        try {
            day = readRegionalDate(lastClosure);
        } catch (...) {
            TracciaErrore(currentError(), kModFunz, procedure);
        }
    }
    result.paymentTypes = readPaymentTypes();

    bool first = true;
    // The first day is read even when it lies after to, which can happen when the last closure is
    // later than the end of the period; the following days are bound by to.
    for (; first || day <= to; day = day.addDays(1), first = false) {
        // Built anew for each day, so lines are matched only with receipts of the same day; the
        // fiscal day is part of the key because the receipt number alone need not identify a
        // receipt.
        QMap<QPair<qint32, qint32>, QList<PaidLine>> linesByReceipt;  // by fiscal day and number
        std::vector<TillReceiptRow> receipts;
        try {
            for (const TillSaleLine& l : tillSaleLinesOfShift(day, shift)) linesByReceipt[{l.closure, l.receipt}].append({l.paymentForm, l.value});
            receipts = tillReceiptsOfDays({day});
        } catch (...) {
            TracciaErrore(currentError(), kModFunz, procedure);
            return result;
        }
        for (const TillReceiptRow& receipt : receipts) {
            const auto lines = linesByReceipt.constFind({receipt.closure, receipt.number});
            // No line of this shift on the receipt: it belongs to other shifts and is not counted.
            if (lines == linesByReceipt.cend()) continue;
            if (fromClosure || businessDays) {
                // A receipt whose time cannot be read is logged and left out alone; the rest of
                // the day still counts.
                try {
                    if (!VerificaOrarioTurno(periodStart, to, receipt.day, readTimeOfDay(receipt.time))) continue;
                } catch (...) {
                    TracciaErrore(currentError(), kModFunz, procedure);
                    continue;
                }
            }
            const platform::Currency total = receipt.total;
            result.total += total;
            addPaymentShares(total, *lines);
        }
    }
    return result;
}

// Sorts light numeric keys and an index in place of the receipts themselves, and moves each
// receipt once, at the end.
ListedTillReceipts tillReceiptsInOrder(const QDate& from, const QDate& to, platform::ReadConnection* apart) {
    checkFirstDay(from);
    auto receipts = std::make_shared<std::vector<ListedTillReceipt>>();
    QList<QDate> days;
    for (QDate d = from; d <= to; d = d.addDays(1)) days << d;
    // Runs parallel to receipts: both must grow together, since the keys below pair them by index.
    std::vector<qint64> rows;  // each receipt's place in the file: the order of a day's equal times
    QSet<QString> times;  // a year's receipts repeat their times: each text held once
    eachTillReceiptOfDays(days, [&](TillReceiptRow&& row) {
        ListedTillReceipt r;
        r.day = row.day;
        const auto time = times.constFind(row.time);
        // QString shares its data, so receipts with the same time text point to one copy. The text
        // is moved out of the row here, so later code must use r.time, not row.time.
        r.time = time != times.constEnd() ? *time : *times.insert(std::move(row.time));
        r.number = row.number;
        r.total = row.total;
        r.at = timeOfDay(r.time);
        receipts->push_back(std::move(r));
        rows.push_back(row.row);
    }, apart);
    // Each receipt's place as numbers (an unreadable time first of its day). The rows come a day
    // at a time, each day in the order of its index (time, number, place in the file): the days
    // are put in order and a day sorted only where its rows are not in order already.
    struct Key {
        qint64 day;
        int msecs;
        qint32 number;
        qint64 row;
        bool operator<(const Key& o) const {
            if (day != o.day) return day < o.day;
            if (msecs != o.msecs) return msecs < o.msecs;
            if (number != o.number) return number < o.number;
            return row < o.row;
        }
    };
    const std::vector<ListedTillReceipt>& v = *receipts;
    std::vector<Key> keys(v.size());
    // An unreadable time gets the value of midnight. It therefore ties with a receipt of 00:00:00,
    // and the number decides between them.
    for (size_t i = 0; i < v.size(); ++i)
        keys[i] = {v[i].day.toJulianDay(), v[i].at.value_or(QTime(0, 0)).msecsSinceStartOfDay(), v[i].number, rows[i]};
    const auto before = [&](size_t a, size_t b) { return keys[a] < keys[b]; };
    // A stretch of neighbouring rows of one day. Rows of days A, A, B give the runs [0, 2) and [2,
    // 3).
    struct Run {
        size_t first, last;  // [first, last)
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < v.size(); ++i)
        if (i == 0 || keys[i].day != keys[i - 1].day) runs.push_back({i, i + 1});
        else runs.back().last = i + 1;
    // Orders whole runs by day without touching the rows inside. Two runs of the same day end up
    // side by side, which the loop below relies on to notice them.
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return keys[a.first].day < keys[b.first].day; });
    std::vector<size_t> order;
    order.reserve(v.size());
    bool oneRunADay = true;
    for (size_t r = 0; r < runs.size(); ++r) {
        if (r > 0 && keys[runs[r].first].day == keys[runs[r - 1].first].day) oneRunADay = false;
        const size_t from = order.size();
        for (size_t i = runs[r].first; i < runs[r].last; ++i) order.push_back(i);
        // The linear check spares the sort for days that arrive in order, the usual case with rows
        // read through the index.
        if (!std::is_sorted(order.begin() + qsizetype(from), order.end(), before))
            std::sort(order.begin() + qsizetype(from), order.end(), before);
    }
    if (!oneRunADay) std::sort(order.begin(), order.end(), before);  // a day read in two runs
    auto sorted = std::make_shared<std::vector<ListedTillReceipt>>();
    sorted->reserve(order.size());
    // Empties the receipts as it goes: from here on neither receipts nor v may be read, only
    // sorted.
    for (size_t i : order) sorted->push_back(std::move((*receipts)[i]));
    return sorted;
}

void showTillReceipts(const ListedTillReceipts& receipts, ListModel& list) {
    if (!receipts || receipts->empty()) {
        list.clear();
        list.changed();
        return;
    }
    // The callback holds its own reference to the receipts, so they stay alive for as long as the
    // list can ask for rows, even after the caller has dropped them. Rows are asked for counting
    // from 1: first 21 with n 10 reads the entries 20 to 29.
    list.setRowsOnDemand(int(receipts->size()), [receipts](int first, int n) {
        std::vector<ListItem> rows(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const ListedTillReceipt& r = (*receipts)[size_t(first - 1 + i)];
            ListItem& item = rows[size_t(i)];
            item.Text = amountText(r.total, false);
            item.setSubItems(1, tillDateText(r.day));
            item.setSubItems(2, r.time);
            item.setSubItems(3, QString::number(r.number));
        }
        return rows;
    });
}

std::future<ListedTillReceipts> tillReceiptsApart(const QDate& from, const QDate& to) {
    // Checked before the thread starts, so a bad first day throws at the call; failures of the
    // read itself come out of the future's get().
    checkFirstDay(from);
    auto db = std::make_unique<platform::ReadConnection>(DbContabilitaCassa);
    // The task owns the connection, and the lambda is mutable so that it can release it. A future
    // from std::async waits in its destructor, so dropping the result unread still blocks until
    // the read is over.
    return std::async(std::launch::async, [db = std::move(db), from, to]() mutable {
        ListedTillReceipts receipts = tillReceiptsInOrder(from, to, db.get());
        db.reset();  // closed once read, not when the list takes the receipts
        return receipts;
    });
}

ListedTillReceipts loadLISTA(const QDate& from, const QDate& to, ListModel& list, QProgressBar* progress,
                             std::future<ListedTillReceipts>* read) {
    ListedTillReceipts receipts;
    try {
        list.clear();
        // get() uses the future up and rethrows a failure of the other thread, which the catch
        // below logs. A future already used is no longer valid, and the receipts are then read
        // here.
        receipts = read && read->valid() ? read->get() : tillReceiptsInOrder(from, to);
        const int n = int(receipts->size());
        // With no receipts the bar keeps its old maximum, because a QProgressBar with a range of 0
        // to 0 shows a busy animation.
        setProgress(progress, 0, n == 0 ? (progress ? progress->maximum() : 0) : n);
        showTillReceipts(receipts, list);
        if (n > 0) setProgressValue(progress, n);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("CaricalISTA SCONTRINO"), QStringLiteral("loadLISTA"));
        list.changed();
    }
    // Never a null pointer: after a failed read the caller gets an empty list it can use without a
    // check.
    return receipts ? receipts : std::make_shared<const std::vector<ListedTillReceipt>>();
}

void CalcolaTurniScontrini(ListModel& list, const QDate& from, const QDate& to, QProgressBar* progress,
                           std::optional<bool> businessDays) {
    const QString procedure = QStringLiteral("CalcolaTurniScontrini");
    // An explicit businessDays wins over the setting. The setting is compared as written, so
    // "falso" in lower case selects business days, while a missing key gives the plain sum.
    const bool plainSum = businessDays ? !*businessDays
                                       : LeggiIni(settings::filePath(settings::File::RootSetUp), QStringLiteral("RegCassa"),
                                                  QStringLiteral("ReportDaUltimaChiusura"), QStringLiteral("Falso")) == QLatin1String("Falso");
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    list.clear();
    try {
        checkFirstDay(from);
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, procedure);
        list.changed();
        return;
    }
    struct Operator {
        QVariant codice;
        QString nome;
    };
    QList<Operator> operators;
    try {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT codice, Nome FROM Turni"));
        while (q.next()) operators.append({q.value(0), q.value(1).toString()});
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, procedure);
        list.changed();
        return;
    }
    // At least 1, so that an empty Turni does not turn the bar into a busy animation.
    setProgress(progress, 0, operators.isEmpty() ? 1 : int(operators.size()));
    paintNow();

    // The period's lines and receipt times, read once for every operator.
    QList<QDate> days;
    for (QDate d = from; d <= to; d = d.addDays(1)) days << d;
    std::vector<TillSaleLine> lines;
    // Stays empty for a plain sum, where no time is looked up and the receipts need not be read.
    QHash<QPair<QDate, QPair<qint32, qint32>>, QString> times;  // the time of each receipt of the days, by fiscal day and number
    try {
        lines = tillSaleLinesOfDays(days);
        if (!plainSum)
            for (const TillReceiptRow& r : tillReceiptsOfDays(days)) times.insert({r.day, {r.closure, r.number}}, r.time);
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, procedure);
        list.changed();
        return;
    }
    // Without the since-last-closure option every line of the days counts; with it, a receipt's
    // lines only when its time falls in the business days.
    const auto counted = [&](const TillSaleLine& l) {
        if (plainSum) return true;
        const auto time = times.constFind({l.day, {l.closure, l.receipt}});
        // A line whose receipt is not among those read has no time to judge by and is counted. A
        // time that cannot be read makes the check false, so the lines of that receipt are left
        // out.
        return time == times.cend() || VerificaOrarioTurno(fromText, toText, tillDateText(l.day), *time);
    };
    int row = 0;
    for (const Operator& op : operators) {
        platform::Currency total;
        const qint32 shift = op.codice.toInt();
        // Adds the line values, not the receipt totals, so a receipt with lines of two shifts is
        // divided between them. An operator without sales still gets a row, with a zero amount.
        for (const TillSaleLine& l : lines) {
            if (l.shift != shift) continue;
            if (counted(l)) total += l.value;
        }
        ListItem& item = list.add(op.codice.toString());
        item.setSubItems(1, op.nome);
        item.setSubItems(2, amountRegionalText(total));
        setProgressValue(progress, ++row);
    }
    // Sales of a code that is no shift of the list (the administrator, 999, who sells when nobody
    // logs in; a built-in operator; a shift since removed; 0, a receipt of the documents window,
    // which is no operator's) are takings too: one row each, so the rows add up to the day, named
    // as the other layout's shift tab names them.
    QSet<qint32> listed;
    // Uses the same toInt as the loop above, so a line's shift is either matched there or
    // collected here, not both.
    for (const Operator& op : operators) listed.insert(op.codice.toInt());
    // A QMap, so the extra rows come out in ascending order of code.
    QMap<qint32, platform::Currency> others;
    for (const TillSaleLine& l : lines) {
        if (!listed.contains(l.shift) && counted(l)) others[l.shift] += l.value;
    }
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        ListItem& item = list.add(QString::number(it.key()));
        item.setSubItems(1, CercaNomeOperatore(it.key()));
        item.setSubItems(2, amountRegionalText(it.value()));
    }
    list.changed();
}

// Returns the first line whose description matches and whose code is a number: with "4=Ticket" in
// the file, "ticket" gives 4. The global is reset first, so after a failed search it holds 0 and
// not the previous choice.
qint32 CodificaModalitaPagamento(const QString& description) {
    TipoPagamentoCorrente = 0;
    try {
        for (const QString& line : platform::readLines(causaliFile())) {
            const qsizetype eq = line.indexOf('=');
            // Unlike in readPaymentTypes, a line without "=" ends the search: it is logged and the
            // result is 0, unless a match came earlier in the file.
            if (eq < 0) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
            if (line.mid(eq + 1).compare(description, Qt::CaseInsensitive) != 0) continue;
            bool ok = false;
            const qint32 code = line.left(eq).trimmed().toInt(&ok);
            if (!ok) continue;
            TipoPagamentoCorrente = code;
            return code;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFunzioni"), QStringLiteral("CodificaModalitaPagamento"));
    }
    return 0;
}

// Goes from the department code to its VAT rate in Reparti, and from the rate to the printer's
// department. A code that is no number, an unknown department, a null rate, a rate without a
// printer department or a failed query all leave "1".
QString CodificaRepartoMisuratore(const QString& departmentCode) {
    QString result = QStringLiteral("1");
    try {
        bool ok = false;
        const qint64 code = departmentCode.trimmed().toLongLong(&ok);
        if (!ok) return result;
        const QVariant iva = DbBar.scalar(QStringLiteral("SELECT Iva FROM Reparti WHERE Cod = ?"), {code});
        if (!iva.isValid() || iva.isNull()) return result;
        // The rate is rounded to a whole number for the lookup, so a stored 9.6 is looked up as
        // 10.
        if (const auto dept = tillNeighbours().fiscalDepartmentOfVat(qint32(std::lround(iva.toDouble()))))
            result = QString::number(*dept);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("CodificaRepartoMisuratore"));
    }
    return result;
}
