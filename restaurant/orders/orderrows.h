#pragma once
// The rows of the order window and the routines over them that need no widget: the row columns,
// the course-call test, the dish a tap sums into, the totals, loading an open order into the
// window and the order-taking state shared with the bill and the take-away desk.
//
// LstPortate and LstPortateEliminate have 21 columns: column 0 the item's text, columns 1..20
// its sub-items, as the constants below name them.
#include "platform/currency.h"

#include "restaurant/base/loadedline.h"
#include "restaurant/base/takeawayroom.h"

#include <QString>

class ListModel;
struct ListItem;
class OrderWindowRole;

namespace col {
constexpr int Qta = 1, Descrizione = 2, Totale = 3, PrezzoUnitario = 4, Variante = 5, AlKg = 10, Peso = 11,
              Grammi = 12, Prodotti = 13, Note = 14, Ordine = 15, Stato = 16, IdPiatto = 17, CodPiatto = 18,
              Genere = 19, Stampato = 20;
}  // namespace col
constexpr int kOrderColumns = 21;

// Row states and print markers.
inline const QString kRowNor = QStringLiteral("Nor");
inline const QString kRowNew = QStringLiteral("New");
inline const QString kRowMod = QStringLiteral("Mod");
inline const QString kPrints = QStringLiteral("SI STAMPA");
inline const QString kNoPrint = QStringLiteral("NO STAMPA");
inline const QString kReprint = QStringLiteral("MANDA IN STAMPA");

// Program-wide values of order taking.
struct OrderTakingState {
    QString ModoComanda;           // "Modifica" on an open order, "nuova" on a new one
    QString EsitoComanda;          // how the order window was last left
    QString NumeroAsporto;         // take-away number for the kitchen tickets
    QString NomeAsporto;           // take-away customer for the receipt
    QString NominativoRicevuta;
    qint32 NumeroComandaConto = 0; // the order handed to the bill
    QString ModoConto;             // "RichiestaConto" / "NuovaInterfaccia"
    bool ContoConcluso = false;    // the bill finished the table
    qint16 ModoAggiungi = 0;       // 1: every tap makes a new row; kept between openings
    qint16 UltimoErrore = 0;
    // The price-panel field the keypad types into: 0 none, 1 the unit price, 2 the quantity.
    qint16 CampoPannelloAttivo = 0;
    // The waiter whose code opened the order window ("Admin": the administrator; empty: no code asked).
    QString OperatoreComanda;
    // A take-away number taken from the order counter before its order window opened: a new order
    // on its table (number + 1000) is saved under it. 0: none.
    qint32 NumeroAsportoRiservato = 0;
};
OrderTakingState& orderTaking();
void resetOrderTaking();


// The row into which one more portion of the dish is summed (1-based), 0 for a new row.
int CeckIdPortataLista(const ListModel& list, const QString& name, bool stampaAttiva, qint16 modoAggiungi);

// The figures an order row is stored with come from the line it holds (heldQuantityOf,
// lineGramsOf), never from its cells. Its unit price: the line's, or 0 for a row that holds none,
// which the row then shows and holds.
platform::Currency settledUnitPrice(ListItem& row);
// The weight a stored dish line keeps of a weighed row: its grams in the stored form, an empty
// text for none.
QString storedGramsOf(const ListItem& row);

// The running totals of the rows: portions and amount, and the two label texts.
struct OrderTotals {
    double portions = 0;
    platform::Currency amount;
    QString portionsLabel;
    QString amountLabel;
};
// The amount ends in the sign of the site's currency, whatever the station's language. Each row
// is a step of its own: one that fails is logged under the window's name and the sums go on with
// the next.
OrderTotals orderTotals(const ListModel& rows, const QString& windowName = QStringLiteral("frmPortateComanda"));

// Loads open order `order` of the window's table into its rows (and its covers from the header).
// Only the two order windows take it (windowName "frmPortateComanda" or its 800x600 twin).
void VisualizzaComandaMod(qint32 order, OrderWindowRole& window, const QString& windowName);

// Order saving calls it after storing an order; nothing reads what it would change.
void AggiornaVettoreComanda(qint32 order);
