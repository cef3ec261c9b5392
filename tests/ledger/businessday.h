#pragma once
// A business day on the demo site, worked by touch through the program's own start and windows:
// the table plan of a restaurant station with the real order-terminal program beside it, the
// till reached from the plan's "Cassa", the simulated fiscal printer, a fake clock. Each step does
// what a person does and keeps what the windows showed (document numbers, totals, payment forms),
// so the books can be checked against it afterwards.
#include "ledger.h"
#include "orderterminal.h"
#include "platform/currency.h"
#include "touchstation.h"
#include "waiterroad.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PrincipaleCassa;
class QPushButton;

// A document as its window showed it when it was issued.
struct IssuedDocument {
    enum Kind { RestaurantReceipt, RestaurantInvoice, TillReceipt, TillReturn };
    Kind kind;
    QString what;      // the step that issued it, for messages ("split part 2")
    QString number;    // as shown ("2/26", "00001/26"; the till: empty)
    platform::Currency total;
    platform::Currency discount;  // the till: the discounts shown (positive)
    QString payment;   // the payment form as chosen on screen ("Contanti", "Bancomat", ...)
    bool cash = true;  // paid in cash
    std::optional<platform::Currency> cashPaid;  // paid part in cash, part otherwise: the cash part
    struct Row {
        QString description;
        QString quantity;
        platform::Currency unit, amount;
    };
    QList<Row> rows;
    platform::Currency taxable, vat;  // as shown; zero when the window shows none
    bool rowsTotalShown = false;      // an Italian receipt: its "Totale" is the rows' total, no VAT
    bool fiscal = true;               // printed on the fiscal printer
    // The rows the step that issued it added: its own (RicevuteStFiscale, Fatture; the till's
    // Scontrini for a till sale) and, for a fiscal document, the till's fiscal receipt record
    // (DbContabilitaCassa Scontrini). 0: none was added.
    qint64 storedRow = 0, fiscalRow = 0;
    int printerNumber = 0;  // the printer's receipt counter after it (fiscal documents)
    int printedIndex = -1;  // its receipt among the printer's since the day began; -1: none printed
};

// A dish as the order window offers it: category key and dish key.
struct Dish {
    QString category, name;
    QString path() const { return category + "/" + name; }
};

class BusinessDay {
public:
    BusinessDay(TouchStation& station, Ledger& ledger);

    TouchStation& station;
    Ledger& ledger;
    WaiterRoad road;
    std::unique_ptr<OrderTerminal> terminal;

    // What the day issued, in order.
    QList<IssuedDocument> issued;
    // The till's articles touched, by product code: quantity sold (returns negative).
    QMap<QString, double> tillSold;  // barcode -> pieces
    QMap<QString, double> stockBefore;
    int fiscalOpenedBefore = 0;
    platform::Currency floatBefore;  // TotaleFondoCassa when the day began
    bool closedFiscalDay = false;
    int fiscalReceiptsBeforeClosure = 0;
    int fiscalOpenedAtClosure = 0;  // the printer's receipt counter when the closure restarted it

    // The dishes of the demo menu that the day orders from (category/dish on the keys).
    static QList<Dish> demoDishes();
    QList<int> freeTables(int count) const;

