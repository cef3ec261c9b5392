#pragma once
// The customer order desk's data: the five order lists (active customer orders, supplier orders
// to send and sent, both histories), the rows of a chosen order, their totals and the print array
// of an open customer order. Every loader replaces its list's rows; cells are text as the lists
// show them, and a click reads them back by column.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace customerorders {

// Column headers, widths and alignments of the desk's lists.
void defineActiveOrderColumns(ListModel& list);      // ListClienti, 10
void defineSupplierOrderColumns(ListModel& list, bool sent);  // ListFornitori / ListStoricoFornitori 5, LstOrdForInv 6
void defineSavedOrderColumns(ListModel& list);       // ListOrdiniSalvati, 9
void defineOrderRowColumns(ListModel& list);         // ListOrdine, 20

// The history range a window opens with: the first of today's month to today.
QDate rangeStart(const QDate& today);

// ListClienti: open orders with rows and a known customer, highest order number first.
void loadActiveCustomerOrders(ListModel& list);
// ListFornitori: one row per supplier with unsent rows (supplier codes in text order).
void loadSuppliersToSend(ListModel& list);
// LstOrdForInv: one row per production order, as stored.
void loadSentSupplierOrders(ListModel& list);
// ListOrdiniSalvati: archived orders ordered between the two days (both included), latest first.
void loadCustomerHistory(ListModel& list, const QDate& from, const QDate& to);
// ListStoricoFornitori: one row per supplier order among the archived rows of the range (rows of
// no supplier order left out), with its supplier's name and its own customer orders.
void loadSupplierHistory(ListModel& list, const QDate& from, const QDate& to);

// The selection of the rows loader: by customer order when numOrdine > 0; otherwise by supplier
// order (-1 unsent rows, 0 every sent row, n that order); narrowed to a supplier when
// codFornitore > 0 and to a supplier order when numOrdineFornitore > 0.
struct RowSelection {
    qint32 numOrdine = 0;
    bool storico = false;
    qint32 codFornitore = 0;
    qint32 numOrdineFornitore = 0;
};
// ListOrdine from OrdiniInviati or StoricoOrdiniInviati, each row coloured by its state.
// savedForm: the history rows of one customer order as the saved-order click shows them (dates as
// the station's short forms).
void loadOrderRows(ListModel& list, const RowSelection& selection, bool savedForm = false);

// The totals of ListOrdine. Quantity, packages, price or cost cells that hold no number become
// "0" in the list.
struct DeskTotals {
    double packages = 0, pieces = 0, kilograms = 0, litres = 0;
    double piecePackages = 0, kilogramPackages = 0, litrePackages = 0;
    platform::Currency cost, sale;
};
DeskTotals deskTotals(ListModel& rows);
// The width of the quantity totals frame, twips.
int quantityFrameWidth(const DeskTotals& t);

// The open customer order print: its order and customer read, VetStampa filled (title lines,
// columns, total lines from the totals given). Returns the refusal text when the order or its
// customer is not found; nothing is written to VetStampa then.
std::optional<QString> openOrderPrintArray(qint32 order, const DeskTotals& totals);
// The date in words; empty for a missing date.
QString dateInWords(const QDateTime& date);
// A printed caption in the station's language and the blank after it ("Stampato: ").
QString printWord(const char* word);
// "Ordine N°: 7" and its like, filled with blanks to 55 characters (longer texts left whole).
QString padded55(const QString& text);

}  // namespace customerorders
