#pragma once
// A closed till sale for the takings tests, booked by the till's own writer: operator 999, one
// payment form, the discount word "Sconto" unless another is given (the station's, as the till
// window takes it).
#include "cashdesk/sale/saleclosing.h"
#include "core/base/paymentkeywords.h"
#include "platform/currency.h"

#include <QDate>
#include <QTime>

inline void bookTillSale(const QDate& day, qint32 number, QTime at, qint16 form, const char* total, ReceiptRows rows,
                         const QString& docNumber, const QString& discountWord = "Sconto") {
    SaleRecord s;
    s.number = number;
    s.date = day;
    s.time = at;
    s.operatorCode = "999";
    s.paymentForm = form;
    s.paymentName = paymentKeyword(form);
    s.total = platform::Currency::fromText(total);
    s.parolaSconto = discountWord;
    s.docNumber = docNumber;
    s.rows = std::move(rows);
    s.parts = {true, true, false, false, false};
    bookSale(s);
}
