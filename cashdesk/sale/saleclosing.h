#pragma once
// Closing a till sale, apart from the window: the operator of a receipt slot, the marking and the
// fiscal command sequence of a receipt, the booking of a printed sale as one unit of work over the
// till's files (sale lines, receipt, cash float, stock movements and stock, job card, customer
// discounts and points), the non-fiscal journal, the counter tickets and the emergency record of a
// printed sale that could not be booked.
//
// Every routine works on a copy of the receipt rows taken when the total key starts, so a key or
// a scan that reaches the list meanwhile changes nothing that is printed or booked.
#include "fiscal/dispatcher.h"
#include "cashdesk/base/receiptlist.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

class ListModel;
struct KitchenBatch;

using ReceiptRows = std::vector<RigaScontrino>;
ReceiptRows receiptRows(const ListModel& list);

// The total row of a closed receipt carries a mark of its own (not its text, which a product
// could share): a receipt with it is closed until the list is cleared.
void markReceiptClosed(ListModel& list);
bool receiptClosed(const ListModel& list);

// The date text of the till's Scontrini and Movimenti rows (and of the journal), as every reader
// of those tables compares it: dd/MM/yyyy.
QString saleDateText(const QDate& date);

// --- The receipt slot ---

// The operator of a slot when the till has no login: "Main" (exact) 999 the administrator,
// "Op1".."Op5" (any case) 994..998; nothing for any other slot.
struct SlotOperator {
    QString code;
    QString name;
};
std::optional<SlotOperator> operatorOfSlot(const QString& slot);
// The owner of the slot: 6 for "Main", otherwise the digit of "OpN" (0 when none).
int slotOwner(const QString& slot);

// The customer of the stock movements: the customer when one is named, minus the room when only a
// room is, the catch-all customer otherwise.
qint32 stockCustomerKey(const QString& room, const QString& customer, qint32 catchAll);

// --- Fiscal print ---

constexpr const char* kNfpPrint = "NFP_PRINT";
constexpr const char* kNfpNoPrint = "NFP_NO_PRINT";

struct DepartmentFlags {
    double iva = 0;
    bool noFiscale = false;
};
// Marks the item rows of exempt non-fiscal departments in "Reparto": NFP_PRINT when the station's
// [RegCassa] value of the department name is exactly NFP_PRINT (the default), NFP_NO_PRINT else.
void markNonFiscalRows(ReceiptRows& rows, const std::function<std::optional<DepartmentFlags>(const QString& code)>& department,
                       const std::function<QString(const QString& name)>& regCassa);

struct FiscalPrintInput {
    QString descrizioneSconto;  // description of discount rows
    std::optional<platform::Currency> tendered;  // the amount tendered (LblTotCli); none when none was
    std::optional<platform::Currency> change;    // the change (LblResto), of the cash rest after any meal tickets; none when none is shown
    std::function<QString(const QString& departmentCode)> deviceDepartment;
};
struct FiscalPrintPlan {
    QList<FiscalCommand> commands;
    platform::Currency discount;  // the discount row's amount
    bool failed = false;     // a row could not be read (a percentage row of quantity 0)
};
// The dispatcher commands of a marked receipt, in order: the separate document of the NFP_PRINT
// rows, the fiscal receipt (lines, discount, change, total) and the drawer when only the separate
// document was printed.
FiscalPrintPlan planFiscalReceipt(const ReceiptRows& rows, const FiscalPrintInput& input);

// --- Booking ---

struct SplitPayment {
    qint16 form = 1;
    platform::Currency amount;
};

