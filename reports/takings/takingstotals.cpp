#include "reports/takings/takingstotals.h"

#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <memory>

using platform::Currency;

namespace {

const QString kWindow = QStringLiteral("RiepilogoIncassi");

// Unload list columns (0 = the row's text).
constexpr int kDate = 1, kTime = 2, kQuantity = 7, kUnit = 8, kPurchase = 11, kSale = 12, kPayment = 23, kBarcode = 25,
              kKind = 26, kDocNumber = 27;

// Rewrites a cell that is no number as "0".
void cleanCell(ListItem& row, int column) {
    if (!isRegionalNumber(row.cell(column))) row.setCell(column, QStringLiteral("0"));
}

bool sameText(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

enum class Kind { Till, Invoice, Ddt, Receipt, Other };

// The document kinds' words, read once for a walk over the rows: the stored keyword ("DDT", as
// the delivery notes' writer stores it in every language) or its word in the station's language.
QStringList upperForms(const QString& keyword) {
    QStringList out;
    for (const QString& w : storedKeywordForms(keyword)) out << w.toUpper();
    return out;
}

struct KindWords {
    QStringList till = upperForms(QStringLiteral("Scontrino"));
    QStringList invoice = invoiceKindTexts();
    QStringList ddt = upperForms(QStringLiteral("DDT"));
    QStringList receipt = upperForms(QStringLiteral("Ricevuta"));
    Kind of(const QString& text) const {
        const QString upper = text.toUpper();
        if (till.contains(upper)) return Kind::Till;
        if (invoice.contains(upper)) return Kind::Invoice;
        if (ddt.contains(upper)) return Kind::Ddt;
        if (receipt.contains(upper)) return Kind::Receipt;
        return Kind::Other;
    }
};

// A look-up that asks once for each key.
template <class R, class K>
std::function<R(const K&)> once(std::function<R(const K&)> f) {
    return [f = std::move(f), seen = std::make_shared<QHash<K, R>>()](const K& key) {
        const auto it = seen->constFind(key);
        if (it != seen->constEnd()) return *it;
        const R value = f(key);
        seen->insert(key, value);
        return value;
    };
}

// The look-ups of one walk, each payment form name, invoice and receipt's sale line looked up
// once: a period's rows name few forms and a document has many rows.
TakingsLookups onceEach(const TakingsLookups& l) {
    TakingsLookups out = l;
    if (l.paymentNumber) out.paymentNumber = once<qint16, QString>(l.paymentNumber);
    if (l.invoicePayment) out.invoicePayment = once<QString, QString>(l.invoicePayment);
    if (l.saleLineDepartment) {
        const auto seen = std::make_shared<QHash<QString, std::optional<qint16>>>();
        out.saleLineDepartment = [f = l.saleLineDepartment, seen](const QString& receipt, const QDate& day, const QString& time) {
            const QString key = receipt + QChar(0x1f) + day.toString(Qt::ISODate) + QChar(0x1f) + time;
            const auto it = seen->constFind(key);
            if (it != seen->constEnd()) return *it;
            return *seen->insert(key, f(receipt, day, time));
        };
    }
    if (l.receiptRates) {
        const auto seen = std::make_shared<QHash<QString, std::vector<TakingsLookups::ReceiptRate>>>();
        out.receiptRates = [f = l.receiptRates, seen](const QString& receipt, const QDate& day, const QString& time) {
            const QString key = receipt + QChar(0x1f) + day.toString(Qt::ISODate) + QChar(0x1f) + time;
            const auto it = seen->constFind(key);
            if (it != seen->constEnd()) return *it;
            return *seen->insert(key, f(receipt, day, time));
        };
    }
    return out;
}

// The receipt number a sale line's document names: the text after its first hyphen
// ("date*time*-57", "-57"), else the whole.
QString receiptOfDocument(const QString& document) {
    const int hyphen = document.indexOf(QLatin1Char('-'));
    return hyphen >= 0 ? document.mid(hyphen + 1) : document;
}

// The sum a unit's quantities go to (pieces, kilograms, litres) and the divisor that brings them
// to it.
std::pair<int, double> unitSumOf(const QString& unit) {
    if (unit.compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0) return {1, 1};
    if (unit.compare(QLatin1String("GR"), Qt::CaseInsensitive) == 0) return {1, 1000};
    if (unit.compare(QLatin1String("LT"), Qt::CaseInsensitive) == 0) return {2, 1};
    return {0, 1};
}

// A quantity as the units' sums keep it, in millionths (a gram is a thousandth of a kilogram, so
// a quantity of three decimals in grams is still exact).
std::int64_t millionthsOf(double q, double divisor) { return quantityMillionths(divisor == 1 ? q : q / divisor); }

std::pair<int, std::int64_t> unitMillionthsOf(const QString& unit, double q) {
    const auto [k, divisor] = unitSumOf(unit);
    return {k, millionthsOf(q, divisor)};
}

// Adds millionths to a unit's sum, exact whatever the lines' order.
void addUnitMillionths(TakingsTotals& t, int k, std::int64_t millionths) {
    t.unitMillionths[size_t(k)] += millionths;
    double* sums[3] = {&t.pieces, &t.kilograms, &t.litres};
    *sums[k] = double(t.unitMillionths[size_t(k)]) / 1e6;
}

// Adds n lines of a quantity in a unit.
void addUnits(TakingsTotals& t, const QString& unit, double q, std::int64_t n) {
    const auto [k, millionths] = unitMillionthsOf(unit, q);
    addUnitMillionths(t, k, millionths * n);
}

void addDocumentPayment(TakingsTotals& t, const QString& form, Currency a) {
    for (TakingsTotals::PaymentRow& r : t.documentPayments)
        if (sameText(r.name, form)) {
            r.amount += a;
            return;
        }
    t.documentPayments.append({form, a});
}

bool blank(const QString& s) {
    for (const QChar c : s)
        if (!c.isSpace()) return false;
    return true;
}

// The line loop both computations share; byLine also counts the VAT and total of invoices and
// delivery notes from their lines. Each set counts as many times as lines carry it.
// receiptsWithTill: a document's or a room's receipt is one of the fiscal receipts the till printed;
// without it, their lines' amounts go to receiptLines when given.
struct ReceiptLineSums {
    Currency net, total;
};
void walkUnloads(TakingsTotals& t, const TakingsLines& lines, const TakingsLookups& given, bool byLine, bool notesTaken, bool receiptsWithTill,
                 const std::function<void(int)>& progress, const QString& procedure, Currency* notesSold = nullptr,
                 ReceiptLineSums* receiptLines = nullptr) {
    TakingsLookups lookups = onceEach(given);
    if (given.saleLineDepartment && given.saleLineDepartmentsOfDays) {
        // The lines of no product looked up by their receipts' days, a chunk of days at a time,
        // where their receipts are many beside their days (a receipt asked alone costs a few
        // statements, a day read whole a walk over its lines).
        QSet<QDate> seen;
        QList<QDate> days;
        QSet<QString> receipts;
        for (const TakingsLines::Group& g : lines.groups())
            if (!g.product && g.line.day.isValid()) {
                receipts.insert(g.line.documentNumber + QChar(0x1f) + g.line.day.toString(Qt::ISODate));
                if (seen.contains(g.line.day)) continue;
                seen.insert(g.line.day);
                days << g.line.day;
            }
        constexpr qsizetype kReceiptsPerDayRead = 5;
        if (!days.isEmpty() && receipts.size() > kReceiptsPerDayRead * days.size()) {
            runStep(kWindow, procedure, [&] { lookups.saleLineDepartment = given.saleLineDepartmentsOfDays(days); });
            if (given.receiptRates && given.receiptRatesOfDays)
                runStep(kWindow, procedure, [&] { lookups.receiptRates = given.receiptRatesOfDays(days); });
        }
    }
    const KindWords kinds;
    QHash<QString, Kind> kindOf;  // by the stored kind: a period holds few
    const auto kindOfLine = [&](const QString& stored) {
        auto it = kindOf.constFind(stored);
        if (it == kindOf.constEnd()) it = kindOf.insert(stored, kinds.of(stored));
        return *it;
    };
    // The payment forms of the documents of one kind the lines name, in one statement.
    const auto documentForms = [&](Kind kind, const std::function<QHash<QString, QString>(const QStringList&)>& read) {
        QStringList numbers;
        QSet<QString> seen;
        for (const TakingsLines::Group& g : lines.groups())
            if (kindOfLine(g.line.kind) == kind) {
                const QString& number = g.line.documentNumber;
                if (!seen.contains(number)) {
                    seen.insert(number);
                    numbers << number;
                }
            }
        QHash<QString, QString> forms;
        if (!numbers.isEmpty()) runStep(kWindow, procedure, [&] { forms = read(numbers); });
        return forms;
    };
    if (given.invoicePayments)
        lookups.invoicePayment = [forms = std::make_shared<const QHash<QString, QString>>(documentForms(Kind::Invoice, given.invoicePayments))](
                                     const QString& n) { return forms->value(n); };
    QHash<QString, QString> receiptForms;
    if (given.receiptPayments) receiptForms = documentForms(Kind::Receipt, given.receiptPayments);
    // A site's form is looked up by its name in the booking database: once a name for the walk.
    const auto formOfStored = once<qint16, QString>([](const QString& form) { return paymentFormOfStored(form); });
    // And its shown word, which looks at the causal table's file: once a form for the walk.
    const auto formText = once<QString, QString>([](const QString& form) { return documentPaymentText(form); });
    // One line's amounts (or a set's, or a sum's, times its lines) added to the figures.
    const auto addAmounts = [&](const Kind kind, int position, Currency a, Currency net, Currency vat, Currency purchase,
                                const QString& payment, const QString& documentNumber) {
        if (position >= 0 && position < kTakingsDepartments) {
            t.departmentNet[size_t(position)] += net;
            t.departmentVat[size_t(position)] += vat;
        }
        switch (kind) {
        case Kind::Receipt:
            if (!receiptsWithTill) {
                if (receiptLines) {
                    receiptLines->net += net;
                    receiptLines->total += a;
                }
                break;
            }
            [[fallthrough]];
        case Kind::Till:
            t.tillVat += vat;
            t.tillNet += net;
            t.tillTotal += a;
            break;
        case Kind::Invoice:
            t.invoiceNet += net;
            if (byLine) {
                t.invoiceVat += vat;
                t.invoiceTotal += a;
            }
            break;
        case Kind::Ddt:
            t.ddtNet += net;
            t.ddtTotal += a;
            if (byLine) t.ddtVat += vat;
            if (notesSold) *notesSold += a;
            break;
        case Kind::Other: break;
        }
        t.sales += a;
        t.purchases += purchase;
        // An invoice line's state is no payment form ("Uscita con Fattura"): the invoice's own
        // form tells how it was paid, and what is not cash is listed under that form.
        QString form;
        if (lookups.invoicePayment && kind == Kind::Invoice) form = lookups.invoicePayment(documentNumber).trimmed();
        // So is a receipt's: it was paid as its header says. The till printed it among its own,
        // so a form of the till's goes with the till's takings of that form.
        if (kind == Kind::Receipt) form = receiptForms.value(documentNumber).trimmed();
        // A delivery note not yet invoiced has taken nothing: the search's takings leave it
        // out, and so do its payment kinds (the line-by-line totals count it as sold).
        if (notesTaken || kind != Kind::Ddt) {
            const qint16 formNumber = form.isEmpty() ? 0 : formOfStored(form);
            if (kind == Kind::Receipt && formNumber > kPaymentCash && formNumber < kTakingsPaymentSlots) {
                t.payments[size_t(formNumber)] += a;
            } else if (!form.isEmpty() && formNumber != kPaymentCash) {
                addDocumentPayment(t, formText(form), a);
            } else {
                const qint16 slot = lookups.paymentNumber(payment);
                if (slot >= 0 && slot < kTakingsPaymentSlots) t.payments[size_t(slot)] += a;
            }
        }
    };
    std::int64_t done = 0;
    for (size_t k = 0; k < 3; ++k)
        if (lines.summedUnits()[k] != 0) addUnitMillionths(t, int(k), lines.summedUnits()[k]);
    for (const TakingsLines::Sum& sum : lines.sums())
        runStep(kWindow, procedure, [&] {
            addAmounts(kindOfLine(sum.kind), sum.position, sum.amount, sum.net, sum.vat, sum.purchase, sum.payment, QString());
        });
    for (const TakingsLines::Group& g : lines.groups()) {
        runStep(kWindow, procedure, [&] {
            const TakingsSaleLine& line = g.line;
            const std::int64_t n = g.count;
            addUnits(t, line.unit, line.quantity, n);
            // A till receipt's discount is taken off each of its VAT rates in proportion to what
            // the receipt sells at it, as the printer takes it off.
            if (!g.product && blank(line.barcode) && line.sale < Currency() && lookups.receiptRates && line.day.isValid() &&
                kindOfLine(line.kind) == Kind::Till) {
                std::vector<TakingsLookups::ReceiptRate> rates;
                try {
                    rates = lookups.receiptRates(receiptOfDocument(line.documentNumber), line.day, line.time);
                } catch (...) {
                    TracciaErrore(currentError(), kWindow, QStringLiteral("CalcolaTotali"));
                }
                std::vector<Currency> weights;
                for (const TakingsLookups::ReceiptRate& r : rates) weights.push_back(r.amount);
                const std::vector<Currency> shares = spreadInProportion(line.sale, weights);
                if (!shares.empty()) {
                    for (size_t i = 0; i < shares.size(); ++i) {
                        if (shares[i] == Currency() && i > 0) continue;
                        const Currency net = centsOfRatio(shares[i], 10000, 10000 + rates[i].hundredths, true);
                        addAmounts(Kind::Till, rates[i].position, shares[i] * n, net * n, (shares[i] - net) * n,
                                   i == 0 ? line.purchase * n : Currency(), line.payment, line.documentNumber);
                    }
                    t.discounts += line.sale * n;
                    return;
                }
            }
            const UnloadLineSplit s = splitUnloadLine(line, g.product, lookups);
            const Currency a = s.amount * n;
            addAmounts(kindOfLine(line.kind), s.position, a, s.net * n, s.vat * n, line.purchase * n, line.payment, line.documentNumber);
            // The discounts are the movements of an empty barcode (a return is a sale taken back).
            if (blank(line.barcode) && s.amount < Currency()) t.discounts += a;
        });
        done += g.count;
        if (progress) progress(int(done));
    }
    if (progress) progress(int(lines.rows()));
}

// The lines of a list's rows, every set kept; cells that are no number are rewritten "0" in the list.
TakingsLines linesOf(ListModel& unloads, const TakingsLookups& lookups) {
    TakingsLines lines(true);
    for (int k = 1; k <= unloads.count(); ++k) {
        ListItem& row = unloads.item(k);
        for (int c : {kQuantity, kPurchase, kSale}) cleanCell(row, c);
        lines.add(row, lookups);
    }
    unloads.changed();
    return lines;
}

// The till's receipts paid in several forms: their lines, all in the form they are booked in,
// count under it; each other form's share moves from it to that form, as the till booked it.
void takePaymentShares(TakingsTotals& t, const DayRange& period, const TakingsLookups& lookups, const QString& procedure) {
    if (!lookups.tillPaymentShares) return;
    std::vector<TakingsLookups::PaymentShare> shares;
    runStep(kWindow, procedure, [&] { shares = lookups.tillPaymentShares(period); });
    for (const TakingsLookups::PaymentShare& p : shares) {
        const qint16 from = lookups.paymentNumber(p.from), to = lookups.paymentNumber(p.to);
        if (from < 0 || from >= kTakingsPaymentSlots || to < 0 || to >= kTakingsPaymentSlots) continue;
        t.payments[size_t(from)] -= p.amount;
        t.payments[size_t(to)] += p.amount;
    }
}

void vatBreakdown(TakingsTotals& t, const TakingsLookups& lookups) {
    for (int p = 0; p < kTakingsVatRows; ++p) {
        const Currency net = t.departmentNet[size_t(p)];
        if (net <= Currency()) continue;
        const Currency vat = t.departmentVat[size_t(p)];
        t.vatRows.append({p, vat + net, net, vat, lookups.departmentRate(p)});
    }
}

// The averages are shown as every amount is, their decimals beyond the cent cut.
void averages(TakingsTotals& t, const DayRange& period, Currency perDayBase) {
    t.days = std::max(1, period.days());
    t.perDay = cutToCents(perDayBase / std::int64_t(t.days));
    const double units = t.pieces + t.kilograms + t.litres;
    t.averagePrice = units > 0 ? cutToCents(t.sales / units) : Currency();
}

}  // namespace

bool standsForTillReceipt(const QString& storedKind, const QString& receipt) {
    const QString r = receipt.trimmed();
    if (r.isEmpty() || r == QLatin1String("0")) return false;
    return storedKind.trimmed().isEmpty() || isKind(storedKind, QStringLiteral("Fattura"));
}

Currency cellAmount(const QString& text) { return isRegionalNumber(text) ? amountFromText(text) : Currency(); }

std::int64_t quantityMillionths(double q) { return std::llround(q * 1e6); }

double cellNumber(const QString& text) {
    if (!isRegionalNumber(text)) return 0;
    try {
        return readRegionalNumber(text);
    } catch (...) {
        return 0;
    }
}

QStringList invoiceKindTexts() { return upperForms(QStringLiteral("Fattura")); }

QStringList numberedKindTexts() { return invoiceKindTexts() + upperForms(QStringLiteral("Ricevuta")); }

TakingsSaleLine takingsSaleLineOf(const ListItem& row) {
    TakingsSaleLine l;
    l.quantity = cellNumber(row.cell(kQuantity));
    l.purchase = cellAmount(row.cell(kPurchase));
    l.sale = cellAmount(row.cell(kSale));
    l.unit = row.cell(kUnit);
    l.payment = row.cell(kPayment);
    l.barcode = row.cell(kBarcode);
    l.kind = row.cell(kKind);
    l.documentNumber = row.cell(kDocNumber);
    try {
        if (!row.cell(kDate).isEmpty()) l.day = readRegionalDate(row.cell(kDate));
    } catch (...) {
    }
    l.time = row.cell(kTime);
    return l;
}

namespace {
// The cells that tell two sets apart: the day, time and number only where the totals read them.
struct LineSetCells {
    const TakingsSaleLine& l;
    bool withNumber, withDay;
    size_t hash() const {
        const double q = l.quantity == 0 ? 0.0 : l.quantity;  // -0 reads back as 0
        size_t h = qHashMulti(0, q, l.purchase.raw(), l.sale.raw(), l.unit, l.payment, l.barcode, l.kind);
        if (withNumber) h = qHashMulti(h, l.documentNumber);
        if (withDay) h = qHashMulti(h, l.day.toJulianDay(), l.time);
        return h;
    }
    bool same(const TakingsSaleLine& o) const {
        return (l.quantity == o.quantity || (l.quantity == 0 && o.quantity == 0)) && l.purchase == o.purchase && l.sale == o.sale &&
               l.unit == o.unit && l.payment == o.payment && l.barcode == o.barcode && l.kind == o.kind &&
               (!withNumber || l.documentNumber == o.documentNumber) && (!withDay || (l.day == o.day && l.time == o.time));
    }
};
}  // namespace

int TakingsLines::FewTexts::number(const QString& text) {
    for (const auto& [kept, n] : byData_)
        if (kept.constData() == text.constData() && kept.size() == text.size()) return n;
    auto it = byText_.constFind(text);
    if (it == byText_.constEnd()) it = byText_.insert(text, int(byText_.size()));
    if (byData_.size() < 16) byData_.emplace_back(text, *it);
    return *it;
}

const TakingsLines::Barcode& TakingsLines::barcode(const TakingsSaleLine& line, const TakingsLookups& lookups) {
    const int ref = line.barcodeRef;
    if (ref >= 0 && size_t(ref) < barcodeOfRef_.size() && barcodeOfRef_[size_t(ref)] >= 0)
        return barcodes_[size_t(barcodeOfRef_[size_t(ref)])];
    const QString& stored = line.barcode;
    auto known = barcodeOf_.constFind(stored);
    if (known == barcodeOf_.constEnd()) {
        Barcode b;
        if (lookups.product) b.product = lookups.product(stored);
        if (b.product && !keepEverySet_) {
            b.position = lookups.departmentPosition(b.product->department);
            b.hundredths = std::llround(b.product->vatRate * 100);
        }
        b.blank = blank(stored);
        known = barcodeOf_.insert(stored, int(barcodes_.size()));
        barcodes_.push_back(b);
    }
    if (ref >= 0) {
        if (size_t(ref) >= barcodeOfRef_.size()) {
            barcodeOfRef_.resize(size_t(ref) + 1, -1);
            refText_.resize(size_t(ref) + 1);
        }
        barcodeOfRef_[size_t(ref)] = *known;
        refText_[size_t(ref)] = stored;
    }
    return barcodes_[size_t(*known)];
}

int TakingsLines::kindNumber(const QString& kind) {
    if (numberedWords_.isEmpty()) numberedWords_ = numberedKindTexts();
    const int number = kindNumbers_.number(kind);
    if (size_t(number) >= numberedKind_.size()) numberedKind_.push_back(numberedWords_.contains(kind.toUpper()));
    return number;
}

TakingsLines::Sum& TakingsLines::sumOf(int kindNumber, const QString& kind, const QString& payment, int position) {
    const qint64 key = (qint64(kindNumber) << 40) | (qint64(payments_.number(payment)) << 20) | qint64(position & 0xfffff);
    auto at = sumOf_.constFind(key);
    if (at == sumOf_.constEnd()) {
        at = sumOf_.insert(key, int(sums_.size()));
        sums_.push_back({kind, payment, position, {}, {}, {}, {}});
    }
    return sums_[size_t(*at)];
}

void TakingsLines::addSums(const std::vector<Sum>& sums, const std::array<std::int64_t, 3>& units, std::int64_t lines) {
    for (const Sum& s : sums) {
        Sum& sum = sumOf(kindNumber(s.kind), s.kind, s.payment, s.position);
        sum.amount += s.amount;
        sum.net += s.net;
        sum.vat += s.vat;
        sum.purchase += s.purchase;
    }
    for (size_t k = 0; k < units.size(); ++k) units_[k] += units[k];
    rows_ += lines;
}

void TakingsLines::add(const TakingsSaleLine& given, const TakingsLookups& lookups, std::int64_t count) {
    const int kindNumber = this->kindNumber(given.kind);
    const bool numbered = numberedKind_[size_t(kindNumber)];
    // Each barcode's product asked once (a period's lines hold many of each).
    const Barcode& known = barcode(given, lookups);
    const QString& barcodeText = given.barcodeRef >= 0 ? refText_[size_t(given.barcodeRef)] : given.barcode;
    const bool noProduct = !known.product;
    rows_ += count;
    if (!keepEverySet_ && !noProduct && !numbered && !known.blank) {
        // Split as splitUnloadLine splits it, at the product's rate, into its department.
        Sum& sum = sumOf(kindNumber, given.kind, given.payment, known.position);
        const Currency net = centsOfRatio(given.sale, 10000, 10000 + known.hundredths, true);
        if (count == 1) {  // a pass's every line: no multiples to work
            sum.amount += given.sale;
            sum.net += net;
            sum.vat += given.sale - net;
            sum.purchase += given.purchase;
        } else {
            sum.amount += given.sale * count;
            sum.net += net * count;
            sum.vat += (given.sale - net) * count;
            sum.purchase += given.purchase * count;
        }
        const int unit = unitNumbers_.number(given.unit);
        if (size_t(unit) >= unitSum_.size()) {
            const auto [k, divisor] = unitSumOf(given.unit);
            unitSum_.push_back(k);
            unitFactor_.push_back(divisor);
        }
        units_[size_t(unitSum_[size_t(unit)])] += millionthsOf(given.quantity, unitFactor_[size_t(unit)]) * count;
        return;
    }
    TakingsSaleLine line = given;
    line.barcode = barcodeText;
    line.barcodeRef = -1;
    const LineSetCells cells{line, numbered || noProduct, noProduct};
    if ((groups_.size() + 1) * 2 > slots_.size()) {
        slots_.assign(std::max<size_t>(1024, slots_.size() * 2), -1);
        const size_t mask = slots_.size() - 1;
        for (size_t g = 0; g < groups_.size(); ++g) {
            size_t i = hashes_[g] & mask;
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = int(g);
        }
    }
    const size_t mask = slots_.size() - 1, h = cells.hash();
    size_t i = h & mask;
    for (; slots_[i] >= 0; i = (i + 1) & mask) {
        Group& g = groups_[size_t(slots_[i])];
        if (hashes_[size_t(slots_[i])] == h && cells.same(g.line)) {
            g.count += count;
            return;
        }
    }
    slots_[i] = int(groups_.size());
    hashes_.push_back(h);
    Group& g = groups_.emplace_back(Group{line, known.product, count});
    if (!cells.withNumber) g.line.documentNumber.clear();
    if (!cells.withDay) {
        g.line.day = QDate();
        g.line.time.clear();
    }
    for (QString* text : {&g.line.unit, &g.line.payment, &g.line.barcode, &g.line.kind, &g.line.documentNumber, &g.line.time}) {
        if (text->isEmpty()) continue;  // none allocated (and a null one stays null)
        auto held = setTexts_.constFind(*text);
        if (held == setTexts_.constEnd()) held = setTexts_.insert(*text);
        *text = *held;
    }
}

void TakingsLines::clear() {
    numberedWords_.clear();
    kindNumbers_.clear();
    numberedKind_.clear();
    slots_.clear();
    hashes_.clear();
    groups_.clear();
    setTexts_.clear();
    barcodeOf_.clear();
    barcodes_.clear();
    barcodeOfRef_.clear();
    refText_.clear();
    payments_.clear();
    unitNumbers_.clear();
    unitSum_.clear();
    unitFactor_.clear();
    sumOf_.clear();
    sums_.clear();
    units_ = {};
    rows_ = 0;
}

namespace {
// The payment form of each document of the numbers, as the keyword its header's mode names, in
// one statement: by the numbers' index, the first header of each number.
QHash<QString, QString> headerPaymentForms(platform::Database& db, const QString& table, const QString& numberColumn,
                                           const QStringList& numbers) {
    QHash<QString, QString> forms;
    QHash<QString, QString> keywordOfMode;  // the headers name few modes: each looked up once
    const QByteArray list = QJsonDocument(QJsonArray::fromStringList(numbers)).toJson(QJsonDocument::Compact);
    QSqlQuery q = db.query(QStringLiteral("SELECT %1, ModPagamento FROM %2 WHERE %1 IN (SELECT value FROM json_each(?)) ORDER BY rowid")
                               .arg(numberColumn, table),
                           {QString::fromUtf8(list)});
    while (q.next()) {
        const QString number = q.value(0).toString();
        if (forms.contains(number)) continue;
        const QString mode = q.value(1).toString();
        auto keyword = keywordOfMode.constFind(mode);
        if (keyword == keywordOfMode.constEnd()) keyword = keywordOfMode.insert(mode, documentPaymentKeyword(mode));
        forms.insert(number, *keyword);
    }
    return forms;
}
}  // namespace

namespace {
// What a till receipt's lines sell at each VAT rate: an article's at its product's rate in its
// product's department, a line of no product (an amount typed on a department key) at its
// department's; the discount and payment shares left out.
std::vector<TakingsLookups::ReceiptRate> ratesOfLines(const std::vector<TillSaleLine>& lines) {
    std::vector<TakingsLookups::ReceiptRate> out;
    const auto& departments = RepartiRam();
    for (const TillSaleLine& l : lines) {
        if (tillDiscountOrShareLine(l)) continue;
        int position = 0;
        double rate = 0;
        const int index = l.article != 0 ? ProdottiRam().findCod(l.article) : 0;
        if (index > 0) {
            const RecordProdottoRam& p = ProdottiRam()[index];
            position = CercaCodRepartoRam(p.CodReparto);
            rate = p.AliquotaIva;
        } else {
            position = CercaCodRepartoRam(l.department);
            rate = position >= 0 && size_t(position) < departments.size() ? departments[size_t(position)].Iva : 0;
        }
        const std::int64_t hundredths = std::llround(rate * 100);
        auto it = std::find_if(out.begin(), out.end(), [&](const TakingsLookups::ReceiptRate& r) { return r.hundredths == hundredths; });
        if (it == out.end()) it = out.insert(out.end(), {position, hundredths, {}});
        it->amount += l.value;
    }
    return out;
}
}  // namespace

TakingsLookups lookupsOfSearch(const TakingsLookups& given, bool wholeReceipts, bool businessDays, const DayRange& lines) {
    TakingsLookups l = given;
    if (!wholeReceipts || !given.tillPaymentShares) {
        l.tillPaymentShares = nullptr;
        return l;
    }
    l.tillPaymentShares = [f = given.tillPaymentShares, businessDays, lines](const DayRange&) {
        std::vector<TakingsLookups::PaymentShare> out = f(lines);
        if (businessDays)
            std::erase_if(out, [&](const TakingsLookups::PaymentShare& p) {
                const QTime at = QTime::fromString(p.time.trimmed().left(5), QStringLiteral("HH:mm"));
                return !at.isValid() || !VerificaOrarioTurno(lines.first, lines.last, p.day, at);
            });
        return out;
    };
    return l;
}

TakingsLookups defaultTakingsLookups() {
    TakingsLookups l;
    l.product = [](const QString& barcode) -> std::optional<TakingsLookups::Product> {
        const int i = cercacampoprodotti(barcode, 0);
        if (i <= 0) return std::nullopt;
        const RecordProdottoRam& p = ProdottiRam()[i];
        return TakingsLookups::Product{p.CodReparto, p.AliquotaIva};
    };
    l.saleLineDepartment = [](const QString& receipt, const QDate& day, const QString& time) -> std::optional<qint16> {
        bool numeric = false;
        const qint32 number = receipt.trimmed().toInt(&numeric);
        if (!numeric) return std::nullopt;
        for (const TillSaleLine& line : tillSaleLinesOfReceipt(day, number, tillReceiptClosureAt(day, number, time)))
            if (line.article == 0) return line.department;
        return std::nullopt;
    };
    l.saleLineDepartmentsOfDays = [](const QList<QDate>& days) {
        const auto departments = std::make_shared<const TillArticleLessDepartments>(days);
        return [departments](const QString& receipt, const QDate& day, const QString& time) -> std::optional<qint16> {
            bool numeric = false;
            const qint32 number = receipt.trimmed().toInt(&numeric);
            if (!numeric) return std::nullopt;
            return departments->of(day, number, time);
        };
    };
    l.receiptRates = [](const QString& receipt, const QDate& day, const QString& time) {
        bool numeric = false;
        const qint32 number = receipt.trimmed().toInt(&numeric);
        if (!numeric) return std::vector<TakingsLookups::ReceiptRate>();
        return ratesOfLines(tillSaleLinesOfReceipt(day, number, tillReceiptClosureAt(day, number, time)));
    };
    l.receiptRatesOfDays = [](const QList<QDate>& days) {
        const auto receipts = std::make_shared<const TillDiscountedReceipts>(days);
        return [receipts](const QString& receipt, const QDate& day, const QString& time) {
            bool numeric = false;
            const qint32 number = receipt.trimmed().toInt(&numeric);
            if (!numeric) return std::vector<TakingsLookups::ReceiptRate>();
            return ratesOfLines(receipts->of(day, number, time));
        };
    };
    l.tillPaymentShares = [](const DayRange& period) {
        QList<QDate> days;
        for (QDate d = period.first; d.isValid() && d <= period.last; d = d.addDays(1)) days << d;
        std::vector<TakingsLookups::PaymentShare> out;
        for (const TillPaymentShare& p : tillPaymentSharesOfDays(days))
            out.push_back({paymentKeyword(p.from), paymentKeyword(p.to), p.amount, p.day, p.time});
        return out;
    };
    l.departmentPosition = [](qint16 code) { return CercaCodRepartoRam(code); };
    l.departmentRate = [](int position) {
        const auto& d = RepartiRam();
        return position >= 0 && size_t(position) < d.size() ? int(d[size_t(position)].Iva) : 0;
    };
    l.paymentNumber = [](const QString& name) { return CercaNomeFormaPagamento(name); };
    l.paymentName = [](qint16 number) { return CercaNumFormaPagamento(number); };
    l.invoicePayment = [](const QString& number) {
        return documentPaymentKeyword(
            DbPuntoCassa.scalar(QStringLiteral("SELECT ModPagamento FROM ListaFatture WHERE Num_Fattura = ?"), {number}).toString());
    };
    l.invoicePayments = [](const QStringList& numbers) {
        return headerPaymentForms(DbPuntoCassa, QStringLiteral("ListaFatture"), QStringLiteral("Num_Fattura"), numbers);
    };
    l.receiptPayments = [](const QStringList& numbers) {
        return headerPaymentForms(dbPrenotazioni, QStringLiteral("ListaRicevute"), QStringLiteral("Num_Ricevuta"), numbers);
    };
    return l;
}

UnloadLineSplit splitUnloadLine(const ListItem& row, const TakingsLookups& lookups) {
    const TakingsSaleLine line = takingsSaleLineOf(row);
    return splitUnloadLine(line, lookups.product(line.barcode), lookups);
}

UnloadLineSplit splitUnloadLine(const TakingsSaleLine& line, const std::optional<TakingsLookups::Product>& product,
                                const TakingsLookups& lookups) {
    UnloadLineSplit s;
    s.amount = line.sale;
    double rate = 0;
    if (product) {
        s.position = lookups.departmentPosition(product->department);
        rate = product->vatRate;  // a department missing from the table: position 0, the product's own rate
    } else if (lookups.saleLineDepartment) {
        const QString receipt = receiptOfDocument(line.documentNumber);
        std::optional<qint16> code;
        if (line.day.isValid()) {
            try {
                code = lookups.saleLineDepartment(receipt, line.day, line.time);
            } catch (...) {
                TracciaErrore(currentError(), kWindow, QStringLiteral("CalcolaTotali"));
            }
        }
        s.position = code ? lookups.departmentPosition(*code) : 0;
        rate = lookups.departmentRate(s.position);
    }  // without the till's look-up such a line is all net
    const std::int64_t hundredths = std::llround(rate * 100);
    s.net = centsOfRatio(s.amount, 10000, 10000 + hundredths, true);
    s.vat = s.amount - s.net;
    return s;
}

TakingsTotals computeTakingsTotals(ListModel& invoices, ListModel& receipts, int tillReceipts, ListModel& unloads,
                                   const DayRange& period, const TakingsLookups& lookups,
                                   const std::function<void(int)>& progress) {
    return computeTakingsTotals(invoices, receipts, tillReceipts, linesOf(unloads, lookups), period, lookups, progress);
}

TakingsTotals computeTakingsTotalsByLine(ListModel& unloads, const DayRange& period, const TakingsLookups& lookups,
                                         const std::function<void(int)>& progress, LineTotals as) {
    return computeTakingsTotalsByLine(linesOf(unloads, lookups), period, lookups, progress, as);
}

TakingsTotals computeTakingsTotals(ListModel& invoices, ListModel& receipts, int tillReceipts, const TakingsLines& unloads,
                                   const DayRange& period, const TakingsLookups& lookups,
                                   const std::function<void(int)>& progress) {
    const QString procedure = QStringLiteral("CalcolaTotali");
    TakingsTotals t;
    t.receipts = receipts.count();
    t.tillReceipts = tillReceipts;
    // The invoices' taxable is the one they were issued with (their VAT summary, the figure the
    // printed list adds up), not one worked out again line by line.
    constexpr int kInvoiceTaxable = 7;
    const bool listsTaxable = invoices.columnCount() > kInvoiceTaxable;
    Currency listedNet;
    for (int i = 1; i <= invoices.count(); ++i)
        runStep(kWindow, procedure, [&] {
            ListItem& row = invoices.item(i);
            cleanCell(row, 4);
            const Currency total = cellAmount(row.cell(4));
            t.invoiceTotal += total;
            // A credit note is listed at minus its total: it nets the invoices, and is no invoice.
            if (total >= Currency()) ++t.invoices;
            if (listsTaxable) listedNet += cellAmount(row.cell(kInvoiceTaxable));
            // A note of that invoice carries the receipt's number too, and counts as any other.
            if (standsForTillReceipt(row.cell(11), row.cell(10)) && total >= Currency()) t.invoicesForReceipts += total;
        });
    invoices.changed();
    for (int i = 1; i <= receipts.count(); ++i)
        runStep(kWindow, procedure, [&] {
            ListItem& row = receipts.item(i);
            cleanCell(row, 3);
            t.receiptsTotal += cellAmount(row.cell(3));
        });
    receipts.changed();
    ReceiptLineSums receiptLines;
    walkUnloads(t, unloads, lookups, false, false, false, progress, procedure, nullptr, &receiptLines);
    takePaymentShares(t, period, lookups, procedure);
    if (listsTaxable) t.invoiceNet = listedNet;
    // The fiscal receipts' frame, as the by-line figures count the till's: its lines and the
    // documents' and rooms' receipts it printed.
    t.tillReceiptsNet = centsHalfEven(t.tillNet + receiptLines.net);
    t.tillReceiptsVat = centsHalfEven(t.tillTotal + receiptLines.total) - t.tillReceiptsNet;

    t.invoiceTotal = centsHalfEven(t.invoiceTotal);
    t.invoiceNet = centsHalfEven(t.invoiceNet);
    t.invoiceVat = t.invoiceTotal - t.invoiceNet;
    t.receiptsTotal = centsHalfEven(t.receiptsTotal);
    t.tillTotal = centsHalfEven(t.tillTotal);
    t.ddtTotal = centsHalfEven(t.ddtTotal);
    t.ddtNet = centsHalfEven(t.ddtNet);
    t.ddtVat = t.ddtTotal - t.ddtNet;
    vatBreakdown(t, lookups);
    t.period = t.invoiceTotal - t.invoicesForReceipts + t.receiptsTotal + t.tillTotal;
    averages(t, period, t.period);

    // Takings by payment form: every listed form (1 to 20) with its sales, a form that handed
    // back more than it took (a credit note refunded in cash) below zero; what no form took (the
    // period's takings less the forms' sales) goes to cash when it is positive.
    Currency assigned;
    for (int s = 1; s < kTakingsPaymentSlots; ++s) assigned += t.payments[size_t(s)];
    for (const TakingsTotals::PaymentRow& r : t.documentPayments) assigned += r.amount;
    const Currency rest = t.period - assigned;
    const QString cash = parolaChiave(QStringLiteral("Contante"));
    for (int s = 1; s < kTakingsPaymentSlots; ++s) {
        const Currency amount = t.payments[size_t(s)];
        if (amount == Currency()) continue;
        const QString name = lookups.paymentName(qint16(s));
        t.paymentRows.append({name, sameText(name, cash) && rest > Currency() ? amount + rest : amount});
    }
    for (const TakingsTotals::PaymentRow& r : t.documentPayments)
        if (r.amount != Currency()) t.paymentRows.append(r);
    return t;
}

TakingsTotals computeTakingsTotalsByLine(const TakingsLines& unloads, const DayRange& period, const TakingsLookups& lookups,
                                         const std::function<void(int)>& progress, LineTotals as) {
    TakingsTotals t;
    Currency notesSold;
    walkUnloads(t, unloads, lookups, true, as == LineTotals::Sold, as == LineTotals::Takings, progress, QStringLiteral("CalcolaTotaliPerIVA"), &notesSold);
    takePaymentShares(t, period, lookups, QStringLiteral("CalcolaTotaliPerIVA"));
    t.invoiceTotal = centsHalfEven(t.invoiceTotal);
    t.invoiceNet = centsHalfEven(t.invoiceNet);
    t.invoiceVat = t.invoiceTotal - t.invoiceNet;
    t.ddtTotal = centsHalfEven(t.ddtTotal);
    t.ddtNet = centsHalfEven(t.ddtNet);
    t.ddtVat = t.ddtTotal - t.ddtNet;
    t.tillTotal = centsHalfEven(t.tillTotal);
    t.tillNet = centsHalfEven(t.tillNet);
    t.tillVat = t.tillTotal - t.tillNet;
    vatBreakdown(t, lookups);
    t.period = as == LineTotals::Sold ? t.sales : t.sales - notesSold;
    averages(t, period, t.tillTotal + t.invoiceTotal);
    for (int s = 1; s < kTakingsPaymentSlots; ++s)
        if (t.payments[size_t(s)] != Currency()) t.paymentRows.append({lookups.paymentName(qint16(s)), t.payments[size_t(s)]});
    for (const TakingsTotals::PaymentRow& r : t.documentPayments)
        if (r.amount != Currency()) t.paymentRows.append(r);
    return t;
}
