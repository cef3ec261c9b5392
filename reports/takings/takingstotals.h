#pragma once
// The totals panel of the takings summary, worked out from the rows its loaders left in the lists
// (cells as text, read back with the station's number reading): per document kind, net and VAT,
// discounts, VAT by department, takings by payment form, average per day and per unit. Amounts
// are money values throughout; every figure shown is rounded to the cent, halves to even, but the
// two averages, which are cut to the cent as FormattaEuro shows any amount.
#include "core/base/listmodel.h"
#include "core/data/boundconditions.h"
#include "platform/currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// What the totals look up outside the lists; the defaults read the in-memory tables and the till.
struct TakingsLookups {
    struct Product {
        qint16 department = 0;
        double vatRate = 0;  // percent
    };
    std::function<std::optional<Product>(const QString& barcode)> product;
    // The department code of the till's article-less sale line of a receipt on a day, printed at a
    // time ("hh:mm"; a daily closure restarts the numbers, so a day can hold two receipts of one
    // number); none when none. Left empty, a line without product counts at rate 0 in department
    // position 0.
    std::function<std::optional<qint16>(const QString& receipt, const QDate& day, const QString& time)> saleLineDepartment;
    // Given, a walk asks it once for the days of its lines of no product and looks them up in
    // what it gives (the same answers as saleLineDepartment, read a chunk of days at a time).
    std::function<std::function<std::optional<qint16>(const QString& receipt, const QDate& day, const QString& time)>(
        const QList<QDate>& days)>
        saleLineDepartmentsOfDays;
    std::function<int(qint16 code)> departmentPosition;  // position in the department table, 0 when none
    std::function<int(int position)> departmentRate;     // the department's VAT percent
    std::function<qint16(const QString& name)> paymentNumber;
    std::function<QString(qint16 number)> paymentName;
    // The payment form an invoice or note was issued with, as the keyword its header's mode names
    // (documentPaymentKeyword), by its number; left empty, invoice lines count by their unload
    // row's state like any other.
    std::function<QString(const QString& number)> invoicePayment;
    // The same for every invoice a walk meets, asked once (number -> keyword; a number missing
    // from the result has none); given, it stands for invoicePayment.
    std::function<QHash<QString, QString>(const QStringList& numbers)> invoicePayments;
    // The payment form a receipt (the room bill's or a document's) was issued with, as the keyword
    // its header's mode names, for every receipt a walk meets (number -> keyword): its lines'
    // state is no form ("Uscita con Ricevuta"). Left empty, they count by that state, as cash.
    std::function<QHash<QString, QString>(const QStringList& numbers)> receiptPayments;
    // The till receipt of a discount line (its number, day and the time of its lines, as
    // saleLineDepartment takes them): what its sale lines sell at each VAT rate, in the order the
    // rates first come, each with the department position of its first line. Given, the receipt's
    // discount is spread over them (spreadInProportion); an empty answer (no line, none above 0)
    // leaves the discount a line of no product.
    struct ReceiptRate {
        int position = 0;
        std::int64_t hundredths = 0;  // the rate in hundredths of a percent
        platform::Currency amount;
    };
    std::function<std::vector<ReceiptRate>(const QString& receipt, const QDate& day, const QString& time)> receiptRates;
    // Given, a walk asks it once for the days of its discount lines and looks them up in what it
    // gives (the same answers as receiptRates, read a chunk of days at a time).
    std::function<std::function<std::vector<ReceiptRate>(const QString& receipt, const QDate& day, const QString& time)>(
        const QList<QDate>& days)>
        receiptRatesOfDays;
    // The till's receipts of the period paid in several forms: what each other form took, moved off
    // the form the receipt's lines are booked in, both as the stored payment words the lines'
    // state holds. Given, the takings by payment form take them.
    struct PaymentShare {
        QString from, to;
        platform::Currency amount;
        QDate day;
        QString time;  // the receipt's
    };
    std::function<std::vector<PaymentShare>(const DayRange& period)> tillPaymentShares;
};
TakingsLookups defaultTakingsLookups();
// The look-ups of one search whose lines are those of the days `lines`: the payment shares of the
// receipts of those days (businessDays: printed in their business days); when a filter takes some
// lines of a receipt only (a product, a customer, a causal), none, its lines counting by their state.
TakingsLookups lookupsOfSearch(const TakingsLookups& given, bool wholeReceipts, bool businessDays, const DayRange& lines);

constexpr int kTakingsDepartments = 61;  // department positions 0..60
constexpr int kTakingsVatRows = 20;      // positions 0..19 get a VAT row
constexpr int kTakingsPaymentSlots = 21; // payment-form numbers 0..20

