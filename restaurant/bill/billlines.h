#pragma once
// The lines of a table's bill without a widget: the 13 columns of the bill list, the course
// vector rebuilt from the open order, the bill list and category totals copied from the order
// window, the totals with discount, extra and service, the summary by dish type and the
// weight and price edits of single lines.
#include "core/base/numberformat.h"
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "restaurant/bill/billsession.h"

#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>

class OrderWindowRole;

// Columns of lstConto and LstContoDettaglio (0 is the item text).
namespace billcol {
constexpr int Descrizione = 0, Qta = 1, Prezzo = 2, PrezzoMenu = 3, IdPiatto = 4, CodPiatto = 5, Peso = 6, Var1 = 7,
              Note = 11, Genere = 12;
}  // namespace billcol
constexpr int kBillColumns = 13;

// The 13 headers on an empty list; the category list's three.
void addBillColumns(ListModel& list);
void addCategoryColumns(ListModel& list);
// A copy of a bill row (text, the 12 other columns and its line).
void copyBillRow(const ListItem& from, ListItem& to);

// Each bill row holds its line (saleLineOf): its quantity, unit price and amount as the row shows
// them, set where each figure is made (the order's rows, the course vector, a weight, a price
// typed, the service, the summary, a split part); the cells are drawn from the same values and
// nothing reads them back on the way to the books.

// Where the bill looks up what other areas own. Installed by their owners; not reset with the
// station state, so an installation made when the library loads stays.
struct BillLookups {
    // The name of the cash-desk department at position code - 1 of the in-memory department
    // table; nullopt when the table has no entry there.
    std::function<std::optional<QString>(int code)> departmentName;
};
BillLookups& billLookups();

// The quantity of a weighed line: 0 for an empty or "0" weight; a whole part above 9 is grams.
double weightQuantity(const QVariant& peso);

// Rebuilds the course vector of order `order` (entry 0 of ComandeConto): one entry per line, or
// one per dish type when aggregated. Course calls never reach it. Failures are logged.
void Caricamento(qint32 order, bool aggregated, std::vector<RigaVettorePortate>& vettore);

// The lines of the orders gathered on the bill put in front of the course vector's entries (the
// vector holds the newest first, so the list shows them after the bill's own), each entry
// marked with its order.
void loadGatheredLines(const std::vector<OrdineConto>& gathered, std::vector<RigaVettorePortate>& vettore);
// The order a bill line belongs to: the gathered order its Tag names, else the bill's own.
qint32 lineOrder(const ListItem& row, qint32 own);

// The bill list of the 800x600 bill from the course vector: one 13-column row per used entry, the
// newest entry last (the vector holds the newest first). The unit price shown is the amount over
// the quantity (0 for no quantity) and goes back into the entry. byCourse (OrdineComanda "Falso"):
// the entries are first put in course order (Ordinale of their category), the highest course at
// the top of the list. A line of a gathered order carries its order number in its Tag.
void ValorizzaListView(ListModel& lstConto, std::vector<RigaVettorePortate>& vettore, bool byCourse);
// The course ordinal of the category of each entry's order line; an entry without one keeps its own.
void setCourseOrdinals(std::vector<RigaVettorePortate>& vettore);

// The amount a fiscal receipt of the bill list comes to, checked before it prints: unit price
// times the quantity in whole pieces (halves to even), down to the first line without text.
platform::Currency receiptCheckTotal(const ListModel& lstConto);
// The meal shift of a start time by the table box's bands: after 09:00 and before 11:28
// "Colazione", from 11:28 before 16:00 "Pranzo", from 16:00 and before 05:00 "Cena"; from 05:00
// to 09:00 the current shift stays.
QString shiftByBands(const QTime& start, const QString& current);

// The header values copied from the order window.
struct BillHeader {
    QString sala, tavolo, lblTavolo, comanda, coperti, cartella, turno, data, oraInizio;
};
// Fills the header, the bill list and the category totals from the order window's rows.
void CaricaListaConto(OrderWindowRole& window, BillHeader& header, ListModel& lstConto, ListModel& LstGeneri);

// The service line: its text starts with the translated word "Servizio" and it belongs to no
// order row (no identifier, no dish code).
QString serviceLineText(double percent);
bool isServiceLine(const ListItem& row);

// The totals of the bill as TotaleConto computes and shows them.
struct BillTotalsInput {
    bool serviceOn = false;
    double servicePercent = 10;
    platform::Currency discount, extra;  // as typed on the bill (0: none)
};
struct BillTotals {
    platform::Currency amount;  // ImportoConto: lines, service, less discount, plus extra; unrounded
    QString totale;         // TxtTotale: lines and service, rounded to the cent, with grouping
    QString totaleVideo;    // txtTotaleVideo: the amount to pay, cut to the cent
    platform::Currency toPay;  // the amount txtTotaleVideo shows
};
// Adds, updates or removes the service line of lstConto and computes the totals.
BillTotals TotaleConto(ListModel& lstConto, const BillTotalsInput& in);

// Amount text rounded to the cent, two decimals, with the station's grouping ("1.234,50").
QString roundedAmountText(double value);

// The summary by dish type (lstConto becomes one row per type; the full list goes to detail).
// plainSums (the 800x600 bill): a group's quantity and amount are their sums' plain text and a
// group of one line keeps that line's texts; otherwise both are written with two decimals.
void ValorizzaListaAggregaComanda(ListModel& lstConto, ListModel& detail, std::vector<GruppoAggregato>& groups,
                                  bool plainSums = false);
// The full list back from detail.
void restoreFullList(ListModel& lstConto, const ListModel& detail);

// How a double click edits a line.
enum class LineKind { Weighed, Tapas, Ordinary };
LineKind lineKind(const ListItem& row);

// A weight in grams given for a weighed line: the line shows the kilograms, the amount and the
// mark " (P)"; the order row takes the weight. True when the weight was read.
bool applyLineWeight(ListItem& row, const QString& grams, qint32 order);
// A price typed for a "TAPAS VARIO" line (overall price, one portion) or an ordinary line (unit
// price set by hand): stored in the order row, and the line and its amount shown with it.
bool applyLinePrice(ListItem& row, const QString& typed, qint32 order, bool tapas);
