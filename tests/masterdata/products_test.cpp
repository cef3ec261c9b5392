#include "core/base/inifiles.h"
#include "core/settings/siteregion.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "restaurant/kitchen/productioncentres.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/paths.h"
#include "restaurantsite.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void product(const QString& barcode, const QString& desc, int cod, int reparto, const QVariant& prezzoAttivo = 1) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, StampaBarCode) "
               "VALUES (?, ?, ?, ?, 1.5, 2.125, 3.355, ?, 0)",
               {barcode, desc, cod, reparto, prezzoAttivo});
}
void stock(const QString& barcode, const QString& desc, int magazzino, const QString& codMateriale, double qta, int codPv = 0,
           const QString& fornitore = QString()) {
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, CodPv, Fornitore) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {barcode, desc, magazzino, codMateriale, qta, codPv, fornitore});
}

void loadAll() {
    CaricaRepartRAM();
    CaricaFornitoriRAM();
    CaricacentriStampanti();
    CaricaMagazzinoRAM();
}

int indexOf(const QString& barcode) {
    for (int i = 1; i < ProdottiRam().ubound(); ++i)
        if (ProdottiRam()[i].BarCode == barcode) return i;
    return 0;
}

}  // namespace

TEST(ProductTable, LoadJoinsStockDishesOrdersAndVariants) {
    RestaurantSite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (2, 'Bar', 22)");
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione) VALUES (7, 'Alfa')");
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, VirtualCom) VALUES ('Cucina', 'COM:4'), ('Bar', 'COM:6')");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES ('P9', 'L''Antica', 'Cucina')");
    product("B1", "Birra", 1, 2);                    // department's rate
    product("B2", "Acqua", 2, 9);                    // no such department: the default rate
    product("B3", "Caffe", 3, 2, QVariant());        // Null: the department's rate
    product("B4", "Dolce", 4, 2, 22);                // its own rate
    product("B5", "Senza magazzino", 5, 2);
    product("M1", "l'antica", 6, 1);
    product("M2", "Ignoto", 7, 1);
    stock("B1", "Birra", 0, "10", 5, 6, "ALFA");
    stock("B1", "Birra doppia", 0, "11", 99);        // a second stock row: the first one counts
    stock("B2", "Acqua", 0, "12", 1);
    stock("B3", "Caffe", 0, "13", 1);
    stock("B4", "Dolce", 0, "14", 1);
    stock("M1", "l'antica", 100, "15", 0);
    stock("M2", "Ignoto", 100, "16", 0);
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (BarCode, Qta, NumColli) VALUES ('B1', 12, 3), ('b1', 1, 1), ('B1', 5, NULL)");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('2', 'Senza sale', 0.5), ('1', 'Con panna', 1)");
    loadAll();

    const ProductTable& t = ProdottiRam();
    ASSERT_EQ(t.ubound(), 8);
    EXPECT_TRUE(t[0].BarCode.isEmpty());
    EXPECT_TRUE(t[8].BarCode.isEmpty() && t[8].Descrizione.isEmpty());
    EXPECT_EQ(t[1].Descrizione, "Acqua");  // by description

    const RecordProdottoRam& birra = t[indexOf("B1")];
    EXPECT_DOUBLE_EQ(birra.Quantita, 5);
    EXPECT_DOUBLE_EQ(birra.QuantitaConOrdini, 41);  // 5 + 12 x 3; other case and Null packages left out
    EXPECT_EQ(birra.Prezzo1, platform::Currency::fromText("2.12"));         // two decimals, half to even
    EXPECT_DOUBLE_EQ(birra.AliquotaIva, 22);
    EXPECT_EQ(birra.NomeReparto, "Bar");
    EXPECT_EQ(birra.CodFornitore, 7);              // supplier name compared upper-cased
    EXPECT_EQ(birra.CentroProduzione, "Bar");      // the centre of its port
    EXPECT_EQ(birra.CodMateriale, "10");
    EXPECT_TRUE(birra.InVendita);
    EXPECT_DOUBLE_EQ(t[indexOf("B2")].AliquotaIva, 10);
    EXPECT_DOUBLE_EQ(t[indexOf("B3")].AliquotaIva, 22);
    EXPECT_DOUBLE_EQ(t[indexOf("B4")].AliquotaIva, 22);

    const RecordProdottoRam& bare = t[indexOf("B5")];
    EXPECT_EQ(bare.Cod, 5);
    EXPECT_EQ(bare.NomeReparto, "Bar");
    EXPECT_EQ(bare.Prezzo1, platform::Currency(0));
    EXPECT_DOUBLE_EQ(bare.AliquotaIva, 0);
    EXPECT_FALSE(bare.InVendita);
    EXPECT_TRUE(bare.CodMateriale.isEmpty());

    const RecordProdottoRam& dish = t[indexOf("M1")];
    EXPECT_EQ(dish.CodPiatto, "P9");  // short name matched ignoring case, apostrophe included
    EXPECT_EQ(dish.CentroProduzione, "Cucina");
    EXPECT_EQ(dish.CodPv, 4);
    const RecordProdottoRam& unknown = t[indexOf("M2")];
    EXPECT_EQ(unknown.CodPiatto, "0");
    EXPECT_EQ(unknown.CodPv, 0);
    EXPECT_TRUE(unknown.CentroProduzione.isEmpty());

    ASSERT_EQ(VariantiRam().size(), 4u);
    EXPECT_EQ(VariantiRam()[1].Descrizione, "Con panna");
    EXPECT_EQ(VariantiRam()[2].CodVariante, 2);
    EXPECT_EQ(VariantiRam()[2].Valore, platform::Currency::fromText("0.5"));
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
}

