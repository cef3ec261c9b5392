#pragma once
// Saved invoices and delivery notes read back as they were stored, for the editor to show again:
// the header fields the save wrote and the rows as typed DocumentRows, each paired with its own
// stock exit. A row whose product has left the product table is still read, from its stored values.
//
//   const StoredInvoice inv = readStoredInvoice("12/24");   // AppError on a failing query
//   if (inv.found) ...header...; w.loadRows(inv.rows); doc.loadedNumber = "12/24";
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/imports.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace commercial {

// A stored date, whether kept as a date or as "dd/mm/yyyy" text; a null date when none.
QDate storedDate(const QVariant& value);

struct StoredInvoice {
    bool found = false;  // the header exists (rows may exist without it)
    QString customer, orderReference, paymentForm, notes, kindEntry, date, time, receiptCode, fromDeliveryNote;
    QString receiptDay;  // the day of the till receipt receiptCode numbers
    std::optional<qint32> receiptClosure;  // and its fiscal day; none where the invoice does not keep it
    QString carrier, transportDate, transportTime, appearance, packages, port, collectionCharges, transportCharges, saleCausal;
    std::vector<DueDate> dueDates;  // the dates present among the five, in order, no gaps
    // The party as stored: address, post code, town, tax code, VAT number, then the destination's
    // name, address, post code and town.
    std::array<QString, 9> party;
    std::vector<DocumentRow> rows;
};

struct StoredDeliveryNote {
    bool found = false;
    qint32 customer = 0;  // > 0: a customer's note; otherwise the supplier's
    qint32 supplier = 0;
    QString date, time, causal, transport, notes;
    QString invoice;      // NumFattura: "-1" still to invoice, "0" none, else the invoice's number
    std::vector<DeliveryNoteLine> lines;  // rowsFromDeliveryNote makes the rows
};

StoredInvoice readStoredInvoice(const QString& number);
StoredDeliveryNote readStoredDeliveryNote(const QString& number);

// The number of the invoice that covers the delivery note; empty when none ("", "0", "-1") or when
// that invoice is no longer stored.
QString invoiceCoveringNote(const QString& noteNumber);

}  // namespace commercial
