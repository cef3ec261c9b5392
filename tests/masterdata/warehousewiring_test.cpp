#include "restaurantsite.h"
#include "uifixture.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "printing/printsurface.h"
#include "warehouse/serialregister.h"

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

// The serial list prints as a document page: 23 rows a page, the 24th on the next page after the
// heading drawn again; title and selection line head each page.
TEST(WarehouseWiring, TheSerialListPrintsTwentyThreeRowsAPage) {
    UiFixture site(RestaurantSite::options());
    for (int i = 1; i <= 24; ++i)
        DbPuntoCassa.exec("INSERT INTO TabMatricole (IdMatricola, Matricola, NomeModello, Cliente, Stato) VALUES (?, ?, 'Abaco', '', 'Carico')",
                          {i, QString("SN%1").arg(i, 2, 10, QChar('0'))});
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* rec = surface.get();
    setPrinter(std::move(surface));
    FrmMatricole& w = form<FrmMatricole>();
    w.Activate();
    ASSERT_EQ(w.ListaMatricole->model().count(), 24);
    w.CmdStampa_Click();
    int pages = 0;
    for (const SurfaceOp& op : rec->ops) pages += op.kind == SurfaceOp::NewPage;
    EXPECT_EQ(pages, 1);
    const QStringList texts = rec->texts();
    EXPECT_EQ(texts.filter("LISTA MATRICOLE DEI PRODOTTI").size(), 2);
    const qsizetype newPage = [&] {
        qsizetype at = 0, seen = 0;
        for (const SurfaceOp& op : rec->ops) {
            if (op.kind == SurfaceOp::NewPage) return seen;
            seen += op.kind == SurfaceOp::Text;
            ++at;
        }
        return seen;
    }();
    EXPECT_TRUE(texts.mid(0, newPage).contains("SN23"));
    EXPECT_FALSE(texts.mid(0, newPage).contains("SN24"));
    EXPECT_TRUE(texts.mid(newPage).contains("SN24"));
    w.Unload();
    resetPrinter();
}