// Each product takes the stock row the file's own join picks: the first row stored whose barcode
// the JET collation finds equal, whatever the case, the accents or the repeats.
TEST(ProductTable, StockRowIsTheFirstTheCollationMatches) {
    RestaurantSite site;
    const QStringList products = {"ab1", "AB1", QStringLiteral("Caff\u00e8"), "e", "xe", QStringLiteral("x\u00e9"),
                                  "", QStringLiteral("\u00c9t\u00e9"), "none", "ZZ"};
    for (int i = 0; i < products.size(); ++i) product(products[i], QStringLiteral("P%1").arg(i), 100 + i, 1);
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto) VALUES (NULL, 'Pnull', 200, 1)");
    const QStringList stocks = {"zz", "Ab1", "ab1", "CAFFE", QStringLiteral("e\u0301"), QStringLiteral("X\u00c9"), "",
                                QStringLiteral("ETE"), QStringLiteral("caff\u00e8"), "ZZ"};
    for (int i = 0; i < stocks.size(); ++i) stock(stocks[i], "S", 0, QString::number(i), 10 + i);
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità) VALUES (NULL, 'S', 0, 99)");

    QHash<int, double> expected;  // by product code, the quantity of the row the join picks (0: none)
    QSqlQuery q = DbBar.query("SELECT p.cod, m.Quantità FROM Prodotti p LEFT JOIN Magazzino m ON m.rowid = "
                              "(SELECT MIN(m2.rowid) FROM Magazzino m2 WHERE m2.BarCode = p.BarCodeField)");
    while (q.next()) expected.insert(q.value(0).toInt(), q.value(1).toDouble());
    ASSERT_EQ(expected.size(), products.size() + 1);
    EXPECT_EQ(expected.value(100), 11);  // ab1: "Ab1" is stored before "ab1"
    EXPECT_EQ(expected.value(109), 10);  // ZZ: "zz", stored first
    EXPECT_EQ(expected.value(108), 0);   // none

    loadAll();
    const ProductTable& t = ProdottiRam();
    ASSERT_EQ(t.ubound(), products.size() + 2);
    for (int i = 1; i < t.ubound(); ++i) EXPECT_EQ(t[i].Quantita, expected.value(t[i].Cod)) << t[i].Cod << " " << t[i].BarCode.toStdString();
}

