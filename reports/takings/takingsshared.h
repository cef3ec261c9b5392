#pragma once
// What the two layouts of the takings summary share: the sale lines of a period kept to the
// filters of the search section (29 columns, newest first), the conditions the search section
// sets on them, the six filter combos, the delivery notes still to invoice and the list prints.
#include "core/base/listmodel.h"
#include "core/data/boundconditions.h"
#include "platform/currency.h"
#include "reports/takings/takingstotals.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Form;
class ListView;
class QComboBox;
class QLineEdit;
class QProgressBar;
struct RecordProdottoRam;

// The filters of the sale lines: conditions on MovimentiScarico, texts the product's description,
// goods category and department name must contain (case ignored; blank: no filter; the text as
// given, blanks included) and the business days from 05:00 to 05:00.
struct SaleLineFilters {
    BoundConditions conditions;
    QString product, genre, department;
    bool businessDays = false;
    bool productDetails = false;  // the rows show their product's size, colour and material (cells 13 to 15)
};

// One shown sale line as the loader hands it on, after its row was put in the list.
struct ShownSaleLine {
    int row = 0;                                 // its position in the list, from 1
    const RecordProdottoRam* product = nullptr;  // none: no product of the barcode
    bool discount = false;                       // a receipt's discount: the movement of an empty barcode
    std::optional<double> quantity;
    std::optional<platform::Currency> sale;  // the line's amount to the cent, halves to even
    QString causal, kind, documentNumber;
    QDate day;
    QString time;  // "hh:mm"
    std::int64_t lines = 1;  // the like lines it stands for (the cells above, summed as many times)
    // Given, the line stands for lines of one department already summed (a kept day's after its
    // first line there): how many had a quantity and their millionths, how many a sale and its sum.
    // Its product and discount name the department; the cells above are unset.
    struct Summed {
        std::int64_t quantityLines = 0, millionths = 0, saleLines = 0;
        platform::Currency sale;
    };
    std::optional<Summed> summed;
};

// A quantity as its list cell's text (15 significant digits) reads back, worked out once for
// each value (a period's lines hold few).
double quantityReadBack(double v);

// Whether an amount's regional text reads back as that amount on this station (the sums written
// and read back at each line then add up exactly, and only the last text need be written).
bool amountTextsReadBack();

// A running sum of a department row as the lists show it: the first line's text as it was
// written, then the plain number text of the sum. Amounts are written and read back at each step
// (worked out without the texts where they read back exactly); quantities are counted in
// millionths, as the totals count units, so the sum is the same in any order of the lines.
class TextSum {
public:
    // Starts from the first line's text (a quantity's, given its value, from that value).
    void start(const QString& text, bool amount, std::optional<double> quantity = std::nullopt);
    void addQuantity(double q, std::int64_t lines = 1);
    void addMillionths(std::int64_t millionths);
    void addAmount(platform::Currency a, bool exact);
    QString quantityText() const;
    QString amountText(bool exact) const;

private:
    QString text_;
    std::int64_t millionths_ = 0;
    platform::Currency a_;
    bool changed_ = false;
};

// The row of the department list a sale line adds to: its product's department; the receipts'
// discounts on a row of their own (code 0, the discount word); the lines of no product (typed on
// the till's keys, or of a product deleted since) on another (code -1). A product of no
// department (code 0) adds to the discounts' row, which keeps the discount word.
qint16 departmentKey(const ShownSaleLine& line);
QString departmentLabel(const ShownSaleLine& line);

// Fills rows with the sale lines of MovimentiScarico from from to to (both days whole), newest
// first, kept to the filters; progress shows the lines read up to each one shown. shown runs for
// each line kept, in the list's order. Failures are logged under the window's name.
//
// Given onDemand, the list makes its rows when a view asks for them (read again by key) instead
// of holding them all, and onDemand gets the cells the totals read, as numbers (TakingsSaleLine), with
// the number of lines that carry them. Without filters on the products' texts or the business
// days, the lines are then read in one pass: shown runs for each line in the list's order with
// its product, quantity, sale and kind (no causal, number, day or time); onDemand for each line
// of a product and of no invoice as it is read, then once for each distinct set of the others
// (a line of no product or of an invoice with its own day, time and number), in the order their
// barcodes first come in the list. Otherwise once per line.
// listed, given, gets the keys of the rows listed on demand (and each line's barcode, quantity
// and price, but with the business days).
// eachLine keeps shown to one run per line in the list's order even then, for a caller whose
// figures follow each line's document or the order of the lines; onDemand then runs once for
// each set of like cells (a line of no product or of an invoice with its own day, time and
// number), in the order of its first line. Given documents, shown gets each line's causal and
// document number; otherwise, for lines on demand, those of the lines of no product and of
// invoices only.
struct ListedSaleLines {
    // The keys in the list's order: the list's own, shared with its rows on demand (a year's keys
    // are held once).
    std::shared_ptr<const std::vector<qint64>> listedKeys;
    const std::vector<qint64>& keys() const {
        static const std::vector<qint64> none;
        return listedKeys ? *listedKeys : none;
    }
    // After the pass in the list's order: each line's barcode and its stored quantity and price,
    // as places in the two tables below (a period holds few of either, and many lines).
    std::vector<int> barcodeOfLine, valueOfLine;
    std::vector<QVariant> barcodes;
    struct Value {
        QVariant quantity, price;
    };
    std::vector<Value> values;
    void clear() {
        listedKeys.reset();
        barcodeOfLine.clear();
        valueOfLine.clear();
        barcodes.clear();
        values.clear();
    }
};
using SaleLineCells = std::function<void(const TakingsSaleLine& cells, std::int64_t lines)>;
// Where a search of every line of a period (no condition, no filter on the products' texts or the
// business days) may take the past days' figures kept in the file (IncassiGiorno) instead of
// walking their lines, on a station whose amount texts read back: the look-ups its totals split the
// lines by, and the window's summed lines, which take the kept days' sums. A day before the
// current business day that is not kept, or kept under other products or departments, is walked
// once and kept, in one transaction. shown then gets, for each kept day's department, its first
// line there and one line of the others' sums (ShownSaleLine::summed); onDemand the kept sets of
// the other lines, in the order the walk gives them. The list's keys are read as ever.
struct KeptTakingsDays {
    const TakingsLookups* lookups = nullptr;
    TakingsLines* lines = nullptr;
};
void loadSaleLines(Form& window, ListModel& rows, const QDate& from, const QDate& to, const SaleLineFilters& filters,
                   QProgressBar* progress, const std::function<void(const ShownSaleLine&)>& shown,
                   const SaleLineCells& onDemand = {}, ListedSaleLines* listed = nullptr, bool eachLine = false,
                   bool documents = false, const KeptTakingsDays& kept = {});

