#pragma once
// Stock and average cost of every product at a date, in the program-wide totals vector
// VettoreTotaliProdotti (indexed like the in-memory product table: entries 1..n for its upper
// bound n, entries 0 and n+1 carry no product). The goods loads (MovimentiCarico, told apart by
// loadKind) and the stock exits (MovimentiScarico: sales, documents, a credit note's goods back;
// and the dishes a table's close unloaded, eachDishExit) count, in the order they were booked; an
// exit leaves at the average cost, which it keeps.
#include "masterdata/averagecost.h"

#include <QDate>
#include <functional>
#include <vector>

std::vector<RecordTotaleProdotto>& VettoreTotaliProdotti();

// Every product at zero, with its warehouse and unit of measure.
void AzzeraVettoreTotaliProdotti();
// Backward: from the current stock and average costs, undoes every load and exit on or after the
// date, newest first.
void CaricaInventarioMagazzinoDesc(const QDate& data);
// Forward: from the last inventory on or before the date, replays the movements up to the date and
// spreads the difference to CalcolaFinalStock over the filtered products; without an inventory,
// the notice "Inventario non trovato" and the backward computation.
void CaricaInventarioMagazzino(const QDate& data);
// Service: replays the loads since the last inventory strictly before the date, writing each
// transfer's price and each product's running average cost back ("Non trovato inventario" when
// none; "Finito" at the end).
void RicalcolaPrezziDaInventario(const QDate& data);

// The stock window's filters (FiltraRichieste) by product index. Until the stock window installs
// its own: the products of warehouse 0 that have a department.
using InventoryItemFilter = std::function<bool(int indice)>;
void setStockFilter(InventoryItemFilter filter);
bool FiltraRichieste(int indice);
