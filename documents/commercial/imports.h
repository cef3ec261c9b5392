#pragma once
// What a new document can be made from, turned into typed rows: the lines of a delivery note, a
// receipt, a cash-desk receipt, a customer card's charges, an agency's hotel charge, a customer
// order, a saved offer or a supplier's open orders. The mappers only compute: the caller reads the
// lines and finds the products (ProductLookup), the mappers give the rows with their origin.
//
//   const auto rows = rowsFromCashReceipt(lines, productsByCode());
//   if (rows.directKeying) ...the receipt had lines of no product
//
// Every row is in the one row layout: gross values as stored, net values derived from them at the
// row's VAT rate. A row's origin tells the save what the row does to stock (leavesStock).
#include "documents/commercial/commercialdocument.h"
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct RecordProdottoRam;

namespace commercial {

// The product a line names, nothing when none.
using ProductLookup = std::function<const RecordProdottoRam*(const QString& key)>;
ProductLookup productsByBarcode();       // barcode, any case, then the linked barcodes
ProductLookup productsByExactBarcode();  // barcode, letters in the same case
ProductLookup productsByCode();          // product code

// A delivery note's stored line, with its keys.
struct DeliveryNoteLine {
    QString barcode, description, serial, customer, notes;
    double quantity = 0;
    qint32 storedId = 0, stockExitId = 0;
    double discount = 0;
    platform::Currency total;  // the row's gross amount as saved; 0 for notes saved without one
};
// Priced as saved: the gross amount and discount the note was saved with; a line saved without an
// amount at the product's first sale price (gross); a line of no product keeps its description
// with no price. The rows keep the note's keys: the goods left with the note.
std::vector<DocumentRow> rowsFromDeliveryNote(const std::vector<DeliveryNoteLine>& lines, const ProductLookup& product);

// A receipt's stored line (Totale with VAT).
struct ReceiptLine {
    QString barcode, notes;
    double quantity = 0;
    platform::Currency total;
    double discount = 0;
};
// The unit from the total; the rate the product's, rounded to a whole number.
std::vector<DocumentRow> rowsFromReceipt(const std::vector<ReceiptLine>& lines, const ProductLookup& product);

// A cash-desk sale line: the product code, quantity and value with VAT.
struct CashReceiptLine {
    qint32 productCode = 0;
    double quantity = 0;
    platform::Currency value;
};
struct CashReceiptRows {
    std::vector<DocumentRow> rows;
    bool directKeying = false;  // a line of no product was left out
};
// The goods were sold at the till: the rows leave no stock.
CashReceiptRows rowsFromCashReceipt(const std::vector<CashReceiptLine>& lines, const ProductLookup& product);

// A hotel charge (MovimentiClienteHotel), booked on a card or to be invoiced to an agency.
struct HotelChargeLine {
    qint32 chargeKey = 0;  // IdMovimentoHotel
    qint32 booking = 0;    // CodPrenotazione
    qint32 productCode = 0;
    double quantity = 0;
    std::optional<double> discount, vatRate;
    std::optional<platform::Currency> unitPrice, value;
    QString serial;        // Matricola
    QString document;      // NumDoc
};
// A card's charges, one row each: net = value / (1 + rate / 100), the discount only shown. The
// code column holds the card's practice number for charges whose serial is a number. The goods
// left with the charge: the rows leave no stock, and the save settles the charges.
std::vector<DocumentRow> rowsFromCard(const std::vector<HotelChargeLine>& charges, const ProductLookup& product, const QString& practiceNumber);
// An agency's charge: the discount applied to the net and, without a stored value, to the gross.
// Nothing when its product is unknown. customerLabel follows the description.
std::optional<DocumentRow> rowFromAgencyCharge(const HotelChargeLine& charge, const ProductLookup& product, const QString& practiceNumber,
                                               const QString& customerLabel);

// An order row of OrdiniInviati.
struct OrderLine {
    QString barcode, unit, serial, notes, state, customer;  // customer: the name for CodCliente
    double quantity = 0;
    std::optional<platform::Currency> price, cost;
};
// The order's rows that are not reversed (state reversedWord), each at the amount it was saved
// with, at the product's first sale price when the row has none.
std::vector<DocumentRow> rowsFromCustomerOrder(qint32 order, const std::vector<OrderLine>& lines, const ProductLookup& product,
                                               const QString& reversedWord);
// A supplier's open order rows, each at the amount it was saved with.
std::vector<DocumentRow> rowsFromSupplierOrders(const std::vector<OrderLine>& lines, const ProductLookup& product);

// A saved offer's row.
struct OfferLine {
    QString barcode;
    double quantity = 0, discount = 0;
    platform::Currency total;
};
// The rows whose product is known (exact barcode), at the offer's total.
std::vector<DocumentRow> rowsFromOffer(const std::vector<OfferLine>& lines, const ProductLookup& product);

// Whether a saved row takes its goods out of stock: not the goods sold at the till or already
// charged to a guest.
bool leavesStock(const DocumentRow& row);

}  // namespace commercial
