#include "restaurantsite.h"

#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "warehouse/warehouseneighbours.h"

#include <gtest/gtest.h>

TEST(WarehouseWiring, ProductsAndCustomersReachTheWarehouseWindows) {
    RestaurantSite site;
    resetProductTables();
    RecordProdottoRam r;
    r.IdMagazzino = 3;
    r.BarCode = "03AB";
    r.Descrizione = "Farina";
    r.Costo = platform::Currency::fromText("1.5");
    r.Fornitore = "Rossi";
    r.CodReparto = 2;
    ProdottiRam().append(r);
    const std::vector<StockProductView> products = warehouseProducts();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].BarCode, "03AB");
    EXPECT_EQ(products[0].Fornitore, "Rossi");
    EXPECT_EQ(products[0].IdMagazzino, 3);
    ASSERT_TRUE(warehouseNeighbours().productByBarcode("03ab").has_value());
    EXPECT_FALSE(warehouseNeighbours().productByBarcode("XX").has_value());

    RecordClienteRam c;
    c.Ragione_Sociale = "BIANCHI";
    appendCustomer(c);
    EXPECT_TRUE(warehouseNeighbours().customerNames().contains("BIANCHI"));
}