TEST(ProductTable, DefaultRateByLanguageAndEmptyTable) {
    RestaurantSite site;
    loadAll();
    EXPECT_EQ(ProdottiRam().ubound(), 1);
    QString key = "P1";
    EXPECT_EQ(cercacampoprodotti(key, 1), 0);
    EXPECT_EQ(key, "P1");  // an empty table leaves the key alone

    product("B2", "Acqua", 2, 9);
    stock("B2", "Acqua", 0, "12", 1);
    // The default rate is the site's: an English station of an Italian site keeps 10 %, a site
    // made in English has 16 %.
    station().Lingua = "English";
    loadAll();
    EXPECT_DOUBLE_EQ(ProdottiRam()[1].AliquotaIva, 10);
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", "English");
    rereadSiteRegion();
    loadAll();
    EXPECT_DOUBLE_EQ(ProdottiRam()[1].AliquotaIva, 16);
}

// A bare picture name missing where it stands is found in ImmaginiProdotti of the program folder
// (trimmed first); a path naming drive C: stays as typed, found or not; a name found nowhere and a
// blank one leave the product without a picture.
TEST(ProductTable, PictureFoundInTheProductImagesFolder) {
    RestaurantSite site;
    const QString folder = station().programFolder + "\\ImmaginiProdotti";
    QDir().mkpath(platform::localPath(folder));
    QFile shot(platform::localPath(folder + "\\birra.png"));
    ASSERT_TRUE(shot.open(QIODevice::WriteOnly));
    shot.close();
    const struct {
        const char* icona;
        QString picture;
    } cases[] = {{" birra.png ", folder + "\\birra.png"}, {"c:\\foto\\manca.png", "c:\\foto\\manca.png"}, {"manca.png", ""}, {"   ", ""}};
    int cod = 0;
    for (const auto& c : cases) {
        const QString bc = QString("F%1").arg(++cod);
        product(bc, bc, cod, 2);
        DbBar.exec("UPDATE Prodotti SET Icona = ? WHERE BarCodeField = ?", {QString::fromLatin1(c.icona), bc});
        stock(bc, bc, 0, QString::number(cod), 1);
    }
    loadAll();
    cod = 0;
    for (const auto& c : cases) {
        const int at = indexOf(QString("F%1").arg(++cod));
        ASSERT_NE(at, 0) << c.icona;
        EXPECT_EQ(ProdottiRam()[at].Icona, c.picture) << c.icona;
    }
}

TEST(ProductTable, FailedProductQueryKeepsWhatLoadedAndLogs) {
    RestaurantSite site;
    DbBar.exec("DROP TABLE Magazzino");
    loadAll();
    EXPECT_EQ(ProdottiRam().ubound(), 1);
    EXPECT_TRUE(site.siteErrorLog().contains("CaricaMagazzinoRAM Err.T1"));
}

