/*
 * Runs the alignment that turns the dishes of dbZorid into departments, products and stock items
 * of DbBar, and checks the rows it leaves there. The tests fill TipoPiatto and TabellaPiatti by
 * hand, call ProdottiZoridInStock and compare rows read back as text. Dish types become
 * departments, and the barcode made from the dish code ties a dish to both its product and its
 * stock item. The station's language and translations are shared state, so they are set before the
 * call they should affect.
 */
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "hotel/dishstock.h"
#include "hotelsite.h"
#include "queryrows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// A row comes back as one string, its columns joined by "|" and an unset one left empty: Bevande
// without Iva and Icon reads "1|Bevande||".
QStringList dump(const char* sql) { return queryRows(DbBar, sql); }

}  // namespace

TEST(DishAlignment, Barcodes) {
    struct Case {
        // The prefix 100 is followed by the code padded with zeros to eight digits, so 123 gives
        // 100 + 00000123. A leading P becomes a 9 with seven digits after it: P123 gives 100 +
        // 90000123 and stays distinct from 123. A nine-digit code is kept whole, not cut.
        const char *code, *barcode;
    } cases[] = {{"123", "10000000123"}, {"P123", "10090000123"}, {"123456789", "100123456789"}, {"P 7", "10090000007"}};
    for (const Case& c : cases) EXPECT_EQ(dishBarcode(c.code), c.barcode) << c.code;
}

