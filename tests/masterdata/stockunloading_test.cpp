#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "masterdata/stockunloading.h"
#include "platform/unitofwork.h"
#include "restaurantsite.h"
#include "warehouse/billofmaterials.h"

#include <gtest/gtest.h>

namespace {

void item(const QString& barcode, const QString& desc, double qty, const QString& codMateriale, int cod) {
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, 1, 1, 1)",
               {barcode, desc, cod});
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo) VALUES (?, ?, 0, ?, ?, 1)",
               {barcode, desc, codMateriale, qty});
}

double stockOf(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
const RecordProdottoRam& mem(const QString& barcode) { return ProdottiRam()[cercacampoprodotti(barcode, 0)]; }

QStringList movements() {
    QStringList out;
    QSqlQuery q = DbBar.query("SELECT IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita, GiacFinali, TipoMov FROM MagazzinoMovimenti ORDER BY ID");
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 7; ++i) f << (q.value(i).isNull() ? QString("null") : q.value(i).toString());
        out << f.join(' ');
    }
    return out;
}

// A bill list: rows of the kind's layout (dish, quantity shown), each holding its line; a quantity
// that is no number (a course call) is a line with none.
ListModel bill(const QList<QPair<QString, QString>>& lines, bool hotel) {
    ListModel l;
    for (const auto& [dish, qty] : lines) {
        ListItem& r = l.add(hotel ? QString("x") : dish);
        r.setSubItems(hotel ? 3 : 1, qty);
        if (hotel) r.setSubItems(2, dish);
        bool number = false;
        const double q = QString(qty).replace(',', '.').toDouble(&number);
        setLineFigures(r, number ? std::optional(q) : std::nullopt, std::nullopt, std::nullopt);
    }
    return l;
}

struct Kitchen : RestaurantSite {
    Kitchen() {
        clock().set(QDateTime(QDate(2026, 3, 4), QTime(20, 15)));
        item("P1", "Pizza Margherita", 10, "101", 1);
        item("C1", "Mozzarella", 5, "201", 2);
        item("C2", "Pomodoro", 20, "202", 3);
        item("V1", "Vino Rosso", 1, "301", 4);
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano) VALUES "
                     "('1', 'Margh', 'Pizza Margherita'), ('2', 'Vino Rosso', 'Vino della casa'), ('3', 'Ghost', 'Nessuno')");
        DbStoricoCassa.exec("INSERT INTO DistintaPadre (IdDistintaPadre, CodBarrePadre, IdAzioneMagPadre) VALUES (7, 'P1', 0)");
        DbStoricoCassa.exec("INSERT INTO DistintaFiglio (IdDistintaPadre, CodBarreFiglio, Quantità) VALUES (7, 'C1', 0.25), (7, 'C2', 2)");
        CaricaMagazzinoRAM();
    }
};

}  // namespace

TEST(StockUnloading, BillUnloadsDishesThroughTheirBillOfMaterials) {
    const struct {
        const char* name;
        int action;
        const char* kind;
        QList<QPair<QString, QString>> lines;
        double p1, c1, c2, v1;
        int movements;
    } cases[] = {
        {"parent and components", 0, "Preconto", {{"Margh", "3"}}, 7, 4.25, 14, 1, 3},
        {"components only", 1, "Preconto", {{"Margh", "3"}}, 10, 4.25, 14, 1, 3 - 1},
        {"hotel layout", 0, "Hotel", {{"Margh", "3"}}, 7, 4.25, 14, 1, 3},
        {"hotel in other case reads the first column", 0, "hotel", {{"Margh", "3"}}, 10, 5, 20, 1, 0},
        {"no number, unknown dish, no product", 0, "Conto", {{"Margh", "Segue"}, {"Pasta", "2"}, {"Ghost", "1"}}, 10, 5, 20, 1, 0},
        {"short name, then no bill of materials; stock below zero", 0, "Ricevuta", {{"Vino Rosso", "3"}}, 10, 5, 20, -2, 1},
        {"decimal comma, one line per serving", 0, "Fattura", {{"Vino Rosso", "0,5"}, {"Vino Rosso", "0,5"}}, 10, 5, 20, 0, 2},
        {"quantity 0 writes movements of 0", 0, "Preconto", {{"Margh", "0"}}, 10, 5, 20, 1, 3},
    };
    for (const auto& c : cases) {
        Kitchen site;
        DbStoricoCassa.exec("UPDATE DistintaPadre SET IdAzioneMagPadre = ?", {c.action});
        DecurtazioneMagazzinoDaZorid(bill(c.lines, QString(c.kind).compare("hotel", Qt::CaseInsensitive) == 0), c.kind);
        EXPECT_DOUBLE_EQ(stockOf("P1"), c.p1) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("C1"), c.c1) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("C2"), c.c2) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("V1"), c.v1) << c.name;
        EXPECT_EQ(movements().size(), c.movements) << c.name;
        for (const char* b : {"P1", "C1", "C2", "V1"}) {  // memory follows the rows
            EXPECT_DOUBLE_EQ(mem(b).Quantita, stockOf(b)) << c.name << b;
            EXPECT_DOUBLE_EQ(mem(b).QuantitaConOrdini, stockOf(b)) << c.name << b;
        }
    }
}

