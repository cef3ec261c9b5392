#pragma once
// One row of a commercial document as the row frame fraProdotto enters it: the confirmation's
// checks, the two prices kept in step through the VAT rate, and the row written into the
// document (a new row at the end, or row n rewritten in place).
//
//   RowFrame f{.quantity = "2", .net = "8,19", .gross = "10,00", .vat = "22", .barcode = "123"};
//   if (confirmRow(f, picked, doc.rows) == RowConfirm::Written) ...
#include "core/base/listmodel.h"
#include "documents/commercial/commercialdocument.h"
#include "platform/currency.h"

#include <QString>
#include <vector>

namespace commercial {

// The texts of the row frame.
struct RowFrame {
    QString quantity, net, gross, netOld, grossOld, discount, vat, serial;
    QString rowNumber = QStringLiteral("0");  // TxtNumRecLista: 0 new row, else the 1-based row changed
    QString barcode;                           // TxtCB: the barcode of the row being changed
    QString notes, customer;
    bool netTyped = false;                     // OptNettoLordo(0): the net price is the one typed in
};

enum class RowConfirm {
    NotNumeric,   // quantity no number: the frame is hidden, nothing written
    TypingError,  // discount outside 0..100 or gross price below 0: the frame stays
    NoProduct,    // no product to write (empty stock list, unknown barcode): nothing written
    Written,
};

// A text the confirmation reads as a number (decimal comma).
bool isNumberText(const QString& text);
// The gross price from the net one (cut to the cent) and the net price from the gross one (at the
// unit's own precision, see typedRowAmounts), at the VAT rate, as amount texts.
QString grossFromNet(const QString& net, double vat);
QString netFromGross(const QString& gross, double vat);
// The net unit a gross unit gives at the rate, at the four decimals money is kept in.
platform::Currency netUnitFromGross(const platform::Currency& grossUnit, double vat);
// A row's amount: its quantity at the gross unit price less the discount (percent), to the cent.
platform::Currency rowGrossAmount(const platform::Currency& grossUnit, double quantity, double discount);
// A typed row's amounts, to the cent (a half to the even cent): the leading unit price (the net
// where netLeads: a net price typed over the frame's) at the quantity less the discount (percent),
// and the other amount from it at the rate. Either way the
// net amount is the gross amount without VAT to the cent, as every reader of the rows' gross
// amounts (the stock exits, the takings by line) takes it: 24 at 2,50 with 10 % are 60,00 and
// 54,55; 100 at a net 0,99 are 99,00 and 108,90.
struct RowAmounts {
    platform::Currency net, gross;
};
RowAmounts typedRowAmounts(const platform::Currency& netUnit, const platform::Currency& grossUnit, double quantity, double discount,
                           double vat, bool netLeads);
// A row's unit price without VAT: its gross unit price at the rate, as the row shows it (10,00 at
// 22 % is 8,19).
platform::Currency netUnitPrice(const platform::Currency& grossUnit, double vat);
// A row's amount without VAT: taken out of its gross amount at the rate, to the cent (a half to the
// even cent), so that the net amount and its VAT make up the gross amount the row shows.
platform::Currency rowNetAmount(const platform::Currency& grossAmount, double vat);
// The quantity as the box takes it: digits and the decimal comma only.
QString quantityKeys(const QString& typed);

// Confirms the frame into rows. picked is the barcode of the stock list's selected item for a
// new row; stockListed says whether the stock list holds any item. The special product rows
// (discount, charges) come through the same path.
RowConfirm confirmRow(RowFrame& frame, const QString& picked, bool stockListed, std::vector<DocumentRow>& rows);

}  // namespace commercial

namespace commercial {

// The stock picking list: the sale articles of the warehouse (department above 0) in table order,
// the first or second sale price, and the 1-based item of the first article whose description
// begins with search in any case (0 when none or no search).
struct StockListProduct {
    QString barcode, description, supplierCode, supplier, unit;
    double quantity = 0;
    platform::Currency price, cost;  // the chosen sale price
    qint16 department = 0;
};
struct StockList {
    std::vector<StockListProduct> products;  // as they were when listed
    int match = 0;
    ListItem item(size_t i) const;  // the list row of products[i]
};
StockList stockListItems(qint32 warehouse, bool secondPrice, const QString& search);
// Gives the list the stock list's rows, each block made when a view first asks for it.
void setStockListRows(ListModel& list, StockList stock);

}  // namespace commercial
