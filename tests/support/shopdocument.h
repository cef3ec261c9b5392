#pragma once
// A shop document (invoice or note, delivery note, receipt) stored by the documents window's own
// save once its checks have passed: the totals of its rows, the header and rows by the kind's
// writer, the postings, the stock and the counters in the save's one unit.
//
//   CommercialDocument doc = shopInvoice("5/24", "10/05/2024", "Rossi");
//   doc.rows = {typedDocumentRow("800...", "2", "8,90")};
//   saveShopDocument(commercial::DocumentKind::Invoice, doc);
//
// A delivery note goes to the customer (its code the third argument) or, with `toCustomer` false,
// to the supplier given fourth. Given `refused`, a save the unit refuses is expected: false, and
// why there.
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/documentwriters.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

inline commercial::CommercialDocument shopInvoice(const QString& number, const QString& date, const QString& customer,
                                                  commercial::DocumentKind kind = commercial::DocumentKind::Invoice) {
    commercial::CommercialDocument doc;
    doc.tab = commercial::DocumentTab::Invoice;
    doc.invoice.kind = kind;
    doc.invoice.number = number;
    doc.invoice.date = date;
    doc.invoice.customer = customer;
    return doc;
}

inline commercial::CommercialDocument shopDeliveryNote(const QString& number, const QString& date, const QString& customer,
                                                       bool invoiceFollows) {
    commercial::CommercialDocument doc;
    doc.tab = commercial::DocumentTab::DeliveryNote;
    doc.deliveryNote.number = number;
    doc.deliveryNote.date = date;
    doc.deliveryNote.name = doc.deliveryNote.customer = customer;
    doc.deliveryNote.toCustomer = true;
    doc.deliveryNote.causal = QStringLiteral("Vendita");
    doc.deliveryNote.invoiceFollows = invoiceFollows;
    return doc;
}

inline commercial::CommercialDocument shopReceipt(const QString& number, const QString& date, const QString& time, const QString& customer) {
    commercial::CommercialDocument doc;
    doc.tab = commercial::DocumentTab::Receipt;
    doc.receipt.number = number;
    doc.receipt.date = date;
    doc.receipt.time = time;
    doc.receipt.customer = customer;
    return doc;
}

inline bool saveShopDocument(commercial::DocumentKind kind, commercial::CommercialDocument& doc, qint32 customer = 0, qint32 supplier = 0,
                             QString* refused = nullptr) {
    commercial::SaveFacts facts;
    facts.totals = commercial::CalcolaTotali(doc);
    facts.now = platform::now();
    facts.customer = customer;
    facts.supplier = supplier;
    commercial::DocumentSave save;
    save.kind = kind;
    save.number = kind == commercial::DocumentKind::DeliveryNote ? doc.deliveryNote.number
                  : kind == commercial::DocumentKind::Receipt    ? doc.receipt.number
                                                                 : doc.invoice.number;
    save.customer = customer;
    save.rewritesAllRows = kind == commercial::DocumentKind::Receipt;
    save.writer = [&facts, kind](platform::UnitOfWork& uow, commercial::CommercialDocument& d) {
        switch (commercial::tabOf(kind)) {
        case commercial::DocumentTab::DeliveryNote: commercial::writeDeliveryNote(uow, d, facts); break;
        case commercial::DocumentTab::Receipt: commercial::writeReceipt(uow, d, facts); break;
        case commercial::DocumentTab::Invoice: commercial::writeInvoice(uow, d, facts); break;
        }
    };
    QString why;
    const bool saved = commercial::saveCommercialDocument(doc, save, &why);
    if (refused) *refused = why;
    else EXPECT_TRUE(saved) << save.number.toStdString() << ": " << why.toStdString();
    return saved;
}
