/*
 * Adds up a restaurant's takings for a period from several sources: invoices and receipts, fiscal
 * receipts matched with the till's records, and the text file of takings by waiter. Each source
 * has its own function that filters rows by day, and on request by business day, and sums them
 * into a result struct by payment form, meal, waiter or table. Reading goes through runStep under
 * the object and procedure names given for the error log. A separate pair works on order history
 * lines: groupByCategory makes the groups, then spreadDiscount scales their totals.
 */
#include "reports/restauranttakings/restauranttakings.h"

#include "core/base/paymentkeywords.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "masterdata/departments.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/orders/orderrows.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

// A NULL column becomes an empty text, which the callers below treat as no value.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Lowest and highest codes, compared as texts.
void keepRange(QString& lowest, QString& highest, const QString& code) {
    if (code < lowest) lowest = code;
    if (code > highest) highest = code;
}

// The column names in which the document tables differ; the columns they share are written out in
// the query of documentTakings.
struct DocumentSource {
    QString table, number, date, time, payment;
    QString ownSale;  // true where the document took money of its own
};

}  // namespace

// A value that cannot be read as an amount counts as zero, so one bad cell does not stop a sum.
Currency storedAmount(const QVariant& v) {
    try {
        return Currency::fromVariant(v);
    } catch (...) {
        return Currency();
    }
}

// Halves round away from zero, so "2.5" gives 3. NULL, empty text and text that is no number give
// 0.
qint64 storedWhole(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::llround(d) : 0;
}

// Forms outside the range from cash to credit card fall into column 4, so the result can index the
// payment columns directly.
int paymentColumn(const QString& paymentWord) {
    const qint16 form = paymentFormOfStored(paymentWord);
    return form >= kPaymentCash && form <= kPaymentCreditCard ? form : 4;
}

// Breakfast is 1 and lunch 2; any other shift word, an empty one included, counts as 3.
int mealBand(const QString& shiftWord) {
    const QString keyword = mealShiftKeyword(shiftWord);
    if (keyword == QLatin1String("Colazione")) return 1;
    if (keyword == QLatin1String("Pranzo")) return 2;
    return 3;
}

// Waiters stay in the order they first appear, and documents without a name are gathered under the
// translated word for generic.
void addWaiterTakings(std::vector<WaiterTakings>& list, const QString& waiter, qint64 covers, Currency amount, int column) {
    const QString name = waiter.isEmpty() ? Traduci(QStringLiteral("Generico")) : waiter;
    auto it = std::find_if(list.begin(), list.end(), [&](const WaiterTakings& w) { return w.name == name; });
    if (it == list.end()) it = list.insert(list.end(), WaiterTakings{name});
    it->covers += covers;
    // The clamp keeps the index inside the columns used: 0 becomes 1 and 7 becomes 5.
    const size_t k = size_t(std::clamp(column, 1, 5));
    it->paid[k] += amount;
    // Marks the column as used even when its amounts add up to zero.
    it->touched[k] = true;
}

static void addTableTakings(std::vector<TableTakings>& list, const QString& table, qint64 covers, Currency amount) {
    const QString name = table.trimmed();
    // The list is kept sorted by table text, which the binary search depends on; a new table goes
    // in at the place found. It starts at zero because the lines below add the current document
    // too.
    auto it = std::lower_bound(list.begin(), list.end(), name, [](const TableTakings& t, const QString& n) { return t.table < n; });
    if (it == list.end() || it->table != name) it = list.insert(it, TableTakings{name, 0, 0, {}});
    ++it->documents;
    it->covers += covers;
    it->amount += amount;
}