// A restaurant bill's line carries its dish's code (sub-item 5): the dish is found by it whatever
// the line's text holds beside the name (a variant), in both bill layouts' unloads.
TEST(StockUnloading, ALineWithAVariantUnloadsItsDishByItsCode) {
    for (const bool inUnit : {false, true}) {
        Kitchen site;
        ListModel l;
        for (const char* text : {"Margh + Formaggio", "Pizza Margherita +EXTRA BA"}) {
            ListItem& r = l.add(text);
            r.setSubItems(1, "1");
            r.setSubItems(5, "1");
            setLineFigures(r, 1, std::nullopt, std::nullopt);
        }
        if (inUnit) {
            platform::UnitOfWork uow(DbBar, {{&dbZorid, "zor"}});
            DecurtazioneMagazzinoDaZorid(uow, "main", "zor", l, "Ricevuta");
            uow.commit();
        } else {
            DecurtazioneMagazzinoDaZorid(l, "Ricevuta");
        }
        EXPECT_DOUBLE_EQ(stockOf("P1"), 8) << inUnit;
        EXPECT_DOUBLE_EQ(stockOf("C1"), 4.5) << inUnit;
    }
}

// The quantity is the line's: a row's shown text is never read back, and a row that holds no line
// unloads nothing and is logged.
TEST(StockUnloading, TheQuantityIsTheLinesNotTheRowsText) {
    Kitchen site;
    ListModel l = bill({{"Margh", "3"}}, false);
    l.item(1).setSubItems(1, "9");  // the text says otherwise: the line holds 3
    ListItem& bare = l.add("Vino Rosso");
    bare.setSubItems(1, "1");
    DecurtazioneMagazzinoDaZorid(l, "Ricevuta");
    EXPECT_DOUBLE_EQ(stockOf("P1"), 7);
    EXPECT_DOUBLE_EQ(stockOf("V1"), 1);
    EXPECT_TRUE(site.siteErrorLog().contains("Bill row without its line: Vino Rosso"));
}

TEST(StockUnloading, MovementRowsOfBillAndSale) {
    Kitchen site;
    DecurtazioneMagazzinoDaZorid(bill({{"Margh", "3"}}, false), "Preconto");
    EXPECT_EQ(movements(), QStringList({"5 101 2026-03-04 00:00:00 0 3 7 U", "5 201 2026-03-04 00:00:00 0 0.75 4.25 U",
                                        "5 202 2026-03-04 00:00:00 0 6 14 U"}));
    DbBar.exec("DELETE FROM MagazzinoMovimenti");

    // A sale leaves the other column unwritten; goods coming back enter by their size.
    EXPECT_EQ(DecurtazioneGiacenzeMagazzino("V1", 2), 0);
    EXPECT_EQ(DecurtazioneGiacenzeMagazzino("V1", -3), 0);
    EXPECT_EQ(movements(), QStringList({"5 301 2026-03-04 00:00:00 null 2 -1 U", "5 301 2026-03-04 00:00:00 3 null 2 U"}));
    EXPECT_DOUBLE_EQ(mem("V1").Quantita, 2);
    EXPECT_DOUBLE_EQ(mem("V1").QuantitaConOrdini, 2);
}

