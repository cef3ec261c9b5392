#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "masterdata/basechecks.h"
#include "masterdata/products.h"
#include "queryrows.h"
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
    // Refilled without a row 0: every name, none selected.
    DbPuntoCassa.exec("UPDATE UbicazioneMagazzini SET IdMagazzino = 1 WHERE IdMagazzino = 0");
    EXPECT_EQ(CaricaMagazzini(combo, false), "");
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.selectedIndex(), 0);
    DbPuntoCassa.exec("UPDATE UbicazioneMagazzini SET IdMagazzino = 0 WHERE IdMagazzino = 1");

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

// Warehouse 0 as the start-up checks write it: its keyword on a station of either language, shown
// in the station's word and found by either; a site an older build made on an English station
// (the name and its transfers' states in English) is brought back to the keyword at start-up.
TEST(Warehouses, CentralWarehouseStoredAsItsKeyword) {
    RestaurantSite site;
    const auto stored = [] {
        return DbPuntoCassa.scalar("SELECT NomeMagazzino || '|' || TipoMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 0").toString();
    };
    for (const bool english : {false, true}) {
        if (english) {
            station().Lingua = "English";
            addTranslation("Magazzino centrale", "Central Warehouse");
        }
        parolechiavetradotte(Traduci);
        DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini WHERE IdMagazzino = 0");
        ControlliDiBase();
        EXPECT_EQ(stored(), "Magazzino centrale|Magazzino centrale");
        const QString shown = english ? "Central Warehouse" : "Magazzino centrale";
        ListModel combo;
        EXPECT_EQ(CaricaMagazzini(combo, false), shown);
        EXPECT_EQ(CercaIdMagazzino(0), shown);
        for (const QString& name : {shown, QStringLiteral("Magazzino centrale")}) EXPECT_EQ(CercaNomeMagazzino(name), 0) << qPrintable(name);
        EXPECT_EQ(storedWarehouseName(shown), "Magazzino centrale");
    }
    DbPuntoCassa.exec("UPDATE UbicazioneMagazzini SET NomeMagazzino = 'Central Warehouse', TipoMagazzino = 'Central Warehouse' "
                      "WHERE IdMagazzino = 0");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (IdMagazzino, TipoDocumento, Stato) VALUES (2, 'Requisizione', '-->Central Warehouse'), "
                      "(0, 'Requisizione', '-->Bar')");
    EXPECT_EQ(CercaNomeMagazzino("Central Warehouse"), 0);
    ControlliDiBase();
    EXPECT_EQ(stored(), "Magazzino centrale|Magazzino centrale");
    EXPECT_EQ(queryRows(DbPuntoCassa, "SELECT Stato FROM MovimentiCarico ORDER BY ID"), (QStringList{"-->Magazzino centrale", "-->Bar"}));
    ListaTraduzioni().clear();
    parolechiavetradotte();
}

// Warehouse 100 alike: one stored name whichever language the master starts in, so a transfer to
// it stored on one station still names it after a start in the other language; a site whose
// warehouse 100 an older build renamed into the station's word comes back with its transfers.
TEST(Warehouses, RestaurantMenuWarehouseStoredAsItsKeyword) {
    RestaurantSite site;
    const QString keyword = QString::fromUtf8("Menù Ristorante");
    const auto stored = [] {
        return DbPuntoCassa.scalar("SELECT NomeMagazzino || '|' || TipoMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 100").toString();
    };
    const auto speak = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        ListaTraduzioni().clear();
        if (english) {
            addTranslation(QString::fromUtf8("Menù Ristorante"), "Restaurant Menu");
            addTranslation("Ristorante", "Restaurant");
        }
        parolechiavetradotte(Traduci);
    };
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini WHERE IdMagazzino = 100");
    speak(true);
    ControlliDiBase();
    EXPECT_EQ(stored(), keyword + "|Ristorante");
    EXPECT_EQ(CercaIdMagazzino(100), "Restaurant Menu");
    EXPECT_EQ(CercaNomeMagazzino("Restaurant Menu"), 100);
    ListModel combo;
    CaricaMagazzini(combo, false);
    QStringList names;
    for (int i = 1; i <= combo.count(); ++i) names << combo.item(i).Text;
    EXPECT_TRUE(names.contains("Restaurant Menu")) << qPrintable(names.join(','));
    // The state a transfer chosen on this station stores ("-->" and the stored name).
    const QString state = "-->" + storedWarehouseName("Restaurant Menu");
    EXPECT_EQ(state, "-->" + keyword);
    speak(false);
    ControlliDiBase();
    EXPECT_EQ(stored(), keyword + "|Ristorante");
    EXPECT_EQ(CercaNomeMagazzino(state.mid(3)), 100);
    EXPECT_EQ(CercaIdMagazzino(100), keyword);

    // An older site: warehouse 100 and the transfers to it in English, started on an Italian master.
    DbPuntoCassa.exec("UPDATE UbicazioneMagazzini SET NomeMagazzino = 'Restaurant Menu', TipoMagazzino = 'Restaurant' WHERE IdMagazzino = 100");
    DbPuntoCassa.exec("INSERT INTO MovimentiCarico (IdMagazzino, TipoDocumento, Stato) VALUES (0, 'Requisizione', '-->Restaurant Menu'), "
                      "(0, 'Requisizione', '-->Bar')");
    ControlliDiBase();
    EXPECT_EQ(stored(), keyword + "|Ristorante");
    EXPECT_EQ(queryRows(DbPuntoCassa, "SELECT Stato FROM MovimentiCarico ORDER BY ID"), (QStringList{"-->" + keyword, "-->Bar"}));
    ListaTraduzioni().clear();
    parolechiavetradotte();
}