// Columns 1 to 4 of amount and covers hold invoices by payment form and 5 their total; 6 to 9 and
// 10 hold the same for receipts. The meal bands mix both kinds, with the band's total in column 5.
DocumentTakings documentTakings(const QDate& first, const QDate& last, bool byBusinessDay, const QString& object) {
    const QString procedure = QStringLiteral("CalcolaTotaliFat_Ric");
    DocumentTakings t;
    // The lowest numbers start from this marker, so a code replaces it only if it sorts before it.
    // A marker still there at the end means that no number was taken.
    const QString marker = firstNumberMarker();
    QString firstInvoice = marker, firstReceipt = marker;
    const QString firstText = regionalShortDate(first), lastText = regionalShortDate(last);
    t.fromFiscalReceipts = fiscalDevice().fiscalPrinter();

    // Each source's rows of the days first..last, passed to each when the business-day test keeps them.
    const auto rows = [&](const DocumentSource& s, const std::function<void(const QSqlQuery&)>& each) {
        runStep(object, procedure, [&] {
            BoundConditions where;
            where.addDays(s.date, DayRange{first, last});
            // The callbacks read the columns by position: 4 is Totale, 9 TotaleR, 10 the own-sale
            // test and 11 Tavolo. A change to this list must be carried into both callbacks. The
            // arg() call with all its texts replaces in one pass, so a percent sign in an inserted
            // text is not taken for a placeholder.
            QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT %1, %2, %3, %4, Totale, Sala, Coperti, Turno, Cameriere, TotaleR, %7, Tavolo FROM %5 WHERE %6")
                                                  .arg(s.number, s.date, s.time, s.payment, s.table, where.sql(), s.ownSale),
                                              where.values());
            while (q.next()) {
                // This test can only drop rows the day condition has let through; it cannot bring
                // in others.
                if (byBusinessDay && !CheckTimeFromDate(firstText, lastText, platform::dateTimeValue(q.value(1)).date(), text(q.value(2))))
                    continue;
                runStep(object, procedure, [&] { each(q); });
            }
        });
    };

    rows({QStringLiteral("Fatture"), QStringLiteral("NumFattura"), QStringLiteral("DataFattura"), QStringLiteral("OrarioEmissione"),
          QStringLiteral("ModPagamento"), invoiceTookItsOwnSale()},
         [&](const QSqlQuery& q) {
             // An invoice of a receipt is issued in the period; its sale is the receipt's.
             if (!q.value(10).toBool()) {
                 // Only the number range takes note of such an invoice; returning here keeps its
                 // amount and covers from being counted a second time beside the receipt's.
                 keepRange(firstInvoice, t.lastInvoice, text(q.value(0)));
                 return;
             }
             const Currency amount = storedAmount(q.value(4));
             const qint64 covers = storedWhole(q.value(6));
             // Take-away is an extra sum: the same amount also goes into the payment, meal, waiter
             // and table figures below.
             if (isTakeAwayRoom(text(q.value(5)))) t.takeAway += amount;
             const int k = paymentColumn(text(q.value(3)));
             const int b = mealBand(text(q.value(7)));
             // With k = 2 and b = 2, an invoice of 50.00 for 3 covers adds 50.00 to amount[2],
             // band[2][2], band[2][5] and amount[5], and 3 to covers[2], bandCovers[2] and
             // covers[5].
             t.amount[k] += amount;
             t.covers[k] += covers;
             t.band[b][k] += amount;
             t.band[b][5] += amount;
             t.bandCovers[b] += covers;
             addWaiterTakings(t.waiters, text(q.value(8)), covers, amount, k);
             addTableTakings(t.tables, text(q.value(11)), covers, amount);
             t.amount[5] += amount;
             t.covers[5] += covers;
             t.invoiceDiscount += storedAmount(q.value(9));
             keepRange(firstInvoice, t.lastInvoice, text(q.value(0)));
         });
    // The device decides which table is read, one or the other. The constant 1 fills the own-sale
    // position, so Tavolo keeps index 11 in both queries.
    rows({t.fromFiscalReceipts ? QStringLiteral("RicevuteStFiscale") : QStringLiteral("Ricevute"), QStringLiteral("CodRicevuta"),
          QStringLiteral("Data"), QStringLiteral("OraEmissione"), QStringLiteral("Modalita"), QStringLiteral("1")},
         [&](const QSqlQuery& q) {
             const Currency amount = storedAmount(q.value(4));
             const qint64 covers = storedWhole(q.value(6));
             const int k = paymentColumn(text(q.value(3)));
             const int b = mealBand(text(q.value(7)));
             // Receipts sit five columns after invoices: k = 2 goes to amount[7], while the meal
             // band still uses column 2.
             t.amount[k + 5] += amount;
             t.covers[k + 5] += covers;
             t.band[b][k] += amount;
             t.band[b][5] += amount;
             t.bandCovers[b] += covers;
             addWaiterTakings(t.waiters, text(q.value(8)), covers, amount, k);
             addTableTakings(t.tables, text(q.value(11)), covers, amount);
             t.amount[10] = centsHalfEven(t.amount[10] + amount);
             t.covers[10] += covers;
             t.receiptDiscount += storedAmount(q.value(9));
             if (isTakeAwayRoom(text(q.value(5)))) t.takeAway += amount;
             keepRange(firstReceipt, t.lastReceipt, text(q.value(0)));
         });
    // With no number taken the first one shows as "0".
    t.firstInvoice = firstInvoice == marker ? QStringLiteral("0") : firstInvoice;
    t.firstReceipt = firstReceipt == marker ? QStringLiteral("0") : firstReceipt;
    return t;
}

