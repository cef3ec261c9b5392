// A room receipt of the hotel is booked among the till's receipts: it takes its number from the
// till's fiscal numbering, like every receipt of the till, so that no number is given twice, and
// its row and lines carry the till's current fiscal day as the till's own do, and its lines the
// operator logged in, so that the shift takings count it under the one who took it.
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/stationstate.h"
#include "hotel/bill/roombilldocuments.h"

namespace {

const bool installed = [] {
    roombill::TillBooks books;
    books.take = [] { return receiptNumbering().take(); };
    books.receipt = [](platform::UnitOfWork& uow, const QString& alias, const QDate& day, const QString& time, qint32 number,
                       platform::Currency total) { writeTillReceipt(uow, alias, {day, time, number, total}); };
    books.line = [](platform::UnitOfWork& uow, const QString& alias, const QDate& day, qint32 number, qint32 article, double quantity,
                    qint16 department, platform::Currency value, qint16 paymentForm) {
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
        writeTillSaleLine(uow, alias, l);
    };
    roombill::setTillBooks(std::move(books));
    return true;
}();

}  // namespace
