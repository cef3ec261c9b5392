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
#include "platform/currency.h"

#include <QDateTime>
#include <QString>

namespace roombill {

// What a document takes from the bill.
struct RoomDocument {
    QString booking;          // txtNumPrenotazione
    qint32 customer = 0;      // TxtCodCliente
    QString payment;          // TxtFormaPagamento
    QString customerName;     // cbRagione_Sociale (closing)
    QString roomLabel;        // TxtStanza (closing)
    QString discountText;     // txtImportoSconto as typed
    platform::Currency total;     // txtTotaleVideo
    platform::Currency discount;  // txtImportoSconto, 0 when no number
    ListModel lines;          // lstConto
};

enum class SettleOutcome {
    Saved,    // written and committed
    Refused,  // a listed charge is settled or gone already: nothing written
    Failed,   // a write failed: nothing written (logged)
};
struct SettleResult {
    SettleOutcome outcome = SettleOutcome::Failed;
    QString number;  // the document number taken
};

// The VAT included in a total: taxable = total / (1 + rate), VAT the rest; rate 22 % on an Italian
// station, 16 % otherwise.
struct VatSplit {
    platform::Currency taxable, vat;
};
VatSplit splitVat(platform::Currency total);

// The cash-desk number of a receipt number "n-yy": n, 0 when it is no number.
qint32 cashDeskNumber(const QString& receiptNumber);

// The receipt: ListaRicevute and MovimentiRicevuta (booking database), a new Scontrini row and
// new Movimenti rows (Dati\DbContabilita: rows of the till are never touched), MovimentiScarico
// (Dati\DbPuntoCassa), the charges settled; the number from ProgRicevute.
SettleResult saveRoomReceipt(const RoomDocument& d, const QDateTime& now);

// The invoice: ListaFatture, MovimentiFattura and MovimentiScarico (Dati\DbPuntoCassa), the
// charges settled; the number from ProgressivoFatture, past the numbers invoices carry.
SettleResult saveRoomInvoice(const RoomDocument& d, const QDateTime& now);

// The closing on the pre-bill: the order history of the year (created once, then appended to),
// the stock of the billed dishes, the listed charges removed with their postings lowered, and as
// the last step before the commit the takings line in Saldi.ini (waiter "Hotel", 1 cover). Failed
// when the takings line could not be written: then nothing else is kept either.
SettleResult closeRoomBill(const RoomDocument& d, const QDateTime& now);

// The unpaid charges of a booking other than the agency's, added (0 when none).
platform::Currency openChargesTotal(const QString& booking);

}  // namespace roombill