// Works in two passes: the first reads the receipts and collects their days, the second looks up
// the payment form of each at the till. The two step names let the caller tell the passes apart in
// the log.
PeriodFiscalReceipts periodFiscalReceipts(const QDate& first, const QDate& last, bool byBusinessDay, const QString& object,
                                          const QString& readStep, const QString& tillStep) {
    PeriodFiscalReceipts p;
    const QString firstText = regionalShortDate(first), lastText = regionalShortDate(last);
    QSet<QDate> seen;
    runStep(object, readStep, [&] {
        BoundConditions where;
        where.addDays(QStringLiteral("Data"), DayRange{first, last});
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT NroScontrino, Data, Ora, Totale, Turno FROM Scontrini WHERE ") + where.sql(),
                                          where.values());
        while (q.next()) {
            PeriodFiscalReceipt r;
            r.number = storedWhole(q.value(0));
            r.day = platform::dateTimeValue(q.value(1)).date();
            r.time = text(q.value(2));
            // A missing or unreadable number comes out of storedWhole as 0 and is left out here
            // too, since the till lookup goes by number.
            if (r.number <= 0 || (byBusinessDay && !CheckTimeFromDate(firstText, lastText, r.day, r.time))) continue;
            r.amount = storedAmount(q.value(3));
            r.covers = storedWhole(q.value(4));
            // Each valid day goes in once, in the order met. A receipt without a valid day is
            // still kept, but adds no day to the till lookup.
            if (r.day.isValid() && !seen.contains(r.day)) {
                seen.insert(r.day);
                p.days << r.day;
            }
            p.receipts.push_back(std::move(r));
        }
    });
    runStep(object, tillStep, [&] {
        // The till's records are opened once for the whole list of days, so the first pass must
        // have filled p.days.
        const TillReceiptsOfDays till(p.days);
        for (PeriodFiscalReceipt& r : p.receipts) {
            // A daily closure restarts the numbers: the till's receipt of that number printed then.
            const std::optional<qint16> form = till.firstPaymentForm(r.day, qint32(r.number), till.closureAt(r.day, qint32(r.number), r.time));
            // Forms 1 to 4 are kept and others become 5, so 3 stays 3 and 0 gives 5. Where the
            // till has no such receipt the kind stays unset.
            if (form) r.kind = *form >= 1 && *form <= 4 ? int(*form) : 5;
        }
    });
    return p;
}

FiscalReceiptTakings fiscalReceiptTakings(const QDate& first, const QDate& last, bool byBusinessDay, const QString& object) {
    const QString procedure = QStringLiteral("load");
    FiscalReceiptTakings t;
    for (const PeriodFiscalReceipt& r : periodFiscalReceipts(first, last, byBusinessDay, object, procedure, procedure).receipts) {
        t.total += r.amount;
        t.covers += r.covers;
        ++t.receipts;
        // A receipt of unknown kind counts in the total but in no kind, so the kinds may add up to
        // less than the total.
        if (r.kind) t.byKind[size_t(*r.kind)] += r.amount;
    }
    return t;
}

// A waiter with a single line shows the text kept from that line; from the second line on, the sum
// is formatted afresh. The two methods below follow the same rule.
QString PrebillWaiter::shownAmount() const { return lines == 1 ? amountText : amountRegionalText(amount); }
QString PrebillWaiter::shownCovers() const { return lines == 1 ? coversText : regionalNumberText(covers); }
QString PrebillWaiter::shownDiscount() const { return lines == 1 ? discountText : amountRegionalText(discount); }

