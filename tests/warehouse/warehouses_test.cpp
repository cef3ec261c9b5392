#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "restaurantsite.h"
#include "warehouse/warehouses.h"

#include <gtest/gtest.h>

TEST(Warehouses, LookUpsAndLists) {
    RestaurantSite site;
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    ListModel combo;
    EXPECT_EQ(CaricaMagazzini(combo, false), parolaChiave("Magazzino centrale"));
    EXPECT_EQ(combo.count(), 1);
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Note) VALUES "
                      "(2, 'Bar', 'Cash point'), (0, 'Centrale', ''), (5, 'L''Orto', 'Cash point bis'), (6, NULL, ''), (7, '', 'Cash point')");
    EXPECT_EQ(CaricaMagazzini(combo, false), "Centrale");
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.item(combo.selectedIndex()).Text, "Centrale");

    struct Case {
        QString name;
        int id;
    } cases[] = {{"bar", 2}, {"Bar ", -1}, {"centrale", 0}, {"l'orto", 5}, {"", 7}, {"Nessuno", -1}};
    for (const Case& c : cases) EXPECT_EQ(CercaNomeMagazzino(c.name), c.id) << qPrintable(c.name);
    EXPECT_EQ(CercaIdMagazzino(5), "L'Orto");
    EXPECT_EQ(CercaIdMagazzino(6), "");
    EXPECT_EQ(CercaIdMagazzino(99), "");

    CaricaMagazzinoRAM();  // refills the cash-point list first
    ASSERT_EQ(LstMagazzini().count(), 2);
    EXPECT_EQ(LstMagazzini().item(1).Text, "7");
    EXPECT_EQ(LstMagazzini().item(2).SubItems(1), "Bar");
    EXPECT_EQ(warehouseBarcode(3, "B"), "03B");
    EXPECT_EQ(warehouseBarcode(120, "B"), "120B");
}
