#pragma once
// The charge lists of the room bill and their totals, apart from the window.
//
// A charge row has twelve columns: date, time, description, quantity, unit price, amount, paid,
// note, document kind, document number, posting key (IdStoricoMov) and charge key
// (IdMovimentoHotel). Settling and closing act per charge key, so a row of the open list always
// carries the key of its own charge (0 for a till line that matched no open charge).
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <vector>

namespace roombill {

enum Column : int {
    Data = 0, Ora, Descrizione, Qta, Prezzo, Totale, Pagato, Note, TipoDoc, NumDoc, IdStorico, IdMovimento,
};

// The headers of lstConto (12), LstSaldati (11) and LstFattAg (12, "N° Notti" for the quantity).
void setChargeColumns(ListModel& open, ListModel& settled, ListModel& agency);

// CaricaListeConto: refills the three lists of a booking. option "Pag" lists the booking's unpaid
// charges, "Ext" the lines of the till's sale list, each matched to an unpaid charge of the
// booking and customer not matched by an earlier line; any other option leaves the open list
// empty. Customer 0 of a booking that exists lists every customer's charges.
void loadChargeLists(ListModel& open, ListModel& settled, ListModel& agency, const QString& booking, qint32 customer,
                     const QString& option, const ListModel& tillLines);

// The open list's rows as the documents take them: each row's own line, a room charge with its
// charge key and its description as the row shows it.
std::vector<SaleLine> billLines(const ListModel& open);

// What TotaleConto shows.
struct Totals {
    platform::Currency open, bill, settled, deposit;  // deposit in the house currency
    platform::Currency deducted, asked;  // the deposit left that the bill deducts; what it asks: bill - deducted
    QString TxtTotale, txtTotaleVideo, LblTotalEuro, LblTotalDollar, LblTotSaldato, LblTotAcconto, LblTotValutaDiversa, LblDaPagare;
    bool otherCurrency = false;  // LblTotValutaDiversa shown
};
// deposit: the booking's deposit in depositCurrency, as stored (none: the booking holds none).
// depositLeft: what is left of the booking's deposit (roombill::depositLeft), deducted from what the bill asks.
Totals computeTotals(const ListModel& open, const ListModel& settled, platform::Currency discount, std::optional<platform::Currency> deposit,
                     const QString& depositCurrency, platform::Currency depositLeft = platform::Currency());
// The discount typed into the bill's box (the keypad's decimal comma), as money; 0 when it is no number.
platform::Currency typedDiscount(const QString& typed);

// The discount and the extra typed into a room bill, kept in FileSconti.txt of the program folder
// under the key "Hotel" + booking code (the restaurant keeps its order numbers there unprefixed).
QString discountKey(const QString& booking);
void recordDiscount(const QString& booking, const QString& discount, const QString& extra);

// The bill as a receipt prints it: the open list as it stands, its twelve columns, its lines paid
// (the receipt that prints them has paid them), and a discount row when the bill is discounted,
// so that the amount column adds up to the receipt's total.
ListModel billPrintList(const ListModel& open, platform::Currency discount = platform::Currency());

// The amounts of the rows' lines added.
platform::Currency columnTotal(const ListModel& list);

}  // namespace roombill