TEST(ProductLookup, ModesAndIndexes) {
    RestaurantSite site;
    product("ab12", "Zeta", 42, 1);
    product("AB12", "Zeta bis", 43, 1);  // same barcode other case: the first one wins
    product("C3", "  vino ", 0, 1);
    product("D4", "Vino", 44, 1);
    product(QStringLiteral("\u00e99"), QStringLiteral("  cr\u00e8me br\u00fbl\u00e9e "), 45, 1);
    stock("ab12", "Zeta", 0, "007", 1);
    stock("C3", "vino", 0, "x", 1);
    stock("D4", "Vino", 100, "0", 1);
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('LINK', 'P44')");
    loadAll();
    const int zeta = indexOf("ab12"), vino = indexOf("C3"), vino2 = indexOf("D4"), creme = indexOf(QStringLiteral("\u00e99"));

    struct Case {
        QString key;
        int mode;
        int expected;
        QString keyAfter;
    } cases[] = {
        {"AB12", 0, zeta, "AB12"},          // case ignored, lowest index
        {" AB12", 0, 0, " AB12"},           // no trimming
        {"LINK", 0, vino2, "LINK"},         // linked barcode, found by product code
        {"LINK", 1, 0, "LINK"},             // linked barcodes only in mode 0
        {"P42", 1, zeta, "42"},             // upper-case P removed in the caller's key
        {"p42", 1, 0, "p42"},               // lower-case p: no number
        {"0", 1, 0, "0"},
        {"999", 1, 0, "999"},
        {"7", 2, zeta, "7"},                // material 007
        {"VINO", 3, vino, "VINO"},          // trimmed, case ignored
        {QStringLiteral("\u00c99"), 0, creme, QStringLiteral("\u00c99")},  // accented letters by their case
        {QStringLiteral(" CR\u00c8ME BR\u00dbL\u00c9E"), 3, creme, QStringLiteral(" CR\u00c8ME BR\u00dbL\u00c9E")},
        {"CREME BRULEE", 3, 0, "CREME BRULEE"},  // accents are not dropped
        {"   ", 3, 0, "   "},
        {"0", 4, vino2, "0"},               // a warehouse-100 item whose dish was missing
        {"P42", 5, 0, "P42"},
    };
    for (Case& c : cases) {
        QString key = c.key;
        EXPECT_EQ(cercacampoprodotti(key, c.mode), c.expected) << qPrintable(c.key) << " mode " << c.mode;
        EXPECT_EQ(key, c.keyAfter) << qPrintable(c.key);
    }
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
    DbPuntoCassa.close();
    EXPECT_EQ(cercacampoprodotti(QString("  "), 0), 0);  // a blank key asks nothing
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
    EXPECT_EQ(cercacampoprodotti(QString("NOPE"), 0), 0);  // the linked barcodes cannot be read: logged
    EXPECT_TRUE(site.siteErrorLog().contains("cercacampoprodotti Err.T"));

    // The indexes follow the table's own changes.
    RecordProdottoRam moved = ProdottiRam()[zeta];
    moved.BarCode = "NEW";
    ProdottiRam().replace(zeta, moved);
    EXPECT_EQ(cercacampoprodotti(QString("ab12"), 0), indexOf("AB12"));
    EXPECT_EQ(cercacampoprodotti(QString("new"), 0), zeta);
    EXPECT_EQ(ProdottiRam().upsert(moved), zeta);
    const int added = ProdottiRam().append(RecordProdottoRam{.BarCode = "Z9", .Descrizione = "Nuovo"});
    EXPECT_EQ(added, 6);
    EXPECT_EQ(cercacampoprodotti(QString("z9"), 0), 6);
    ProdottiRam().remove(zeta);
    EXPECT_EQ(cercacampoprodotti(QString("z9"), 0), 5);
    EXPECT_EQ(ProdottiRam().ubound(), 6);
}

// The load builds the sale's look-ups on a thread of its own: a change made right after it, before
// any look-up, is what the look-ups find, and an unchanged table is found as a fresh index finds it.
TEST(ProductLookup, AChangeRightAfterTheLoadReachesTheLookUpsBuiltAhead) {
    RestaurantSite site;
    for (int i = 1; i <= 300; ++i) product(QStringLiteral("B%1").arg(i), QStringLiteral("Prodotto %1").arg(i), i, 1);
    loadAll();
    QThread::msleep(100);  // the build ahead most likely done: its indexes must not outlive the change
    const int first = indexOf("B1");
    ASSERT_GT(first, 0);
    RecordProdottoRam moved = ProdottiRam()[first];
    moved.BarCode = "MOVED";
    moved.Descrizione = "Spostato";
    ProdottiRam().replace(first, moved);  // before any look-up: the build may still be running
    EXPECT_EQ(ProdottiRam().findBarcode("B1"), 0);
    EXPECT_EQ(ProdottiRam().findBarcode("MOVED"), first);
    EXPECT_EQ(ProdottiRam().findDescription("SPOSTATO"), first);
    EXPECT_EQ(ProdottiRam().findDescription("PRODOTTO 1"), 0);

    loadAll();  // again, nothing changed after it
    for (int i = 1; i < ProdottiRam().ubound(); ++i) {
        const RecordProdottoRam& r = ProdottiRam()[i];
        EXPECT_EQ(ProdottiRam().findBarcode(r.BarCode), i) << qPrintable(r.BarCode);
        EXPECT_EQ(ProdottiRam().findDescription(r.Descrizione.toUpper()), i) << qPrintable(r.Descrizione);
    }
    const int added = ProdottiRam().append(RecordProdottoRam{.BarCode = "NEW", .Descrizione = "Nuovo"});
    EXPECT_EQ(ProdottiRam().findBarcode("new"), added);
}

