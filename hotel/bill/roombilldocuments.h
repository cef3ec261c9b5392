#pragma once
// Settling a room bill, apart from the window: the receipt, the invoice and the closing on the
// pre-bill. Each is one unit of work that first checks that every listed charge is still unpaid,
// takes its document number from its counter inside the unit, writes its rows, and settles (or
// removes) the listed charges by their charge keys. Nothing is printed or shown here: the window
// prints after a saved document only.
//
//   RoomDocument d = roomDocumentOf(window);
//   const SettleResult r = saveRoomReceipt(d, platform::now());
//   if (r.outcome == SettleOutcome::Saved) ... print r.number ...
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "masterdata/customers.h"
#include "platform/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class UnitOfWork;
}

namespace roombill {

struct RoomDocument;
// The bill's booking number, and its payment form as the bill shows it, read once as the window
// makes its document: the documents read no shown text and look up no window.
void setBooking(RoomDocument& d, const QString& shown);
void setPayment(RoomDocument& d, const QString& shown);
// The bill's customer and its record as the customer table holds it now.
void setCustomer(RoomDocument& d, qint32 code);

// What a document takes from the bill.
struct RoomDocument {
    QString booking;          // txtNumPrenotazione as the bill shows it (the takings line's, the invoice's serial)
    std::optional<qint64> bookingCode;  // its number, read once (setBooking); none when it holds none
    qint32 customer = 0;      // TxtCodCliente
    RecordClienteRam customerRecord;  // its record (setCustomer); an empty record for no known customer
    QString paymentKeyword;   // TxtFormaPagamento as stored (setPayment)
    qint16 paymentForm = 0;   // the form a receipt's till lines carry: the chosen one, else the till's (setPayment)
    QString customerName;     // cbRagione_Sociale (closing)
    QString roomLabel;        // TxtStanza (closing)
    QString discountText;     // txtImportoSconto as typed
    platform::Currency total;     // txtTotaleVideo
    platform::Currency discount;  // txtImportoSconto, 0 when no number
    bool discountTyped = false;   // txtImportoSconto holds a number (discount is it)
    std::vector<SaleLine> lines;  // lstConto's rows (billLines)
    bool deductDeposit = true;  // the bill of the stay's open charges: the deposit left is deducted
};

// The booking's deposit (its ACCONTO in its own currency, converted into the house currency) less
// what the stay's receipts and invoices have already deducted from what they asked; 0 when the
// booking is not in force. The bill asks its total less this, never less than nothing: the
// document keeps its whole total (its VAT is that of the whole stay), and the deposit it
// deducted is kept among the stay's settled charges as a negative row of the deposit's article
// under the document's kind and number, so that it is deducted once.
platform::Currency depositLeft(const QString& booking);
// The part of the deposit left that a bill of this total deducts.
platform::Currency depositDeducted(platform::Currency left, platform::Currency total);

enum class SettleOutcome {
    Saved,    // written and committed
    Refused,  // a listed charge is settled or gone already: nothing written
    Failed,   // a write failed: nothing written (logged)
};
struct DocumentLine;
struct SettleResult {
    SettleOutcome outcome = SettleOutcome::Failed;
    QString number;  // the document number taken
    bool historyWaits = false;  // closed, its history rows kept until the yearly file can be written
    platform::Currency deposit;  // the deposit the document deducted from what it asked
    std::vector<DocumentLine> lines, discountLines;  // the receipt's lines and its discount's (one a rate), each at its rate
    platform::Currency total;         // the document's total
};

// One line of a room document: what the bill lists and the VAT rate of its charge.
struct DocumentLine {
    QString description;
    double quantity = 0;
    platform::Currency amount;  // the line total, VAT included
    double rate = 0;            // percent
};

// The VAT a document carries, from its lines: each line's net is its amount less its own rate's
// VAT (unrounded, as the invoice row stores it); the document's VAT is, rate by rate, the VAT of
// the rate's amounts rounded to the cent (as the VAT summary of the document shows it), summed;
// the amounts are scaled to the total to pay when a discount lowers it; taxable = total - VAT.
struct VatSplit {
    platform::Currency taxable, vat;
};
platform::Currency lineNet(platform::Currency amount, double rate);
VatSplit splitVat(const std::vector<DocumentLine>& lines, platform::Currency total);
// The VAT of each rate the lines use, as splitVat adds it up.
std::map<double, platform::Currency> vatByRate(const std::vector<DocumentLine>& lines, platform::Currency total);

// The till's books of a room receipt, installed by the till: `receipt` and `line`, its row among
// the till's receipts and each of its lines, written in the receipt's unit (alias: the attached
// name of Dati\DbContabilita) under the till's current fiscal day. A room receipt is not printed
// on the fiscal printer: its rows carry the receipt's own number (its cash-desk number, the number
// before the hyphen) and the receipt number beside it (NumRicevuta), which tells them from the
// till's receipts, whose numbers stay the printer's. Without them, rows of no fiscal day.
struct TillBooks {
    std::function<void(platform::UnitOfWork&, const QString& alias, const QDate& day, const QString& time, qint32 number,
                       platform::Currency total, const QString& document)>
        receipt;
    std::function<void(platform::UnitOfWork&, const QString& alias, const QDate& day, qint32 number, qint32 article, double quantity,
                       qint16 department, platform::Currency value, qint16 paymentForm, const QString& document)>
        line;
};
void setTillBooks(TillBooks books);

// The receipt: ListaRicevute and MovimentiRicevuta (booking database), a new Scontrini row and
// new Movimenti rows under its cash-desk number and receipt number (Dati\DbContabilita: rows of
// the till are never touched), MovimentiScarico (Dati\DbPuntoCassa), the charges settled; the number from
// ProgRicevute. The receipt and the invoice keep, among the stay's settled charges, the discount
// (a negative row of the discount's article) and the deposit they deducted, so that what the
// bill shows as settled is what its documents took.
SettleResult saveRoomReceipt(const RoomDocument& d, const QDateTime& now);

// The invoice: ListaFatture, MovimentiFattura and MovimentiScarico (Dati\DbPuntoCassa), the
// charges settled; the number from ProgressivoFatture, past the numbers invoices carry.
SettleResult saveRoomInvoice(const RoomDocument& d, const QDateTime& now);

// The closing on the pre-bill: the order history of the year (created once, then appended to),
// the listed charges removed with their postings lowered (no stock moves: the charges moved it
// when they were made), and as
// the last step before the commit the takings line in Saldi.ini (waiter "Hotel", 1 cover). Failed
// when the takings line could not be written: then nothing else is kept either.
SettleResult closeRoomBill(const RoomDocument& d, const QDateTime& now);

// The unpaid charges of a booking other than the agency's, added (0 when none).
platform::Currency openChargesTotal(const QString& booking);

}  // namespace roombill
