// The warehouse windows open the item card through the main window's InsModProdotti.
#include "mainwindow/itemcard.h"
#include "warehouse/warehouseneighbours.h"

namespace {
const bool installed = installWarehouseNeighbours([](WarehouseNeighbours& n) {
    n.itemCard = [](const QString& barcode, const QString& caller) { InsModProdotti(barcode, caller); };
});
}  // namespace
