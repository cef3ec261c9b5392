#pragma once
// The warehouse table UbicazioneMagazzini and its three look-ups, each one query on the current
// table (nothing is cached). Warehouse 0 is the central warehouse, 100 the restaurant menu's; a
// warehouse whose Note is "Cash point" is the warehouse of a point of sale.
#include <QString>

class ListModel;
namespace platform {
class UnitOfWork;
}

// Warehouse 0 is stored as the keyword "Magazzino centrale" on a site of any language (a transfer
// to it stores "-->Magazzino centrale") and is shown in the station's word; a site an older build
// made on a translated station held the station's word, which start-up brings back to the keyword.
// The look-ups below speak shown names: the lists, CercaIdMagazzino, and CercaNomeMagazzino, which
// takes either form.
QString shownWarehouseName(const QString& stored);
QString storedWarehouseName(const QString& shown);
// Warehouse 100, the restaurant menu's, is stored as the keyword "Menù Ristorante" alike, shown in
// the station's word by the same two routines.
const QString& restaurantMenuWarehouseKeyword();
// Start-up: warehouse 0 named in the station's word (an older build) takes the keyword, and the
// states of the transfers to it with it. Nothing on a site already right.
void storeCentralWarehouseAsKeyword();
// Start-up, in the caller's unit of work: warehouse 100 made when missing (the keyword, the kind
// keyword "Ristorante", every other column empty text); held under another name (an older build's
// station word, or an edit), it takes both back, and the transfers to it their state with it.
void storeRestaurantMenuWarehouseAsKeyword(platform::UnitOfWork& uow);

// Fills a list: cash-points only, items "Id" with the name as sub-item 1; otherwise every
// warehouse's name as shown, the one of warehouse 0 selected (the central warehouse's alone on
// an empty table). Returns the list's text (the selected name, empty when none).
QString CaricaMagazzini(ListModel& lista, bool soloPuntiCassa);

// Id of the warehouse of that name (case ignored, no trimming), -1 when none; 0 after a failure.
qint16 CercaNomeMagazzino(const QString& nome);
// Name of the warehouse with that id as shown, empty when none.
QString CercaIdMagazzino(qint16 id);

// The main window's list of cash-point warehouses (LstMagazzini), a program-wide list that the
// product table's load refills.
ListModel& LstMagazzini();

// The barcode of an item of warehouse n made from its central barcode ("00" prefix form).
QString warehouseBarcode(int idMagazzino, const QString& barcode);
