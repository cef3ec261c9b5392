#include "restaurantsite.h"

#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "warehouse/warehouselookups.h"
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

// The stock window's product combo: the names of warehouse 0's products with a department, as the
// product views listed them, on products the stock writer made.
TEST(WarehouseWiring, DepartmentProductNamesAreTheViewsFiltered) {
    RestaurantSite site;
    for (const auto& [name, department] : std::vector<std::pair<QString, int>>{
             {"Zucchero", 2}, {"Acqua", 1}, {"Senza reparto", 0}, {"Caffè", 3}, {"acqua", 1}})
        GeneraMovimentoStock(name, department);
    CaricaMagazzinoRAM();
    RecordProdottoRam other;
    other.IdMagazzino = 3;
    other.Descrizione = "Altro magazzino";
    other.CodReparto = 2;
    ProdottiRam().append(other);
    QStringList viewed;
    for (const StockProductView& p : warehouseProducts())
        if (p.IdMagazzino == 0 && p.CodReparto > 0) viewed << p.Descrizione;
    EXPECT_GE(viewed.size(), 3);
    EXPECT_EQ(warehouseNeighbours().departmentProductNames(0), viewed);
    EXPECT_EQ(warehouseNeighbours().departmentProductNames(3), QStringList{"Altro magazzino"});
}
