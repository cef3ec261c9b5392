// Gives the stock window the till's barcode search for stock item codes and the label window.
#include "cashdesk/discounts/cardprinting.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "warehouse/warehouseneighbours.h"

namespace {
const bool installed = installWarehouseNeighbours([](WarehouseNeighbours& n) {
    n.stockLabels = [] { apriStampaTessere(QStringLiteral("Magazzino")); };
    n.stockItemCode = [](const QString& barcode) { return CercaListaBarCode(barcode, QStringLiteral("Magazzino")); };
});
}  // namespace
