#pragma once
// The line list of the customer account (CassaCliente) and what is computed from it: the line
// layout, a product read by barcode, the totals with their VAT breakdown, the balance after the
// deposits, and the consumption still to pay taken in as lines.
//
// Columns (0 is the row's text): 0 department, 1 quantity, 2 description, 3 unit price,
// 4 line total, 5 barcode, 6 product code, 7 supplier, 8 serial number, 9 card code,
// 10 job-card movement (MovimentiCliente.IdMovimento; "0" or empty while not stored),
// 11 discount percent, 12 date.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace accountline {
constexpr int Reparto = 0, Qta = 1, Descrizione = 2, PrezzoUn = 3, Totale = 4, BarCode = 5, CodProdotto = 6,
              Fornitore = 7, Matricola = 8, IdSK = 9, IdMovimento = 10, Sconto = 11, Data = 12;
constexpr int Columns = 13;
// Columns of the consumption lists (LstConsumiDaPagare, LstConsumiPagati).
namespace consumption {
constexpr int Data = 0, Ora = 1, Qta = 2, Descrizione = 3, Totale = 4, IdMov = 5, IdMovScheda = 6, Cliente = 7;
constexpr int Columns = 8;
}  // namespace consumption
}  // namespace accountline

// The headers and widths of the line list, of the removed lines (the first 11 columns) and of
// the consumption lists.
void setAccountLineColumns(ListModel& lines);
void setRemovedLineColumns(ListModel& removed);
void setConsumptionColumns(ListModel& list);

// The barcode as read: a 13-character code beginning with "0" loses that "0"; line feeds go.
QString readBarcode(QString text);

// A sale article with its stock item, found by barcode (both trimmed) in DbBar.
struct BarcodeProduct {
    qint32 cod = 0;
    QString descrizione;
    platform::Currency prezzo1;
    qint16 codReparto = 0;
    QString fornitore;
};
// Nothing when no Prodotti row or no Magazzino row has the code. Throws AppError on a read failure.
std::optional<BarcodeProduct> findBarcodeProduct(const QString& code);

// Each line of the list holds its figures (quantity, unit price, amount) as the row's line, set
// where the line is made (a product read, the quantity panel, a card recalled, the consumption
// carried in); every figure of the account is read from it, never from a cell.

// Adds one of the product to the lines: the first line of that barcode without a serial number
// (or "S.M.") gains one, otherwise a line with quantity 1 is appended. The line is rewritten
// from the product; its movement column is kept. Returns the line's index.
int addBarcodeLine(ListModel& lines, const QString& code, const BarcodeProduct& p, const QDate& today);

// Copies a removed line (its text and columns 1 to 10) to the removed lines.
void keepRemovedLine(ListModel& removed, const ListItem& line);

// The account totals: the sum of the amounts the lines hold, that sum less the discount (a text
// that is no number counts 0), and the VAT each rate's lines contain (the prices hold it), to the
// cent, by the rates' order; lines whose department or rate is unknown count in the total only,
// and rates summing to zero or less are left out.
struct AccountTotals {
    platform::Currency total, toPay;
    std::vector<std::pair<QString, platform::Currency>> vat;  // rate description, VAT
};
AccountTotals accountTotals(const ListModel& lines, const QString& discountText);
// The VAT a price holds at a rate in percent, to the cent: the price less its taxable part (the
// price over 1 + rate / 100, a half to the even cent), as the account's VAT lines work it.
platform::Currency vatHeldIn(platform::Currency price, double rate);

// The sum of the amounts a list's rows hold.
platform::Currency columnSum(const ListModel& list);

// The balance: total to pay less both deposits (the deposits as typed). A deposit empty after
// trimming counts 0.
enum class DepositFault { None, Recorded, New };
struct Balance {
    std::optional<platform::Currency> value;  // nothing when there is no total to pay
    DepositFault fault = DepositFault::None;  // a deposit that is no number (checked in that order)
};
Balance balanceDue(std::optional<platform::Currency> totalToPay, const QString& recordedDeposit, const QString& newDeposit);

// The consumption still to pay as lines (the lines are replaced): each charge with the first
// product of its description, quantity, unit price and amount as plain numbers, its job-card
// movement in column 10 so that closing the card settles exactly that charge, and its date.
void carryConsumption(const ListModel& toPay, ListModel& lines);
