#pragma once
// Unloading sold stock from the cash-desk warehouse: the stock item (Magazzino of Dati\DbBar) is
// lowered, an outgoing movement (MagazzinoMovimenti, kind 5, "U") records it with the stock left,
// and both stock quantities of the item's in-memory product follow. The row and its movement are
// one transaction; memory changes only after it commits.
#include "restaurant/bill/stocklines.h"

#include <QString>
#include <vector>

class ListModel;
namespace platform {
class UnitOfWork;
}

// A settled restaurant bill: each line whose quantity is a number unloads the stock item of its
// dish (the line names the dish by its short or its full name; the product named by either, among
// the shop's goods of warehouse 0, else, but for the kind "Hotel", among the dishes poured into the
// restaurant-menu warehouse 100) and, through the item's
// bill of materials, its components (per unit of the parent, one level deep); with the bill's
// action 1 only the components. kind "Hotel" (exactly) reads the dish in sub-item 2 and the
// quantity in sub-item 3, any other kind the row text and sub-item 1. Failures are logged
// ("Mod.Funz.") and the next line follows.
void DecurtazioneMagazzinoDaZorid(const ListModel& lista, const QString& kind);
// The same inside the caller's unit, where DbBar is attached as barAlias and dbristorante as
// zorAlias; the in-memory products follow when the unit commits. This is the unload of a table
// close, whose order history lowers a dish's own stock item (material code: the dish code): such
// a dish is left to it, so that it leaves stock once (not for the kind "Hotel").
void DecurtazioneMagazzinoDaZorid(platform::UnitOfWork& uow, const QString& barAlias, const QString& zorAlias, const ListModel& lista,
                                  const QString& kind);
// The same of a bill's lines already read (billStockLines).
void DecurtazioneMagazzinoDaZorid(platform::UnitOfWork& uow, const QString& barAlias, const QString& zorAlias,
                                  const std::vector<BillStockLine>& lines, const QString& kind);

// Unloads quantity of the stock item with the barcode (a movement with QtaEntrata 0 and
// QtaUscita quantity). No stock row: nothing happens.
void DecurtaZorid(const QString& barcode, double quantity);

// An item sold on a customer account: nothing happens unless the in-memory table knows the
// barcode. The movement carries quantity in QtaUscita, or, for goods coming back (quantity < 0),
// its size in QtaEntrata; the other column is left unwritten. Always returns 0.
double DecurtazioneGiacenzeMagazzino(const QString& barcode, double quantity);
