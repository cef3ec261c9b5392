/*
 * Runs the warehouse look-up routines against opened databases and judges them by the rows they
 * leave behind. Typed values go in through InsModTabella, whole lists are rebuilt from the stock
 * by AggiornaTabelleMagazzino, and GeneraMovimentoStock turns descriptions into product codes,
 * adding products and stock items where missing. Suppliers and producers are read from
 * DbPuntoCassa, the other tables from DbBar. The fixture's log is part of the result: several
 * tests end by requiring it to be empty, and the failure test counts its lines.
 */
#include "core/data/databaseset.h"
#include "warehouse/warehouselookups.h"
#include "uifixture.h"

#include <gtest/gtest.h>

namespace {

// Gives the first field of each row as text, in the order the SQL yields, so a check on several
// rows needs its own ORDER BY. A NULL reads as an empty string, and one NULL inside a || chain
// blanks the whole row.
QStringList column(platform::Database& db, const QString& sql) {
    QStringList values;
    QSqlQuery q = db.query(sql);
    while (q.next()) values << q.value(0).toString();
    return values;
}

}  // namespace

TEST(WarehouseLookups, ListsGrowFromTypedValues) {
    UiFixture site({.openDatabases = true});
    // Three spellings of the table name reach the same table. The value is trimmed and upper-cased
    // before the comparison, so "Rosso" finds ROSSO already there, and the blank value adds no
    // row.
    InsModTabella("Colori", "  rosso ");
    InsModTabella("COLORI", "Rosso");
    InsModTabella("colori", "   ");
    InsModTabella("Scaffali", "A1");
    InsModTabella("Taglie", "l'xl");
    EXPECT_EQ(column(DbBar, "SELECT NomeElemento FROM Colori"), QStringList({"ROSSO"}));
    EXPECT_EQ(column(DbBar, "SELECT NomeElemento FROM Taglie"), QStringList({"L'XL"}));

    DbBar.exec("INSERT INTO Colori (NomeElemento) VALUES ('VERDE ')");  // stored names are not trimmed
    // The new VERDE differs from the stored 'VERDE ' by its trailing blank, so a second row is
    // added and the LIKE below counts 2.
    InsModTabella("Colori", "verde");
    EXPECT_EQ(column(DbBar, "SELECT COUNT(*) FROM Colori WHERE NomeElemento LIKE 'VERDE%'"), QStringList({"2"}));

    InsModTabella("Fornitori", "Acme");
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (57, 'BETA')");
    // A new supplier takes the highest code plus one: 1 in the empty table, then 57 + 1 = 58. The
    // gap from 2 to 56 is not filled.
    InsModTabella("Fornitori", "Gamma");
    EXPECT_EQ(column(DbPuntoCassa, "SELECT codice || ' ' || Descrizione FROM Fornitori ORDER BY codice"),
              QStringList({"1 ACME", "57 BETA", "58 GAMMA"}));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(WarehouseLookups, ListsRebuiltFromTheStock) {
    UiFixture site({.openDatabases = true});
    AggiornaTabelleMagazzino();
    EXPECT_EQ(column(DbBar, "SELECT COUNT(*) FROM Colori"), QStringList({"0"}));
    // 'blu' and 'BLU' must fold into one colour, and the NULL fields must add no entry. No
    // producer is given, so Produttori has to stay empty.
    DbBar.exec("INSERT INTO Magazzino (Fornitore, Taglia, COLORE, TipoMateriale, Genere) VALUES "
               "('acme', 'M', 'blu', NULL, 'Bevande'), (NULL, NULL, 'BLU', 'Vetro', 'bevande')");
    AggiornaTabelleMagazzino();
    EXPECT_EQ(column(DbBar, "SELECT NomeElemento FROM Colori"), QStringList({"BLU"}));
    EXPECT_EQ(column(DbBar, "SELECT Cod || ' ' || Descrizione FROM GeneriMagazzino"), QStringList({"1 BEVANDE"}));
    EXPECT_EQ(column(DbBar, "SELECT NomeElemento FROM TipoMateriale"), QStringList({"VETRO"}));
    EXPECT_EQ(column(DbPuntoCassa, "SELECT Descrizione FROM Fornitori"), QStringList({"ACME"}));
    EXPECT_EQ(column(DbPuntoCassa, "SELECT COUNT(*) FROM Produttori"), QStringList({"0"}));
}

TEST(WarehouseLookups, ProductAndStockItemFromADescription) {
    UiFixture site({.openDatabases = true});
    // The answer is the product's code. The second call differs only in case and blanks, so it
    // finds the first product; the single row keeps the first spelling, with code 1 padded to the
    // barcode 00000001.
    EXPECT_EQ(GeneraMovimentoStock("Spese", 0), 1);
    EXPECT_EQ(GeneraMovimentoStock("  sPESE ", 0), 1);
    EXPECT_EQ(column(DbBar, "SELECT BarCodeField || ' ' || Cod || ' ' || Descrizione || ' ' || PrezzoAttivo FROM Prodotti"),
              QStringList({"00000001 1 Spese 1"}));
    EXPECT_EQ(column(DbBar, "SELECT BarCode || ' ' || CodMateriale || ' ' || Descrizione FROM Magazzino"),
              QStringList({"00000001 1 Spese"}));

    // Numbers past 16 bits; a product without its stock item gets one with the product's barcode.
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (40000, '00040000', 'Acconto')");
    // Stock codes are numbered apart from product codes: A12 is passed over and 39999 + 1 gives
    // 40000, here equal to the product's code by coincidence.
    DbBar.exec("INSERT INTO Magazzino (CodMateriale, Descrizione) VALUES ('A12', 'Altro'), ('39999', 'Vario')");
    EXPECT_EQ(GeneraMovimentoStock("Acconto", 1), 40000);
    EXPECT_EQ(column(DbBar, "SELECT BarCode || ' ' || CodMateriale FROM Magazzino WHERE Descrizione = 'Acconto'"),
              QStringList({"00040000 40000"}));
    // The second argument becomes the new product's department, read back as CodReparto 1. The
    // apostrophe must survive the insertion.
    EXPECT_EQ(GeneraMovimentoStock("Servizio dell'oste", 1), 40001);
    EXPECT_EQ(column(DbBar, "SELECT CodReparto FROM Prodotti WHERE Cod = 40001"), QStringList({"1"}));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

// Several descriptions at once answer what one call each would: the ones there found as they are
// stored (case and blanks aside, the first row of a description), the missing ones made once.
TEST(WarehouseLookups, ProductsAndStockItemsOfSeveralDescriptions) {
    UiFixture site({.openDatabases = true});
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (7, '00000007', ' spese'), (9, '00000009', 'SPESE'), "
               "(12, '00000012', 'Acconto'), (11, '00000011', 'Caffè	')");
    DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione) VALUES ('00000007', '3', 'Spese '), ('00000011', '1', 'CAFFÈ')");
    // Codes come back in the order of the descriptions asked for. Spese takes 7, the first of its
    // two rows; Nuovo is new and gets 12 + 1 = 13, which "nuovo " then shares. Matching caffè
    // needs the accented letter folded and the stored tab trimmed.
    const std::vector<qint32> codes = GeneraMovimentoStock(QStringList{"Spese", "Acconto", "Nuovo", "caffè", "nuovo "}, 2);
    EXPECT_EQ(codes, (std::vector<qint32>{7, 12, 13, 11, 13}));
    // Only Acconto and Nuovo lacked a stock item. The highest stock code was 3, so they get 4 and
    // 5, with their products' barcodes.
    EXPECT_EQ(column(DbBar, "SELECT BarCode || ' ' || CodMateriale || ' ' || Descrizione FROM Magazzino ORDER BY rowid"),
              QStringList({"00000007 3 Spese ", "00000011 1 CAFFÈ", "00000012 4 Acconto", "00000013 5 Nuovo"}));
    EXPECT_EQ(column(DbBar, "SELECT COUNT(*) FROM Prodotti"), QStringList({"5"}));
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

// A step that fails is logged and the next one runs: without a stock table the product is still
// made and its code answered; without a product table the stock item is still made.
TEST(WarehouseLookups, AFailingStepLeavesTheOthersDone) {
    UiFixture site({.openDatabases = true});
    DbBar.exec("DROP TABLE Magazzino");
    EXPECT_EQ(GeneraMovimentoStock("Spese", 0), 1);
    EXPECT_EQ(column(DbBar, "SELECT BarCodeField || ' ' || Descrizione FROM Prodotti"), QStringList({"00000001 Spese"}));
    // the look-up in the stock and the new stock item: each step logged
    EXPECT_EQ(site.logLines().filter("-Modulo Funzioni-GeneraMovimentoStock-").size(), 2) << site.logLines().join("\n").toStdString();

    DbBar.exec("CREATE TABLE Magazzino (BarCode TEXT, CodMateriale TEXT, Descrizione TEXT, Quantità DOUBLE, Costo CURRENCY)");
    DbBar.exec("DROP TABLE Prodotti");
    // With no product table there is no code to answer, hence 0, while the stock item still gets
    // code 1.
    EXPECT_EQ(GeneraMovimentoStock("Acconto", 0), 0);
    EXPECT_EQ(column(DbBar, "SELECT CodMateriale || ' ' || Descrizione FROM Magazzino"), QStringList({"1 Acconto"}));
    // The log accumulates over the test: the two lines from the first half plus two new ones. The
    // next check shows that nothing else was logged.
    EXPECT_EQ(site.logLines().filter("-Modulo Funzioni-GeneraMovimentoStock-").size(), 4) << site.logLines().join("\n").toStdString();
    EXPECT_EQ(site.logLines().size(), 4);
}
