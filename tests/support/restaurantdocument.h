#pragma once
// A restaurant invoice or receipt of a table's bill stored by the bill's own document writer
// (RegistraDocumento): its number from the counters, the day and the time apart, the shift of
// its time, the payment form's keyword, the discount and service as the windows show them.
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/currency.h"
#include "platform/database.h"
#include "restaurant/bill/documentrecords.h"

#include <QDateTime>
#include <gtest/gtest.h>

struct RestaurantDocument {
    DocumentKind kind = DocumentKind::Receipt;
    QDateTime when;
    const char* total = "0";
    QString payment = "Contante";  // the payment form as the window shows it
    QString waiter = "Mario";
    qint32 covers = 1;
    QString room = "Sala 1";
    QString discount;               // the discount box's text ("2,50")
    QString service = "0";          // the receipt's service row amount
    QString exception;              // "OMAGGIO", "GRUPPI"...: left unpaid
    QString table = "12";
    QString order = "31";
    QString customer;               // the invoice's customer as chosen on the window
    bool ofReceipt = false;         // an invoice of a sale a receipt already counts
    qint64 counter = 0;             // the counter set first (0: as the site has it)
};

// A document of the kind issued at the day ("yyyy-MM-dd") and time ("hh:mm") for the total, under
// the counter given (0: as the site has it); the other fields as above.
inline RestaurantDocument restaurantDocument(DocumentKind kind, const QString& day, const QString& time, const char* total, qint64 counter = 0) {
    RestaurantDocument d;
    d.kind = kind;
    d.when = QDateTime(QDate::fromString(day, Qt::ISODate), QTime::fromString(time, "hh:mm"));
    d.total = total;
    d.counter = counter;
    return d;
}

// The number the writer gave ("00001/24", "7/24"); an empty text when the writer refused.
inline QString writeRestaurantDocument(const RestaurantDocument& doc) {
    DocumentDraft d;
    d.kind = doc.kind;
    d.kindWord = doc.kind == DocumentKind::Invoice ? "Fattura" : "Ricevuta";
    d.tavolo = doc.table;
    d.sala = doc.room;
    d.coperti = doc.covers;
    d.cameriere = doc.waiter;
    d.numComanda = doc.order;
    // The discount the window held, made from the text its box shows.
    if (isRegionalNumber(doc.discount)) d.sconto = amountFromText(doc.discount);
    d.eccezione = doc.exception;
    d.cliente.nome = doc.customer;
    if (doc.counter > 0)
        dbContabilita.exec(QStringLiteral("UPDATE Progressivi SET %1 = ?").arg(doc.kind == DocumentKind::Invoice ? "Fatture" : "Ricevute"),
                           {doc.counter});
    d.righe = {documentRow("Pizza", 1, platform::Currency::fromText("1.00"), platform::Currency::fromText("1.00"))};
    const RecordedDocument r =
        RegistraDocumento(d, {platform::Currency::fromText(doc.total), isRegionalNumber(doc.service) ? amountFromText(doc.service) : platform::Currency(), doc.payment,
                           doc.ofReceipt}, doc.when, {});
    EXPECT_TRUE(r.saved);
    return r.saved ? r.number : QString();
}

// Table 12 of "Sala 1", 2 covers, waiter Gino, order 31: a receipt of a pizza, a water and the
// service for "Rossi Mario", and the invoice of the pizza alone to Bianchi Srl with a discount
// of 1,00 (taxable 10,91, VAT 1,09), as the document windows hand them to the printout.
inline DocumentDraft tableReceiptDraft() {
    DocumentDraft d;
    d.kind = DocumentKind::Receipt;
    d.kindWord = "Ricevuta";
    d.tavolo = "12";
    d.sala = "Sala 1";
    d.coperti = 2;
    d.cameriere = "Gino";
    d.numComanda = "31";
    d.nominativo = "Rossi Mario";
    d.righe = {documentRow("Pizza", 2, platform::Currency::fromText("6.50"), platform::Currency::fromText("13.00")), documentRow("Acqua", 1, platform::Currency::fromText("2.00"), platform::Currency::fromText("2.00")), documentRow("SERVIZIO", 1, platform::Currency::fromText("1.50"), platform::Currency::fromText("1.50"))};
    return d;
}

inline DocumentDraft tableInvoiceDraft(const QString& kindWord = "Fattura") {
    DocumentDraft d = tableReceiptDraft();
    d.kind = DocumentKind::Invoice;
    d.kindWord = kindWord;
    d.nominativo.clear();
    d.righe = {documentRow("Pizza", 2, platform::Currency::fromText("6.50"), platform::Currency::fromText("13.00"))};
    d.sconto = platform::Currency(1);
    d.imponibile = platform::Currency::fromText("10.91");
    d.iva = platform::Currency::fromText("1.09");
    d.termine = "30 gg";
    d.cliente = {"Bianchi Srl", "01234567890", "BNCXXX", "Via Po, 3", "Torino"};
    return d;
}