struct TakingsTotals {
    using Currency = platform::Currency;
    int invoices = 0, receipts = 0, tillReceipts = 0;
    Currency invoiceTotal, invoiceNet, invoiceVat, invoicesForReceipts;
    Currency receiptsTotal;
    Currency tillTotal, tillNet, tillVat;  // the till's sale lines
    // The fiscal receipts the period lists, every one the till printed (a room or document receipt
    // too, whose lines count as receipts): the frame that lists and counts them shows their sum.
    Currency tillReceiptsTotal;
    // Those receipts' taxable amount and VAT from their lines: the till's and the documents' and
    // rooms' receipts it printed among its own (the by-line figures count them with the till's).
    // The overall taxable amount and VAT hold them with the invoices'.
    Currency tillReceiptsNet, tillReceiptsVat;
    Currency ddtTotal, ddtNet, ddtVat;
    Currency discounts, sales, purchases;
    double pieces = 0, kilograms = 0, litres = 0;
    // The same three counted in millionths, exactly: lines returned in full leave nothing, in any
    // order (as doubles 0,1 + 0,2 - 0,3 kg left a trace that the mean price was divided by).
    std::array<std::int64_t, 3> unitMillionths{};
    std::array<Currency, kTakingsDepartments> departmentNet{}, departmentVat{};
    std::array<Currency, kTakingsPaymentSlots> payments{};
    int days = 1;
    Currency period;        // the takings of the period
    Currency perDay;        // period / days
    Currency averagePrice;  // sales / (pieces + kilograms + litres)

    struct VatRow {
        int position = 0;
        Currency total, net, vat;
        int rate = 0;
    };
    QList<VatRow> vatRows;
    struct PaymentRow {
        QString name;
        Currency amount;
    };
    QList<PaymentRow> paymentRows;
    // Invoice and note lines paid otherwise than in cash, by their document's payment form.
    QList<PaymentRow> documentPayments;
};

// One set of like sale lines as the totals read it: the cells of its list row as the numbers and
// stored words they stand for (the quantity as its 15-digit text reads back, the amounts to the
// cent), so a period's sets are carried without making and reading back their texts. The day,
// time and document number are those of its lines where the totals read them (see TakingsLines).
struct TakingsSaleLine {
    double quantity = 0;
    platform::Currency purchase, sale;
    QString unit, payment, barcode, kind, documentNumber;
    QDate day;
    QString time;  // "hh:mm"
    // A reader's number for the barcode, the same for every line of that barcode it hands on to
    // one TakingsLines (from 0, cleared before), or -1: a line after the first of its number may
    // leave barcode empty, which then stands for the first's.
    int barcodeRef = -1;
};
// The line a list row's cells stand for, read as the totals read the list (what is no number: 0).
TakingsSaleLine takingsSaleLineOf(const ListItem& row);

// The sale cells of one unload row: its net and VAT, split by the rate of its product or, for a
// row without a product, of the department the till's sale line names; a row found nowhere goes
// to the first department (position 0) with that department's rate, whatever row came before.
struct UnloadLineSplit {
    int position = 0;
    platform::Currency amount, net, vat;
};
UnloadLineSplit splitUnloadLine(const ListItem& row, const TakingsLookups& lookups);
UnloadLineSplit splitUnloadLine(const TakingsSaleLine& line, const std::optional<TakingsLookups::Product>& product,
                                const TakingsLookups& lookups);

// The kinds an invoice's lines hold, upper case: the keyword its writer stores in every language,
// and the station's word an older row holds.
QStringList invoiceKindTexts();
// The kinds whose lines the totals read with their document's number, whose header tells how it
// was paid: an invoice's and a receipt's, upper case as invoiceKindTexts.
QStringList numberedKindTexts();

// The unload lines the totals read. The lines of a product and of no invoice are summed as they
// come, by their kind, state and department (a year holds a million lines and hundreds of
// thousands of distinct sets: holding them cost more than the sums); the others, which the totals
// look up by their invoice's number or by their receipt's day and time, are kept as distinct sets
// with the number of lines that carry each, in the order each set first came. Those sets keep the
// day, time and number only where the totals read them (an invoice's number, a line of no
// product); lines that differ only in those are one set. Kept whole (keepEverySet), every line
// goes into a set, as the totals read them before they were summed.
class TakingsLines {
public:
    explicit TakingsLines(bool keepEverySet = false) : keepEverySet_(keepEverySet) {}
    struct Group {
        TakingsSaleLine line;
        std::optional<TakingsLookups::Product> product;  // its barcode's, looked up once
        std::int64_t count = 0;
    };
    // The summed lines of one kind, state and department position (the amounts split by their
    // products' rates line by line).
    struct Sum {
        QString kind, payment;
        int position = 0;
        platform::Currency amount, net, vat, purchase;
    };
    void add(const TakingsSaleLine& line, const TakingsLookups& lookups, std::int64_t count = 1);  // count lines of it
    void add(const ListItem& row, const TakingsLookups& lookups, std::int64_t count = 1) {
        add(takingsSaleLineOf(row), lookups, count);
    }
    // Sums made elsewhere of lines summed as add() sums them (a kept day's), with the pieces,
    // kilograms and litres of those lines in millionths and their number.
    void addSums(const std::vector<Sum>& sums, const std::array<std::int64_t, 3>& units, std::int64_t lines);
    void clear();
    std::int64_t rows() const { return rows_; }
    const std::deque<Group>& groups() const { return groups_; }
    const std::vector<Sum>& sums() const { return sums_; }
    // The pieces, kilograms and litres of the summed lines, in millionths.
    const std::array<std::int64_t, 3>& summedUnits() const { return units_; }

private:
    struct Barcode {
        std::optional<TakingsLookups::Product> product;
        int position = 0;            // its department's, when it has a product
        std::int64_t hundredths = 0;  // its VAT rate in hundredths of a percent
        bool blank = false;           // no barcode but blanks: a discount's
    };
    const Barcode& barcode(const TakingsSaleLine& line, const TakingsLookups& lookups);
    // The few texts of a column (kinds, states) numbered in the order met; a text handed on again
    // in the same string is found by its data, without reading it.
    class FewTexts {
    public:
        int number(const QString& text);
        void clear() { byData_.clear(), byText_.clear(); }
        int size() const { return int(byText_.size()); }

