#pragma once
// Finding and tidying the account's cards and lists: the genre keys of the product picker, the
// card search by date, customer, product and serial number, the deletion of the ticked cards,
// and the quick search and printing of the four lists.
#include <QDate>
#include <QString>
#include <optional>

class CassaCliente;

// Lays out the six genre keys of the page (1-based) for the window's warehouse: the departments
// with products on sale there, six a page, a department named with "Reparto" (capital R, as
// written) taking its place without a key. Empties the product list and sets NumeroGeneri.
void CaricaGeneri(CassaCliente& w, qint16 page);

// The conditions of a card search, each bound as a value.
struct CardSearch {
    QDate from, to;                       // DataScheda within both, inclusive
    std::optional<qint32> customer;       // CodCliente
    std::optional<bool> directClosed, financeClosed, healthClosed;  // dossier states
};
// Fills ListaSkRicerca with the cards found that also hold the product of Descrizione and the
// serial number of TxtMatricolaRicerca (when given); "Totale Schede" counts every card found.
void CaricaSchedeRicerca(CassaCliente& w, const CardSearch& search);
// "Cerca": the date range of the window, the dossier states chosen and its customer.
void CmdCerca_Click(CassaCliente& w);
// The search "Pulisci": customer and product blank, from 1 January 2000 to today.
void CmdClearRicerca_Click(CassaCliente& w);
// A card of the search list recalled with its customer.
void ListaSkRicerca_Click(CassaCliente& w);
// "Elimina": the ticked cards of the card list and their lines, after asking.
void CmdEliminaScheda_Click(CassaCliente& w);
// The quick-search panel of list index (0 cards, 1 products, 2 to pay, 3 paid): search, print.
void CmdCercaLista_Click(CassaCliente& w, int index);
void CmdStampaLista_Click(CassaCliente& w, int index);