TEST(StockUnloading, NothingWithoutStockRowOrProduct) {
    Kitchen site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Quantità) VALUES ('ONLYROW', '9', 4)");
    EXPECT_EQ(DecurtazioneGiacenzeMagazzino("ONLYROW", 1), 0);  // unknown in memory: nothing
    EXPECT_DOUBLE_EQ(stockOf("ONLYROW"), 4);
    DbBar.exec("DELETE FROM Magazzino WHERE BarCode = 'V1'");
    DecurtaZorid("V1", 1);
    DecurtazioneGiacenzeMagazzino("V1", 1);
    EXPECT_TRUE(movements().isEmpty());
    EXPECT_DOUBLE_EQ(mem("V1").Quantita, 1);
}

TEST(StockUnloading, FailedMovementKeepsTheStockAndMemory) {
    Kitchen site;
    DbBar.exec("CREATE TRIGGER fail BEFORE INSERT ON MagazzinoMovimenti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    DecurtaZorid("V1", 1);
    DecurtazioneGiacenzeMagazzino("V1", 1);
    EXPECT_DOUBLE_EQ(stockOf("V1"), 1);
    EXPECT_DOUBLE_EQ(mem("V1").Quantita, 1);
    EXPECT_TRUE(site.siteErrorLog().contains("DecurtaZorid"));
    EXPECT_TRUE(site.siteErrorLog().contains("DecurtazioneGiacenzeMagazzino"));
}

// Inside a close's unit: the rows and memory follow the unit, and a unit that does not commit
// leaves both as they were.
TEST(StockUnloading, BillUnloadedInsideTheCallersUnit) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit);
        Kitchen site;
        {
            platform::UnitOfWork uow(dbContabilita, {{&DbBar, "bar"}, {&dbZorid, "zor"}});
            DecurtazioneMagazzinoDaZorid(uow, "bar", "zor", bill({{"Margh", "2"}}, false), "Ricevuta");
            EXPECT_DOUBLE_EQ(mem("P1").Quantita, 10);  // not before the commit
            if (commit) uow.commit();
        }
        EXPECT_DOUBLE_EQ(stockOf("P1"), commit ? 8 : 10);
        EXPECT_DOUBLE_EQ(stockOf("C2"), commit ? 16 : 20);
        EXPECT_EQ(movements().size(), commit ? 3 : 0);
        for (const char* b : {"P1", "C1", "C2"}) EXPECT_DOUBLE_EQ(mem(b).Quantita, stockOf(b)) << b;
    }
}

// At a close the order history lowers the dish's own stock item (material code: the dish code):
// the unloading does not take the dish's product out a second time, and still unloads the
// components of that product's bill of materials.
TEST(StockUnloading, AtACloseADishWithItsOwnItemStillUnloadsItsComponents) {
    const struct {
        const char* name;
        const char* productMaterial;  // material code of the dish's product P1
        double p1;
    } cases[] = {
        {"own item apart from the product", "101", 10},
        {"the product is the own item", "1", 10},
    };
    for (const auto& c : cases) {
        Kitchen site;
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità) VALUES ('D1', 'Margh', 100, '1', 6)");
        DbBar.exec("UPDATE Magazzino SET CodMateriale = ? WHERE BarCode = 'P1'", {c.productMaterial});
        CaricaMagazzinoRAM();
        // the dish's bill of materials as the bill-of-materials window stores it
        DbStoricoCassa.exec("DELETE FROM DistintaPadre");
        DbStoricoCassa.exec("DELETE FROM DistintaFiglio");
        BomBill bom;
        bom.Nome = "Pizza Margherita";
        for (const auto& [barcode, qty] : {std::pair{"C1", 0.25}, std::pair{"C2", 2.0}}) {
            BomLine l;
            l.BarCode = barcode;
            l.Quantita = qty;
            storeBillLine(l, 0);
            bom.lines.push_back(l);
        }
        ASSERT_EQ(saveBill(bom, 0, "Pizza Margherita"), BomSaveResult::Saved) << c.name;
        ListModel l = bill({{"Margh", "2"}}, false);
        l.item(1).setSubItems(5, "1");
        {
            platform::UnitOfWork uow(dbContabilita, {{&DbBar, "bar"}, {&dbZorid, "zor"}});
            DecurtazioneMagazzinoDaZorid(uow, "bar", "zor", l, "Ricevuta");
            uow.commit();
        }
        EXPECT_DOUBLE_EQ(stockOf("P1"), c.p1) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("C1"), 4.5) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("C2"), 16) << c.name;
        EXPECT_DOUBLE_EQ(stockOf("D1"), 6) << c.name;
    }
}
