// A room receipt of the hotel is booked among the till's receipts, under its own number and with
// its receipt number beside it (the fiscal printer does not print it: the till's numbers stay the
// printer's); its row and lines carry the till's current fiscal day as the till's own do, and its
// lines the operator logged in, so that the shift takings count it under the one who took it.
#include "cashdesk/sale/tillrecords.h"
#include "core/base/stationstate.h"
#include "hotel/bill/roombilldocuments.h"

namespace {

const bool installed = [] {
    roombill::TillBooks books;
    books.receipt = [](platform::UnitOfWork& uow, const QString& alias, const QDate& day, const QString& time, qint32 number,
                       platform::Currency total, const QString& document) {
        writeTillReceipt(uow, alias, {day, time, number, total, document});
    };
    books.line = [](platform::UnitOfWork& uow, const QString& alias, const QDate& day, qint32 number, qint32 article, double quantity,
                    qint16 department, platform::Currency value, qint16 paymentForm, const QString& document) {
        TillSaleLine l;
        l.day = day;
        l.receipt = number;
        l.article = article;
        l.quantity = quantity;
        l.department = department;
        l.value = value;
        l.paymentForm = paymentForm;
        l.shift = station().CodiceOperatore.trimmed().toInt();  // the operator who took the payment, as a till sale's
        l.saleLine = false;
        l.document = document;
        writeTillSaleLine(uow, alias, l);
    };
    roombill::setTillBooks(std::move(books));
    return true;
}();

}  // namespace