std::vector<PrebillWaiter> prebillWaiters(const QDate& first, const QDate& last, const QString& object, const QString& procedure) {
    std::vector<PrebillWaiter> list;
    const QString path = takingsFilePath();
    // A missing file is logged as error 53 and gives an empty list, the same result as a file that
    // cannot be read.
    if (!platform::fileExists(path)) {
        TracciaErrore(AppError(53, QStringLiteral("File not found: ") + path), object, procedure);
        return list;
    }
    QStringList lines;
    if (!runStep(object, procedure, [&] { lines = platform::readLines(path); })) return list;
    const QString firstText = regionalShortDate(first), lastText = regionalShortDate(last);
    // The file's numbers stand in the site's form; a text that is none counts as 0.
    const auto numeric = [](const QString& s) { return readTakingsNumber(s) ? s : QStringLiteral("0"); };
    const QChar grouping = takingsMarks().grouping;
    for (const QString& line : lines) {
        runStep(object, procedure, [&] {
            const ParsedTakingsLine p = parseTakingsLine(line);
            if (p.fieldCount() < 7) return;  // no date and time to place it
            const TakingsLine& l = p.values;
            QDate date;
            try {
                date = readRegionalDate(l.date);
            } catch (...) {
                // A line whose date cannot be read is passed over without a log entry.
                return;
            }
            if (date < first || date > last) return;
            // For a single day the date alone decides; the time of day counts only when the period
            // spans several days.
            if (first != last && !CheckTimeFromDate(firstText, lastText, date, l.time)) return;
            // The grouping mark goes before the number is read: where it is a point, "1.234,50"
            // becomes "1234,50".
            const QString amount = numeric(QString(l.amount).remove(grouping));
            const QString covers = numeric(l.covers);
            // Shorter lines have no discount field and count as no discount.
            const QString discount = p.fieldCount() > 10 ? numeric(QString(l.discount).remove(grouping)) : QStringLiteral("0");
            const QString waiter = l.waiter.isEmpty() ? QStringLiteral("N.C.") : l.waiter;
            auto it = std::find_if(list.begin(), list.end(), [&](const PrebillWaiter& w) { return w.name == waiter; });
            // The sums start at zero because the additions below include this first line. The
            // three texts are kept for the case that it stays the waiter's only one.
            if (it == list.end())
                it = list.insert(list.end(), PrebillWaiter{waiter, {}, {}, 0, 0, shownTakingsNumber(amount), shownTakingsNumber(covers),
                                                           shownTakingsNumber(discount)});
            it->amount += readTakingsAmount(amount).value_or(Currency());
            it->discount += readTakingsAmount(discount).value_or(Currency());
            it->covers += readTakingsNumber(covers).value_or(0);
            ++it->lines;
        });
    }
    return list;
}

namespace {

// The dish a line of the order history names: the text before a "+" (its variants); none for a
// discount line when those are left out.
std::optional<QString> dishOfLine(const QStringList& line, bool skipDiscount, const QString& discountWord) {
    // A line that is too short gives an empty dish, not an error.
    QString dish = line.value(1);
    // The keyword the writers store, or the word of the station that wrote an older row.
    if (skipDiscount && (dish.compare(historyDiscountKeyword(), Qt::CaseInsensitive) == 0 || dish.compare(discountWord, Qt::CaseInsensitive) == 0 ||
                         dish.compare(QLatin1String("Discount"), Qt::CaseInsensitive) == 0))
        return std::nullopt;
    // "Pizza + olive" becomes "Pizza". The discount test above has already looked at the whole
    // text.
    if (dish.contains(QLatin1Char('+'))) dish = dish.section(QLatin1Char('+'), 0, 0).trimmed();
    return dish;
}

// The category of each dish in one query: the order history holds a dish's short name (1024x768
// bill) or its full name (800x600 bill); a short name that matches comes first, then the file's
// order. A dish found nowhere has none.
QHash<QString, std::optional<QString>> dishCategories(const QStringList& dishes) {
    QHash<QString, std::optional<QString>> categories;
    // Dishes start without a category, so those the query does not find are still in the result,
    // marked as none.
    for (const QString& d : dishes) categories.insert(d, std::nullopt);
    if (dishes.isEmpty()) return categories;
    // The names travel as one JSON array in a single bound value, whatever their count; json_each
    // returns the array index as key, which leads back to the dish.
    const QByteArray names = QJsonDocument(QJsonArray::fromStringList(dishes)).toJson(QJsonDocument::Compact);
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT d.key, p.TipoPiatto FROM json_each(?) AS d JOIN TabellaPiatti AS p "
                                               "ON UPPER(TRIM(p.NomeAbb)) = UPPER(d.value) OR UPPER(TRIM(p.nomeitaliano)) = UPPER(d.value) "
                                               "ORDER BY d.key, UPPER(TRIM(p.NomeAbb)) <> UPPER(d.value), p.rowid"),
                                {QString::fromUtf8(names)});
    qint64 last = -1;
    while (q.next()) {
        const qint64 at = q.value(0).toLongLong();
        // Works because the rows come ordered by key, so the matches of one dish stand together;
        // last starts at -1, below the first index.
        if (at == last) continue;  // the dish's first match only
        last = at;
        if (at >= 0 && at < dishes.size()) categories[dishes[at]] = text(q.value(1));
    }
    return categories;
}

}  // namespace