TEST(ProductServices, SortByDescriptionAndLookUps) {
    RestaurantSite site;
    loadAll();
    ProductTable& t = ProdottiRam();
    for (const char* d : {"B", "b", "A"}) t.append(RecordProdottoRam{.BarCode = QString("X") + d, .Descrizione = d});
    OrdinaProdRAM();
    EXPECT_EQ(t[1].Descrizione, "A");
    EXPECT_EQ(t[2].Descrizione, "b");
    EXPECT_EQ(t[3].Descrizione, "B");
    EXPECT_EQ(t[0].Descrizione, "A");                         // the last record moved through element 0
    EXPECT_EQ(cercacampoprodotti(QString("XA"), 0), 1);       // the index follows the sort

    t.append(RecordProdottoRam{.IdMagazzino = 3, .BarCode = "03W", .Descrizione = "3-Acqua", .CodReparto = 2});
    t.append(RecordProdottoRam{.IdMagazzino = 3, .BarCode = "03S", .Descrizione = "Semi", .CodReparto = 0, .Fornitore = "Alfa"});
    EXPECT_EQ(CercaNomeProdotto("3-acqua", 3), 4);
    EXPECT_EQ(CercaNomeProdotto("3-acqua", 0), 0);
    EXPECT_EQ(CercaNomeProdotto(" 3-acqua", 3), 0);
    EXPECT_TRUE(QueryRam("  ", 99));
    EXPECT_TRUE(QueryRam("Alfa", 5));
    EXPECT_FALSE(QueryRam("ALFA", 5));
    EXPECT_FALSE(QueryRam("Alfa ", 5));
    QStringList list{"old"};
    CaricaProdotti(list, false, 3);
    EXPECT_EQ(list, QStringList{"old"});
    CaricaProdotti(list, true, 3);
    EXPECT_EQ(list, (QStringList{" ", "Acqua"}));  // department 0 left out
    QString code = "P77";
    EXPECT_EQ(CercaNomeArticolo(code), "No Articolo");
    EXPECT_EQ(code, "77");
}

// Prices read as money to the cent (a half to the even cent) and the average cost to four
// decimals, whether the column held them in single precision or as a double cannot.
TEST(ProductTable, PricesLoadAsMoneyToTheCent) {
    RestaurantSite site;
    using platform::Currency;
    struct Case {
        const char* barcode;
        QVariant stored;
        const char* price;
        const char* cost;
    } cases[] = {
        {"S1", double(2.30f), "2.30", "2.30"},          {"S2", double(4.10f), "4.10", "4.10"},
        {"S3", double(0.70f), "0.70", "0.70"},          {"S4", double(12.90f), "12.90", "12.90"},
        {"S5", double(1234.50f), "1234.50", "1234.50"}, {"S6", 2.675, "2.68", "2.675"},
        {"S7", 0.125, "0.12", "0.125"},                 {"S8", "no number", "0", "0"},
    };
    int cod = 1;
    for (const Case& c : cases) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, Prezzo1, Prezzo2) VALUES (?, ?, ?, 1, ?, ?, ?)",
                   {c.barcode, c.barcode, cod++, c.stored, c.stored, c.stored});
        stock(c.barcode, c.barcode, 0, c.barcode, 1);
    }
    loadAll();
    for (const Case& c : cases) {
        const RecordProdottoRam& r = ProdottiRam()[indexOf(c.barcode)];
        EXPECT_EQ(r.Prezzo1, Currency::fromText(c.price)) << c.barcode;
        EXPECT_EQ(r.Prezzo2, Currency::fromText(c.price)) << c.barcode;
        EXPECT_EQ(r.Costo, Currency::fromText(c.cost)) << c.barcode;
    }
}
