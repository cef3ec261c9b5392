#pragma once
// A closed till sale for the takings tests, booked by the till's own writer: operator 999, one
// payment form, the discount word "Sconto" unless another is given (the station's, as the till
// window takes it).
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/data/databaseset.h"
#include "core/base/paymentkeywords.h"
#include "platform/currency.h"
#include "tests/cashdesk/tillfixture.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

inline void bookTillSale(const QDate& day, qint32 number, QTime at, qint16 form, const char* total, ReceiptRows rows,
                         const QString& docNumber, const QString& discountWord = "Sconto", std::vector<SplitPayment> payments = {}) {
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
    s.payments = std::move(payments);
    s.parts = {true, true, false, false, false};
    s.lines = saleLines(s.rows, s.parolaSconto, s.carriedRows);
    bookSale(s);
}

// A till sale of one line of the barcode, booked by the till's own writer: the shop's file gets
// the barcode's product (the next free code) and its stock unit "Pz" the first time it sells.
inline void bookBarcodeSale(const QDateTime& at, qint32 number, const QString& barcode, const QString& qty, const char* amount) {
    QVariant code = DbBar.scalar("SELECT Cod FROM Prodotti WHERE BarCodeField = ?", {barcode});
    if (!code.isValid()) {
        code = DbBar.scalar("SELECT COALESCE(MAX(Cod), 500) + 1 FROM Prodotti");
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (?, ?, ?)", {code, barcode, barcode});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, UnitaMisura) VALUES (?, ?, 'Pz')", {barcode, barcode});
    }
    RigaScontrino r;
    r[receipt::Qta] = qty;
    r[receipt::Descrizione] = barcode;
    r[receipt::CodProdotto] = code.toString();
    r[receipt::Importo] = amount;
    r.line = figuresOfShownRow(r);
    bookTillSale(at.date(), number, at.time(), 1, amount, {r}, QString());
}

// Three till sales of B1, one line each, whose quantities the till worked out as an amount over a
// price (2/3, 3/7 and 2/7 of a unit): the list reads 2/3 first (the newest), then the two
// sevenths in the order asked. Their 15-digit texts summed and read back line by line give
// another last digit in each order.
inline void bookWorkedOutQuantities(const QDate& day, bool threeSeventhsFirst) {
    const auto sell = [&](qint32 number, QTime at, const char* qty) {
        bookTillSale(day, number, at, 1, "2.00", {tillRow(qty, "B1", "3,00", "1", "2,00", "1", "B1")}, "x-" + QString::number(number));
    };
    sell(1, QTime(10, 0), threeSeventhsFirst ? "0,285714285714286" : "0,428571428571429");
    sell(2, QTime(11, 0), threeSeventhsFirst ? "0,428571428571429" : "0,285714285714286");
    sell(3, QTime(12, 0), "0,666666666666667");
}

// One sale line of an operator (its Turno), written by the till's own line writer.
inline TillSaleLine writeOperatorLine(platform::UnitOfWork& till, const QDate& day, qint32 shift, qint32 receipt, const char* value,
                                      qint32 article = 0, double quantity = 1, qint16 department = 1) {
    TillSaleLine line;
    line.day = day;
    line.shift = shift;
    line.receipt = receipt;
    line.article = article;
    line.quantity = quantity;
    line.department = department;
    line.value = platform::Currency::fromText(value);
    writeTillSaleLine(till, QString(), line);
    return line;
}