// Goes over the lines twice: first to collect the distinct dishes for one category query, then to
// add each line to its group. Both passes must get the dish through dishOfLine with the same
// arguments, or the lookup would miss.
std::vector<CategoryGroup> groupByCategory(const HistoryRows& lines, bool skipDiscount) {
    std::vector<CategoryGroup> groups;
    const QString discountWord = parolaChiave(QStringLiteral("Sconto"));
    const QString setup = station().databaseRoot + QStringLiteral("\\SetUp.ini");
    QHash<QString, std::optional<QString>> categories;  // by dish as written
    {
        QStringList dishes;
        QSet<QString> seen;
        for (const QStringList& line : lines)
            if (const std::optional<QString> dish = dishOfLine(line, skipDiscount, discountWord); dish && !seen.contains(*dish)) {
                seen.insert(*dish);
                dishes << *dish;
            }
        runStep(QStringLiteral("RiepilogoSpese"), QStringLiteral("CalcolaTotali"), [&] { categories = dishCategories(dishes); });
    }
    for (const QStringList& line : lines) {
        runStep(QStringLiteral("RiepilogoSpese"), QStringLiteral("CalcolaTotali"), [&] {
            const std::optional<QString> dish = dishOfLine(line, skipDiscount, discountWord);
            if (!dish) return;
            const auto known = categories.constFind(*dish);
            // A dish is absent from the map when the category query did not complete, and present
            // without a value when the dish table does not know it. Both kinds of line are left
            // out of the groups.
            if (known == categories.constEnd()) return;
            if (!*known) return;
            const QString category = **known;
            QString department = LeggiIni(setup, QStringLiteral("CategorieReparti"), category, QString()).trimmed();
            // A category with no department, or with a text that is no number, is treated as
            // department 0 and forms a group of its own.
            if (!isRegionalNumber(department)) department = QStringLiteral("0");
            const bool own = department == QLatin1String("0");
            // Categories of the same department share a group: if two categories both point to
            // "3", their lines add up in one group named after the third department. Under "0" the
            // category name decides, ignoring case.
            auto it = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup& g) {
                return own ? g.name.toUpper() == category.toUpper() : g.department == department;
            });
            const double quantity = isRegionalNumber(line.value(2)) ? readRegionalNumber(line.value(2)) : 0;
            const Currency value = amountFromText(line.value(5));
            if (it == groups.end()) {
                CategoryGroup g;
                if (own) {
                    g.name = category;
                } else {
                    const long n = std::lround(readRegionalNumber(department));
                    const auto& departments = RepartiRam();
                    // Departments count from 1 and the list from 0. A number outside the list
                    // leaves the name empty, but the group still collects its lines.
                    if (n >= 1 && n <= long(departments.size())) g.name = departments[size_t(n - 1)].Descrizione;
                }
                it = groups.insert(groups.end(), g);
            }
            it->quantity += quantity;
            it->total += value;
            // A new group gets its department only here, and the search for the next line of that
            // department relies on it.
            it->department = department;
        });
    }
    return groups;
}

// Scales each group by takings over gross. With takings of 90.00 and a discount of 10.00 the gross
// is 100.00, so a group of 40.00 becomes 36.00. A zero or negative discount leaves the groups
// untouched, discounted flag included.
void spreadDiscount(std::vector<CategoryGroup>& groups, Currency takings, Currency discount) {
    if (discount <= Currency()) return;
    const Currency gross = takings + discount;
    for (CategoryGroup& g : groups) {
        // The old total has to be saved before the last line of the loop overwrites it. A second
        // call would scale the reduced totals again.
        g.beforeDiscount = g.total;
        g.discounted = true;
        g.total = centsOfRatio(g.total, (gross - discount).raw(), gross.raw(), true);
    }
}