    private:
        std::vector<std::pair<QString, int>> byData_;  // the strings kept, so their data stays theirs
        QHash<QString, int> byText_;
    };
    int kindNumber(const QString& kind);  // numbered, its numberedKind_ set
    Sum& sumOf(int kindNumber, const QString& kind, const QString& payment, int position);
    bool keepEverySet_ = false;
    QStringList numberedWords_;  // numberedKindTexts(), read at the first line
    FewTexts kindNumbers_;
    std::vector<char> numberedKind_;  // by the kind's number
    // The sets by their cells' hash, in an open table of places in groups_ (-1 free).
    std::vector<int> slots_;
    std::vector<size_t> hashes_;  // of each set
    std::deque<Group> groups_;  // grown without moving the sets made
    // The texts the sets hold, each held once (a year's invoice lines make tens of thousands of
    // sets of a few units, states, kinds and numbers; each set's own copies weighed 10 MB).
    QSet<QString> setTexts_;
    QHash<QString, int> barcodeOf_;  // by the barcode as stored: its place in barcodes_
    std::vector<Barcode> barcodes_;
    std::vector<int> barcodeOfRef_;  // by the reader's number: its place in barcodes_, -1 none
    std::vector<QString> refText_;   // by the reader's number: the barcode
    // The sums by kind, state and position; the states and units met, numbered.
    FewTexts payments_, unitNumbers_;
    std::vector<int> unitSum_;             // by the unit's number: pieces, kilograms or litres
    std::vector<double> unitFactor_;       // and what its quantity is divided by to go there
    QHash<qint64, int> sumOf_;
    std::vector<Sum> sums_;
    std::array<std::int64_t, 3> units_{};
    std::int64_t rows_ = 0;
};

// The search's totals (documents from their lists, the rest from the unload lines).
TakingsTotals computeTakingsTotals(ListModel& invoices, ListModel& receipts, int tillReceipts, const TakingsLines& unloads,
                                   const DayRange& period, const TakingsLookups& lookups,
                                   const std::function<void(int)>& progress = {});
// Line by line: every line as sold (Sold), or as the period's takings (Takings): delivery notes
// not invoiced have taken no money, so they are left out of the takings and of the payment forms
// (their own figures stay), and the lines of a document's or a room's receipt count among the
// receipts, which the till printed like its own.
enum class LineTotals { Sold, Takings };
TakingsTotals computeTakingsTotalsByLine(const TakingsLines& unloads, const DayRange& period, const TakingsLookups& lookups,
                                         const std::function<void(int)>& progress = {}, LineTotals as = LineTotals::Sold);

// The same from the rows of a list. Cells of
// totals and quantities that are no number are rewritten "0" in the lists. progress gets each
// unload row's position.
TakingsTotals computeTakingsTotals(ListModel& invoices, ListModel& receipts, int tillReceipts, ListModel& unloads,
                                   const DayRange& period, const TakingsLookups& lookups,
                                   const std::function<void(int)>& progress = {});
// Every figure from the unload rows alone: invoices, receipts and delivery notes by their lines.
TakingsTotals computeTakingsTotalsByLine(ListModel& unloads, const DayRange& period, const TakingsLookups& lookups,
                                         const std::function<void(int)>& progress = {}, LineTotals as = LineTotals::Sold);

// Whether a document of the invoices list stands for a till receipt the till has already counted:
// an invoice made of the receipt (a row of no kind is one), never a credit or debit note of it,
// which moves money of its own and counts once with its sign.
bool standsForTillReceipt(const QString& storedKind, const QString& receipt);

// Amount of a cell written by a loader ("0" for what is no number).
platform::Currency cellAmount(const QString& text);
// Quantity of a cell; 0 for what is no number.
double cellNumber(const QString& text);
// A quantity in millionths, as the sums of quantities count it (exact whatever the lines' order).
std::int64_t quantityMillionths(double q);