// The figures of the days from from to last kept in the file, each compared with a fresh walk of
// its lines: the days whose kept figures differ (none kept counts as none differing). For the
// checks of the kept days.
QList<QDate> keptDaysDiffering(const QDate& from, const QDate& last, const TakingsLookups& lookups);

// The best sellers of the listed rows: their description, quantity and sale cells merged and
// ordered as CompattaVettore leaves them (sub-items 1, 2 and 5), without making the rows. With
// each line's set known, the sums are worked out per set and line in memory (only the causal of
// the lines of no product's description is read); otherwise the cells are read a block at a time.
QList<QStringList> bestSellerRows(const ListedSaleLines& listed);

// The day, time, description, quantity, sale and barcode cells (1, 2, 3, 7, 12 and 25) of the
// unload rows of those keys as the list makes them on demand, in the keys' order, read a block at
// a time and not kept; a record gone since gives empty cells.
struct SaleLineSummaryCells {
    QString day, time, description, quantity, sale, barcode;
};
using SaleLineSummary = std::function<void(const SaleLineSummaryCells& cells)>;
void eachSaleLineSummary(const std::vector<qint64>& keys, const SaleLineSummary& row);

// The conditions of the search section, in this order: the barcode (its box rewritten with the
// product's own barcode of a scale label or game code), the product of that exact description,
// the causal, the supplier and the customer of those names (code 0 when none has it). A blank
// field sets none. A description that names no product sets a condition no line meets when
// unknownProductMatchesNothing, none otherwise.
BoundConditions saleLineConditions(QLineEdit* barcode, const QString& product, const QString& causal, const QString& supplier,
                                   const QString& customer, bool unknownProductMatchesNothing);

// The filter combos, each emptied and given its blank entry first; failures are logged under the
// window's name. Products: those of a department only, or all. The goods categories and the
// departments tell whether their table could be read.
bool fillGenreCombo(Form& window, QComboBox* combo);
void fillSupplierCombo(Form& window, QComboBox* combo);
void fillCustomerCombo(Form& window, QComboBox* combo);
void fillProductCombo(Form& window, QComboBox* combo, bool withoutDepartment);
void fillCausalCombo(Form& window, QComboBox* combo);
bool fillDepartmentCombo(Form& window, QComboBox* combo);

// The shown word of each stored payment form of one list's load, each worked out once: a year's
// invoices name few forms, and working one out looks at the causal table's file.
class PaymentFormTexts {
public:
    const QString& of(const QString& stored);

private:
    QHash<QString, QString> shown_;
};

// An amount of a ListaFatture header as the takings count it: a credit note gives back what its
// invoice took, so its amounts count negative. kind is the header's TipoFat.
platform::Currency invoiceListAmount(const QVariant& stored, const QVariant& kind);

// The delivery notes of the days not invoiced yet ("-1"), newest first, nine columns; amounts as
// amounts, or as the plain numbers stored when plainAmounts.
void loadOpenDeliveryNotes(Form& window, ListModel& list, const DayRange& days, bool plainAmounts);

// The amounts of a narrow two-column list read whole: column amounts takes the room its widest
// cell (or its header) needs in the list's font, at most all but a finger's width and at least
// half; the other column the rest, or what its widest name needs where the list's inside holds
// both whole. The widths are set, the views not told.
void fitAmountColumn(ListView& list, int amounts);

// Prints a list of the summary through the preview: its first columns, the title, the date caption
// (translated) and today, the sums of up to three columns (from 1; 0 none).
void printTakingsList(const ListModel& list, const QString& dateCaption, const QString& title, int columns, int total1, int total2,
                      int total3);