TEST(DishAlignment, DepartmentsProductsAndStockItems) {
    HotelSite site;
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Bevande'), (2, 'Reparto 2')");
    dbZorid.exec("DELETE FROM TipoPiatto");
    dbZorid.exec("DELETE FROM TabellaPiatti");
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale, PathIcon, NomeFileIcona) VALUES ('Primi piatti della casa', 1, 'x', 'p.png'), "
                 "('Secondi', 2, NULL, 's.png')");
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, VirtualCom) VALUES ('Cucina', 'COM:12'), ('Bar', 'COM')");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, NomeEstero, TipoPiatto, alchilo, CostoReale, CostoMenu, CentroProduzione) VALUES "
                 "('123', 'Lasagne', 'Lasagna', 'Primi piatti della casa', 0, 3, 9, 'Cucina'), "
                 "('P123', 'Orata', NULL, 'Secondi', 1, 8, 20, 'Bar'), "
                 "('5', 'Senza', NULL, NULL, 0, 1, 2, 'Cucina'), "
                 "('6', 'Dolce', NULL, 'Dolci', 0, 1, 4, 'Nessuno')");
    ProdottiZoridInStock();
    const QStringList departments = dump("SELECT Cod, Descrizione, Iva, Icon FROM Reparti ORDER BY Cod");
    // "Reparto 2" is dropped and its code goes to the first dish type, whose name is cut to 16
    // characters. Secondi has an icon file but a NULL PathIcon, so its Icon stays empty.
    EXPECT_EQ(departments, (QStringList{"1|Bevande||", "2|Primi piatti del|10|p.png", "3|Secondi|10|"}));
    const QStringList products = dump("SELECT Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, CentroStampa, Icona, PrezzoAttivo "
                                      "FROM Prodotti WHERE BarCodeField LIKE '100%' ORDER BY Cod");
    // Four dishes give three products, because Senza has no TipoPiatto.
    ASSERT_EQ(products.size(), 3);
    EXPECT_TRUE(products[0].endsWith("|10000000123|Lasagne|2|3|9|Cucina|Lasagna|1")) << products[0].toStdString();
    EXPECT_TRUE(products[1].endsWith("|10090000123|Orata|3|8|20|Bar||1"));
    EXPECT_TRUE(products[2].contains("|10000000006|Dolce|41|"));  // no department of that name
    const QStringList items = dump("SELECT BarCode, Descrizione, Genere, CodPv, UnitaMisura, IdMagazzino FROM Magazzino "
                                   "WHERE BarCode LIKE '100%' ORDER BY BarCode");
    // CodPv is the number after "COM:" in the production centre's VirtualCom: 12 for Cucina, 0 for
    // Bar, which has no number, and 0 for a centre that was not inserted. A dish with alchilo set
    // is measured in KG.
    EXPECT_EQ(items, (QStringList{"10000000006|Dolce|Dolci|0|PZ|100", "10000000123|Lasagne|Primi piatti della casa|12|PZ|100",
                                  "10090000123|Orata|Secondi|0|KG|100"}));
    EXPECT_TRUE(DbBar.scalar("SELECT COUNT(*) FROM GeneriMagazzino WHERE Descrizione = 'SECONDI'").toInt() == 1);

    // A second run on the same data changes nothing.
    const QStringList all = dump("SELECT * FROM Prodotti ORDER BY Cod") + dump("SELECT * FROM Magazzino ORDER BY BarCode") +
                            dump("SELECT * FROM Reparti ORDER BY Cod") + dump("SELECT * FROM GeneriMagazzino ORDER BY Cod");
    ProdottiZoridInStock();
    EXPECT_EQ(dump("SELECT * FROM Prodotti ORDER BY Cod") + dump("SELECT * FROM Magazzino ORDER BY BarCode") +
                  dump("SELECT * FROM Reparti ORDER BY Cod") + dump("SELECT * FROM GeneriMagazzino ORDER BY Cod"),
              all);

    // A changed dish is followed, also a change of case alone.
    dbZorid.exec("UPDATE TabellaPiatti SET NomeAbb = 'LASAGNE', CostoMenu = 10 WHERE CodPiatto = '123'");
    ProdottiZoridInStock();
    EXPECT_EQ(dump("SELECT Descrizione, Prezzo1 FROM Prodotti WHERE BarCodeField = '10000000123'"), QStringList{"LASAGNE|10"});
    EXPECT_EQ(dump("SELECT Descrizione FROM Magazzino WHERE BarCode = '10000000123'"), QStringList{"LASAGNE"});

    // An English station keeps the units' keywords too, and brings an older build's station word back to them.
    station().Lingua = "English";
    addTranslation("Pz", "Pcs");
    parolechiavetradotte(Traduci);
    DbBar.exec("UPDATE Magazzino SET UnitaMisura = 'PCS' WHERE BarCode = '10000000006'");
    ProdottiZoridInStock();
    EXPECT_EQ(dump("SELECT UnitaMisura FROM Magazzino WHERE BarCode LIKE '100%' ORDER BY BarCode"), (QStringList{"PZ", "PZ", "KG"}));
    ListaTraduzioni().clear();
    parolechiavetradotte();
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();
}

// The "Reparto" departments are found by their translated word: a translation holding a LIKE
// wildcard matches only itself.
TEST(DishAlignment, TranslatedDepartmentWordIsMatchedLiterally) {
    HotelSite site;
    // With no dish types the run adds no department, so the codes left at the end show just what
    // was deleted.
    dbZorid.exec("DELETE FROM TipoPiatto");
    dbZorid.exec("DELETE FROM TabellaPiatti");
    station().Lingua = "English";
    for (const char* word : {"%", "_", "Dept_%"}) {
        DbBar.exec("DELETE FROM Reparti");
        // Row 3 is the word itself and row 4 holds it after "Old "; both must go. Read as a
        // wildcard, "%" would match every name and "_" any name that is not empty, taking Bevande
        // and Pizze as well.
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Bevande'), (2, 'Pizze'), (3, ?), (4, 'Old ' || ?)",
                   {word, word});
        ListaTraduzioni().clear();
        addTranslation("Reparto", word);
        ProdottiZoridInStock();
        EXPECT_EQ(dump("SELECT Cod FROM Reparti ORDER BY Cod"), (QStringList{"1", "2"})) << word;
    }
    ListaTraduzioni().clear();
}
