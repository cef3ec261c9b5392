#pragma once
// The header and row writers of the three document kinds, run inside the save's unit of work
// (documentsave.h) as its writer. Amounts come from the typed rows and the computed totals, never
// from the texts the editor shows.
//
//   SaveFacts facts{totals, raiseCounter, now};
//   facts.customer = CercaNomeCliente(doc.invoice.customer);
//   DocumentSave save{kind, number, facts.customer,
//                     [&](platform::UnitOfWork& uow, CommercialDocument& d) { writeInvoice(uow, d, facts); }};
//
// Each writer first claims the number: a number that a stored document holds may only be written
// over by the document loaded from it (doc.loadedNumber); otherwise it throws and the unit rolls
// back. The writers give the rows they store their keys (storedId, stockExitId).
#include "warehouse/documentnumbers.h"
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documenttotals.h"
#include "platform/unitofwork.h"

#include <QDateTime>
#include <QString>

namespace commercial {

// What the save works out before its unit opens.
struct SaveFacts {
    DocumentTotals totals;
    bool raiseCounter = false;  // a new document under the number proposed for its kind
    QDateTime now;
    qint32 customer = 0;        // party codes as found by name (0 none)
    qint32 supplier = 0;
    qint32 paymentCode = 0;     // receipts: the payment form's code for the cash-desk lines
    // Invoices and receipts to a registered customer: its card takes the document's address, tax
    // numbers, payment form (and the invoice's destination) in the same unit.
    bool updateCustomer = false;
};

// The message of a number that another stored document holds.
QString numberTakenMessage(DocumentKind kind);

// ListaBolle (NumFattura of an invoiced note kept), MovimentiBolle and their stock exits.
void writeDeliveryNote(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& facts);
// ListaFatture with up to five due dates, the counter of the kind, the cash-book rows of the due
// dates (unpaid rows of dates no longer listed go, paid ones stay), MovimentiFattura and their
// stock exits, the hotel charges settled, the invoiced delivery note's NumFattura.
void writeInvoice(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& facts);
// ListaRicevute (counter raised for a new receipt only), the receipt's own cash-desk record and
// sale lines (by NumRicevuta), MovimentiRicevuta and the stock exits, all rewritten.
void writeReceipt(platform::UnitOfWork& uow, CommercialDocument& doc, const SaveFacts& facts);

}  // namespace commercial