// Everything the booking of a printed sale needs, read from the till when the key starts.
struct SaleRecord {
    ReceiptRows rows;                   // the receipt as printed (the fiscal print, the emergency record)
    std::vector<SaleLine> lines;        // the same rows as the books take them (saleLines): what bookSale reads
    qint32 number = 0;
    QDate date;
    QTime time;
    QString operatorCode;
    qint16 paymentForm = 1;
    QString paymentName;                // the stored keyword of the payment form (paymentKeyword)
    std::vector<SplitPayment> payments; // a sale paid in several forms; empty: all in paymentForm
    platform::Currency total;           // the receipt total
    QString parolaSconto;               // the discount word of the rows
    bool onCredit = false;              // printed but not booked in the cash accounting
    QString customerName;               // CmbClienti; blank: none
    qint32 customerCode = 0;            // TxtCodCliente after the customer step (0: none or new)
    QString room = QStringLiteral("0"); // TxtNumStanza
    qint32 booking = 0;                 // TxtCodPrenotazione
    qint32 activeCustomer = 0;          // CodiceClienteAttivo
    QString docNumber;                  // TxtNumDocumento
    QString notes;                      // sale notes
    QString cardNotes;                  // TxtNoteScheda
    qint32 warehouse = 0;               // TxtIdMagazzino
    platform::Currency totalToPay;      // lblTotalePagare
    platform::Currency receiptDiscount; // lblValoreSconto when numeric
    bool unloadStock = true;
    // The parts to book (all for a closed sale; one alone for the window's single routines).
    struct Parts {
        bool lines = true, movements = true, card = true, discounts = true, stock = true;
        bool header = true;  // the receipt's Scontrini row (with the lines, or alone)
    } parts;
    qint64 pendingId = 0;               // the sale's pending-receipt record, removed by the booking
    qint32 parkedOwner = 0;             // the till slot whose parked rows are this receipt (0: none), removed by the booking
    std::vector<qint32> settledCharges; // room and customer charges (IdMovimentoHotel) paid by the sale
    std::vector<size_t> carriedRows;    // the rows (indices of rows) that are those charges: charged already
    // Takes the receipt's rows, and their lines as the books take them.
    void setRows(ReceiptRows receipt);
};

// The money a sale puts in the drawer, by which bookSale raises the cash float: the total of a
// sale paid in cash, none of one paid by card or another form; of a sale paid in several forms,
// the total less what the other forms took.
platform::Currency cashPart(const SaleRecord& sale, platform::Currency total);

// The document kind a receipt writes on the charges it pays: the keyword "Scontrino", the same in
// every language (the lists show the station's word).
QString receiptKindWord();

// Marks paid, in a unit of their own, the room and customer charges a sale closed outside
// bookSale paid (the journal's non-fiscal close). Nothing without a hotel database.
void settleSaleCharges(const std::vector<qint32>& chargeKeys, qint32 receiptNumber);

// The pending-receipt record of a till sale (PendingSales of DbPuntoCassa): written and committed
// in a unit of its own before the receipt is sent to the device, removed by bookSale in the
// unit that books the sale. A record a stopped station left behind is settled at the next sale or
// start: the operator says whether the receipt came out; it is then booked once, or printed.
// A sale of a table's bill (tableOrder, the restaurant order) is kept the same way but settled by
// the bill's own question, never by the till's: pendingSales() leaves it out.
qint64 keepPendingSale(const SaleRecord& sale, qint64 tableOrder = 0);  // the record's id; AppError when it is not stored
void dropPendingSale(qint64 id);                 // logged on failure
struct PendingSale {
    qint64 id = 0;
    SaleRecord sale;
};
std::vector<PendingSale> pendingSales();
// The pending record of the sale of the order's bill, when there is one.
std::optional<PendingSale> pendingTableSale(qint64 tableOrder);

// Steps of the close that a test can stop a station at (the crash tests kill the process there).
enum class CloseStage { NumberTaken, Printing, Printed, Booking, Committed };
// Called at each stage when set; nothing in production.
extern std::function<void(CloseStage)> closeStageHook;
inline void reachCloseStage(CloseStage s) {
    if (closeStageHook) closeStageHook(s);
}

// A charge handed to the hotel: one line of the job card's charge list.
struct ChargeLine {
    QString description;
    double quantity = 0;
    platform::Currency unitPrice;
};

// What the booking needs of other areas; the defaults serve the landed ones, tests install doubles.
struct SaleServices {
    // The catch-all customer's code ("Cliente esterno"); 0 when none.
    std::function<qint32()> catchAllCustomer;
    // The code of a customer name, 0 when none.
    std::function<qint32(const QString& name)> customerByName;
    // Charges the lines of the sale's job card to the room, booking or customer inside the unit,
    // where the hotel database is attached as hotelAlias (empty: the site has none); lines paid at
    // the till reach the stay's card as paid by the receipt. Returns the
    // notices to show after the commit (a stay not found, an unknown article).
    std::function<QStringList(platform::UnitOfWork& uow, const QString& hotelAlias, const std::vector<ChargeLine>& lines,
                              qint32 room, qint32 booking, qint32 customer, bool paid, qint32 receiptNumber)>
        chargeRoom;
    // Runs inside the unit just before the commit (tests inject failures here).
    std::function<void(platform::UnitOfWork& uow)> beforeCommit;
};
SaleServices& saleServices();
void resetSaleServices();