    // --- The restaurant, on the table plan ---
    // False when the order could not be taken (the check "documents/order taken" says why).
    bool orderAt(int table, const QList<Dish>& dishes, const QString& covers = "2");
    // The pre-bill, then the fiscal receipt.
    void preBillThenReceipt(int table);
    // The receipt alone, paid with the payment form of the list (index; -1 the one shown).
    void receipt(int table, const QString& what, int paymentIndex = -1);
    // The bill split in `parts`, the dishes spread one by one, each part with its receipt; each
    // part paid by the form of `paymentForms` (its name's start in either language, alternatives
    // separated by "|"; none: the form shown).
    // equalShares: the parts are the bill's equal shares under the description offered.
    void splitInParts(int table, int parts, const QStringList& paymentForms = {}, bool equalShares = false);
    // An invoice to a customer typed in the invoice window.
    void invoiceToNewCustomer(int table, const QString& customer);
    // The 800x600 bill of `table` gathers the order of `other` ("Unione Conti"), and its receipt
    // settles both.
    void gatheredReceipt(int table, int other, const QString& what);
    // The order moved from one table to a free one.
    void moveOrder(int from, int to);
    // The order of one table moved onto another's open order, the two joined ("Unire le comande?" Yes).
    void mergeOrder(int from, int to);
    // A take-away order from the plan's "Asporto", its bill closed with a receipt.
    void takeAway(const QList<Dish>& dishes, const QString& customer);
    // Whether the order window offers the dish keys (false: the restaurant's steps are skipped).
    bool ordersTaken = true;
    int coversServed = 0;  // the covers of the orders taken
    QMap<int, int> tableCovers;  // by table, as ordered
    bool splitUnevenCovers = false;  // a bill split in parts its covers do not divide into
    // The stock movements a split added, by the dishes of its bill ("Bruschette,Caprese").
    QMap<QString, int> stockRowsOfSplit;
    QMap<int, QStringList> tableDishes;  // by table, the dishes ordered

    // --- The till, from the plan's "Cassa" ---
    void toTill();
    void toPlan();
    // Products of the till's first page by their index among the shown keys.
    void tillSale(const QList<int>& products, const QString& what, const QString& lineDiscount, const QString& cashGiven,
                  int paymentForm,  // paymentForm 0: cash (CASSA key), else the key of "Pagamento carte"
                  bool cashOnKeypad = false);  // the cash given typed on the keypad just before the payment key
    // The products entered, then one more (not among them) taken back with "Cancella voce" before
    // the sale closes.
    void tillSaleWithAVoidedLine(const QList<int>& products, int voided, const QString& what, int paymentForm);
    void tillReturn(const QString& barcode, const QString& quantity, const QString& amount);
    // A demo article with a product row and a stock row of the same barcode.
    static QString tillReturnArticle();
    void reprintFromHistory();
    // The receipt history opened from the till and each receipt of the day touched in its list:
    // it must list its own items (its number in the caption, its items adding up to the total its
    // row and its footer show), whatever fiscal day or road it was closed on.
    void reopenEveryReceiptOfTheHistory();
    // The fiscal daily closure from the main window, then back to the till.
    void fiscalClosure();
    // The last reprint: the receipt picked in the history (number, total listed) and the text of
    // the print it made.
    QString reprintedNumber, reprintedListedTotal, reprintedText;

    // The figures of the printer: fiscal receipts opened since the day began, and what each printed.
    struct PrintedReceipt {
        platform::Currency sold, discounts, paid;
        QStringList paymentTexts;
    };
    QList<PrintedReceipt> printedFiscalReceipts() const;
    int fiscalReceiptsOpened() const;

    QString shotName(const QString& name) const;
    // An amount as a person types it in the station's language ("1,50" in Italian, "1.50" in English).
    QString typed(const QString& italianAmount) const;
    int preBillsPrinted() const;
    // The day's documents, one a line, for the log.
    QString sheet() const;

    // Gives the documents issued since `first` the rows their step added, in order.
    void noteRows(qsizetype first);

private:
    // The receipt window of a bill, paid with the payment form of the list (index; -1 the one
    // shown), its notice after it.
    void expectReceipt(ModalScript& script, const QString& what, int paymentIndex);
    int printerCallsBefore_ = 0;
    qint64 lastReceiptRow_ = 0, lastInvoiceRow_ = 0, lastFiscalRow_ = 0;
    int lastPrinted_ = 0;
};

// The till of the station, and its keypad key of a caption ("7", ","); null when not shown.
PrincipaleCassa* tillWindow();
QPushButton* keypadKey(PrincipaleCassa& till, const QString& caption);

// The text of a PDF as pdftotext gives it (layout kept); empty when it cannot be read.
QString pdfText(const QString& pdf);

// The fiscal printer's memory file of the station.
QString fiscalMemoryFile(const QString& home);
