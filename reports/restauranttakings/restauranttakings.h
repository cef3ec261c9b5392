#pragma once
// The restaurant's takings of a period (RiepilogoSpese), worked out without a window: the
// invoices and receipts by payment form, meal band and waiter; the pre-bill takings of Saldi.ini
// by waiter; the dish lines grouped by category or cash-desk department. Amounts are money values
// from the stored value to the caption.
//
// A document belongs to the period when it is dated from the first to the last day; with the
// business-day test on, also only when CheckTimeFromDate places its time of issue in the period.
#include "cashdesk/takings/orderhistorylist.h"
#include "platform/currency.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QString>
#include <array>
#include <optional>
#include <vector>

using platform::Currency;

// A stored amount (0 when null or no number) and a stored whole number (text or number; 0 otherwise).
Currency storedAmount(const QVariant& v);
qint64 storedWhole(const QVariant& v);

// Payment column of a document: 1 cash, 2 Bancomat, 3 credit card, 4 anything else.
int paymentColumn(const QString& paymentWord);
// Meal band of a document: 1 "Colazione", 2 "Pranzo" (both as translated), 3 any other.
int mealBand(const QString& shiftWord);

// One row of the waiter list: covers and takings by payment column (1 cash, 2 Bancomat,
// 3 credit card, 4 "Ticket", 5 "Altro").
struct WaiterTakings {
    QString name;
    qint64 covers = 0;
    std::array<Currency, 6> paid{};
    std::array<bool, 6> touched{};  // a document added into the column, its amount 0 included
};

// A table's invoices and receipts of the period, as the totals count them.
struct TableTakings {
    QString table;
    qint64 documents = 0, covers = 0;
    Currency amount;
};

struct DocumentTakings {
    // Rows 1..10 of the document totals: 1-4 invoices by payment column, 5 all invoices, 6-9
    // receipts by payment column, 10 all receipts (rounded to the cent after every receipt).
    std::array<Currency, 11> amount{};
    std::array<qint64, 11> covers{};
    // Meal band 1..3 by column 1..5 (payment columns, then the band total); covers by band.
    std::array<std::array<Currency, 6>, 4> band{};
    std::array<qint64, 4> bandCovers{};
    QString firstInvoice = QStringLiteral("0"), lastInvoice = QStringLiteral("0");
    QString firstReceipt = QStringLiteral("0"), lastReceipt = QStringLiteral("0");
    Currency takeAway, invoiceDiscount, receiptDiscount;
    std::vector<WaiterTakings> waiters;
    std::vector<TableTakings> tables;  // by table name
    bool fromFiscalReceipts = false;  // receipts read from RicevuteStFiscale
};

// The invoices and receipts of the days first..last; byBusinessDay applies CheckTimeFromDate.
// Receipts come from RicevuteStFiscale on a station whose ticket printer is the fiscal device.
// A source that cannot be read is logged (procedure) and contributes nothing.
DocumentTakings documentTakings(const QDate& first, const QDate& last, bool byBusinessDay,
                                const QString& object = QStringLiteral("RiepilogoSpese"));

// A fiscal receipt printed for a table bill and the payment kind of its till sale.
struct PeriodFiscalReceipt {
    qint64 number = 0;
    QDate day;
    QString time;  // Ora as stored
    Currency amount;
    qint64 covers = 0;
    // The CodAffiliato of the first till sale line of the receipt's number and fiscal day (a daily
    // closure numbers the receipts again): 1 cash, 2 Bancomat, 3 credit card, 4 meal voucher, 5
    // anything else; none when the till holds no line of it.
    std::optional<int> kind;
};
struct PeriodFiscalReceipts {
    std::vector<PeriodFiscalReceipt> receipts;  // in the order read
    QList<QDate> days;                          // the receipts' days, each once
};
// The fiscal receipts of the days first..last (Scontrini of dbcontabilita, numbers above 0;
// byBusinessDay applies CheckTimeFromDate) with their payment kinds: one statement for the
// receipts (logged under readStep) and two for the till's lines of their days (under tillStep).
PeriodFiscalReceipts periodFiscalReceipts(const QDate& first, const QDate& last, bool byBusinessDay, const QString& object,
                                          const QString& readStep, const QString& tillStep);

// The fiscal receipts printed for table bills in the days first..last by payment kind (as
// periodFiscalReceipts reads them; a receipt without till lines counts in the total only).
struct FiscalReceiptTakings {
    std::array<Currency, 6> byKind{};  // 1..5
    Currency total;
    qint64 covers = 0;
    int receipts = 0;
};
FiscalReceiptTakings fiscalReceiptTakings(const QDate& first, const QDate& last, bool byBusinessDay,
                                          const QString& object = QStringLiteral("St TRINO"));

// Adds a document to the waiter list (by exact name; an empty name is the translated "Generico").
void addWaiterTakings(std::vector<WaiterTakings>& list, const QString& waiter, qint64 covers, Currency amount, int column);

// One waiter's pre-bill takings from Saldi.ini; texts show a single line's values as read and a
// sum as its plain number text.
struct PrebillWaiter {
    QString name;
    Currency amount, discount;
    double covers = 0;
    int lines = 0;
    QString amountText, coversText, discountText;  // as read, while lines == 1
    QString shownAmount() const;
    QString shownCovers() const;
    QString shownDiscount() const;
};

// The pre-bill takings of Saldi.ini by waiter: the lines of the day when first is last, otherwise
// the lines dated from first to last that CheckTimeFromDate places in the period by their time. An empty waiter is "N.C."; the discount is read only
// from a line of more than ten fields. A missing file gives an empty list (logged).
std::vector<PrebillWaiter> prebillWaiters(const QDate& first, const QDate& last, const QString& object,
                                          const QString& procedure);

// A group of the category lists: a category, or the cash-desk department it is kept under.
struct CategoryGroup {
    QString name;
    QString department = QStringLiteral("0");
    double quantity = 0;
    Currency total;
    Currency beforeDiscount;  // the total before the discounts were spread
    bool discounted = false;
};

// Groups the dish lines (cells: 1 dish, 2 quantity, 5 value) by the category of their dish
// (TabellaPiatti by short name; the text before a "+" is the dish), or by the department that
// SetUp.ini [CategorieReparti] gives the category. Lines whose dish is unknown are left out;
// with skipDiscount the discount lines ("Sconto" as translated, "Discount") too.
std::vector<CategoryGroup> groupByCategory(const HistoryRows& lines, bool skipDiscount);

// Spreads discount over the groups: each total times 1 - discount / (takings + discount), to the
// cent, halves to the even cent. Nothing changes when discount is not above 0.
void spreadDiscount(std::vector<CategoryGroup>& groups, Currency takings, Currency discount);