struct BookingResult {
    qint32 customerCode = 0;  // the customer of the sale (made when the name was new)
    qint32 card = 0;          // the job card of the sale
    QStringList notices;      // what the room charge has to tell the operator
};
// Books the sale in one unit over Dati\DbContabilita, DbPuntoCassa, DbBar and DbStoricoCassa,
// with the hotel database when the site has one: nothing of it stays when any statement fails
// (AppError to the caller). The in-memory product and customer tables change only after the
// commit.
BookingResult bookSale(const SaleRecord& sale);
// Attaches the files a sale's unit takes, for the station's idle moment after the start: the
// cashier's first sale of the day then runs as the next ones.
void attachSaleFilesAhead();

// The shift whose band strictly contains the time on the day's weekday (Turni of DbBar); "NOT-FOUND".
QString activeShift(const QDate& day, const QTime& time);

// Points for an amount: amount x per / every, halves to the even number.
double fidelityPoints(platform::Currency amount, double per, double every);

// --- Receipt numbers ---

// Where receipt numbers come from. The default reads and advances contatori in a unit of its own
// (or the Epson printer's counter); tests install doubles.
class ReceiptNumbering {
public:
    virtual ~ReceiptNumbering() = default;
    // The last number issued, -1 when the printer reports a fault.
    virtual qint32 lastIssued() = 0;
    // Stores number as the last one issued.
    virtual void store(qint32 number) = 0;
    // Takes the next number in one act: no two tills get the same one. -1 on a printer fault.
    virtual qint32 take() = 0;
    // Inside the unit that books the sale of receipt number (Dati\DbContabilita its first file):
    // a numbering that takes its numbers from the printer keeps the number here, with the sale.
    virtual void booked(platform::UnitOfWork&, qint32) {}
};
ReceiptNumbering& receiptNumbering();
void setReceiptNumbering(ReceiptNumbering* numbering);  // nullptr: the default

// Advances a one-row counter column (adding the row when the table is empty) in a unit of its own
// and returns the new value.
qint64 advanceOneRowCounter(platform::Database& db, const QString& table, const QString& column);

// --- Journal (non-fiscal receipts) ---

// A line's value in the journal: its price times (shown total - discount) / shown total when the
// receipt has a discount row and the total is above 0, worked exactly to four decimals (a half
// away from zero); else the price itself.
platform::Currency journalValue(platform::Currency price, const ReceiptRows& rows, const QString& parolaSconto,
                                platform::Currency shownTotal);
// The year's history file (local path of the .mdb name) in the backup folder.
QString journalFile(const QDate& date);
// Records a journal sale: the transaction number, the history rows in the year's file (made from
// the schema when missing), the takings line and the stock. The takings line is kept in the unit
// of the history rows and written to Saldi.ini once they are committed; when the backup unit is
// not there the rows go to the emergency file instead and the line is written at once.
struct JournalSale {
    qint32 number = 0;           // the transaction number
    bool takingsWritten = true;  // false: the takings line waits (it is written at the next flush)
};
// The total and the receipt's discount (0: none) are the till's figures; the takings line takes
// them in the form the till's labels show them.
JournalSale registerJournalSale(const ReceiptRows& rows, platform::Currency total, platform::Currency discount,
                                const QString& parolaSconto, platform::Currency shownTotal, bool unloadStock);

// --- After the print ---

// Appends the record of a printed sale that could not be booked to the emergency file
// (DataBase\ScontriniNonRegistrati.txt), so it can be booked by hand; returns the file's path.
QString writeEmergencyRecord(const SaleRecord& sale, const QString& reason);

// The counter tickets of a sale: one line per row up to the first row without a numeric product
// code, at most 200.
void fillCounterTickets(const ReceiptRows& rows, const QString& table, const QString& room, const QString& covers,
                        KitchenBatch& batch);
