#pragma once
// The bill print array: the lines (text, quantity, unit price) from which pre-bills, receipts and
// invoices are printed. Every fill replaces the whole content; readers take rows from 1 up to the
// first row whose description is "***" or empty. There is no limit on the number of lines.
//
//   PreparaVettorePerStampa(lstConto, 0, "", 0);
//   StampaPreconto(1000, table, covers, room, waiter, discount, 0);
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct BillPrintArray {
    // Row 0 is never filled; rows 1.. hold the bill. At least 101 rows after a clear.
    std::vector<QString> VetContoDescrizione;
    std::vector<double> VetContoQuantita;  // a count, or a weight: not money
    std::vector<platform::Currency> VetContoPrezzo;
    // What the line charged, where the list it came from held it (a bill list's line amounts):
    // its unit price to the cent times the quantity can miss it by a cent.
    std::vector<std::optional<platform::Currency>> VetContoImporto;

    void clear();  // 101 rows of "***", 0, 0
    void set(int row, const QString& description, double quantity, platform::Currency price);  // grows as needed
    void setLineAmount(int row, platform::Currency amount);  // after set() of the row
    // The line's amount: what it charged when known, else its unit price times its quantity.
    platform::Currency lineAmount(int row) const;
    int lineCount() const;  // rows from 1 before the first "***" or empty description
};

BillPrintArray& billPrintArray();

// From a bill list (lstConto, ListConto, lstRicevuta), or with rigaSingola non-zero one line of
// testo, quantity 1 and importo. Dish abbreviations become the dish's printed name
// (TabellaPiatti.nomeitaliano); quantity and amount cells that are no number are rewritten in
// the list to "1" and "0".
void PreparaVettorePerStampa(ListModel& lista, qint16 rigaSingola, const QString& testo, platform::Currency importo);

// From the order list of the window named (FRMPORTATECOMANDA, FRMPORTATECOMANDA800X600,
// FRMPRINCIPALE, any case) or the till's receipt list (PRINCIPALECASSA), which stops at the
// first blank description.
void PreparaVettorePerStampaInvioAutoPreconto(const QString& windowName);

// From the bill list of a room: the description in sub-item 2, the quantity and unit price its
// rows' lines hold.
void PreparaVettorePerStampaHotel(const ListModel& lista);

// The order list of one window (name in any case), installed by the window's area at load; the
// routine it gives loads the window when it is not loaded.
void setWindowBillList(const QString& windowName, std::function<const ListModel*()> list);
