/*
 * Checks which tables count as taken by an open order, and how commas are rewritten for some
 * printer models. The occupancy tests insert order rows directly and compare VerificaComanda's
 * text answer, while the last test steers FiltraCharPrint through the shared fiscal device's model
 * name.
 */
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "restaurant/tableplan/tablejoin.h"
#include "sitefixture.h"

#include <gtest/gtest.h>
#include <utility>

TEST(VerificaComanda, FindsTablesAloneAndJoined) {
    SiteFixture site({.openDatabases = true});
    // One row can hold several joined tables, split at the dashes: "3-4-12" takes 3, 4 and 12 in
    // Sala1. In "x-40000-9", 40000 exceeds the qint16 limit of 32767, yet 9 is still found.
    for (const auto& [room, code] : {std::pair{"Sala1", "3-4-12"}, {"Sala1", "7"}, {"Terrazza", "5"}, {"Sala1", "x-40000-9"}})
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (Sala, CodTavolo) VALUES (?, ?)", {room, code});
    struct Case {
        int table;
        const char* room;
        const char* answer;
    } cases[] = {
        {3, "Sala1", "0;0"},  {4, "Sala1", "0;0"},     {12, "Sala1", "0;0"},   {7, "Sala1", "0;0"},
        {5, "Sala1", "0;OK"}, {5, "Terrazza", "0;0"}, {7, "Terrazza", "0;OK"}, {1, "Giardino", "0;OK"},
        {9, "Sala1", "0;0"},  // after the parts that are no table number
        {12, "SALA1", "0;0"}, {5, "terrazza", "0;0"},  // the room name ignores case
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerificaComanda(static_cast<qint16>(c.table), c.room, 1), c.answer) << c.table << " " << c.room;
    // "x" and "40000" are logged each time the room is read, and match nothing.
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("*-ModuloFUNZIONI-VerificaComanda-]"));
}

TEST(VerificaComanda, UnreadableOrdersAnswerFree) {
    SiteFixture site({.openDatabases = true});
    // Were this row readable, table 3 would answer "0;0", so the "0;OK" below comes from the
    // failed read.
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (Sala, CodTavolo) VALUES ('Sala1', '3')");
    dbZorid.exec("DROP TABLE TabellaTavoloCamerieri");
    EXPECT_EQ(VerificaComanda(3, "Sala1", 1, cnZorid), "0;OK");
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("*-ModuloFUNZIONI-VerificaComanda-]"));
}

TEST(FiltraCharPrint, CommasOnSlipPrinters) {
    struct Case {
        const char* model;
        const char* text;
        const char* out;
    } cases[] = {
        {"SLIP", "Totale 2,50", "Totale 2'50"}, {"slip", "a,b,c", "a'b'c"},   {"TM295", "2,50", "2'50"},
        {"tm295", "2,50", "2'50"},              {"FISCALE", "2,50", "2,50"}, {"", "2,50", "2,50"},
        {"SLIP", "no commas", "no commas"},     {"SLIP", "", ""},
    };
    for (const Case& c : cases) {
        // Set before each call because the filter receives only the text; the model is matched
        // ignoring case.
        fiscalDevice().NameHD = c.model;
        EXPECT_EQ(FiltraCharPrint(c.text), c.out) << c.model << " " << c.text;
    }
    resetStation();
}
