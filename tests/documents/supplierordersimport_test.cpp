// The documents window's supplier orders: the suppliers with open order rows and a supplier's rows
// taken into a document, read by the supplier's code through its index, whatever form the code was
// written in (the order store's number, or text padded or not, which the column turns into it).
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/frmbollamag.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "statementplans.h"
#include "uifixture.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <gtest/gtest.h>

namespace {

struct ImportSite : UiFixture {
    ImportSite() : UiFixture({.withDatabases = true, .openDatabases = true}) {
        parolechiavetradotte();
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo, Prezzo1) VALUES ('B2', 'Acqua', 12, 1, 1, 10, 2)");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES ('B2', 'Acqua', 0, 50, 1, 'Pz')");
        CaricaMagazzinoRAM();
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (3, 'Cantina Sociale'), (4, 'Zeta')");
        CaricaFornitoriRAM();
    }
    ~ImportSite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    // An order of one row of B2 for the supplier, saved by the order store.
    static qint32 saved(qint32 supplier, double quantity) {
        std::vector<supplierorders::OrderRow> rows(1);
        rows[0].barcode = "B2";
        rows[0].quantity = quantity;
        rows[0].state = parolaChiave("In Ordine");
        supplierorders::OrderHeader h;
        h.customerCode = 1;
        h.supplierCode = supplier;
        return supplierorders::saveOrder(h, rows).number;
    }
};

}  // namespace

TEST(SupplierOrdersImport, EveryStoredFormOfTheCodeThroughTheIndex) {
    ImportSite site;
    for (int i = 0; i < 10; ++i) site.saved(4, 1);
    const qint32 first = site.saved(3, 2);
    // Rows of older writers: the code written as text, padded or not.
    for (const QString& code : {QString("3"), QString(" 3"), QString("3 ")})
        DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, BarCode, Qta, NumColli, um) SELECT numordine, ?, Stato, "
                          "BarCode, 3, NumColli, um FROM OrdiniInviati WHERE ID = (SELECT MIN(ID) FROM OrdiniInviati WHERE numordine = ?)",
                          {code, first});
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();

    StatementPlans plans;
    w.CaricaOrdiniFornitori();
    ListModel& suppliers = w.ListaOrdiniFornitori->model();
    ASSERT_EQ(suppliers.count(), 2);
    EXPECT_EQ(suppliers.item(1).Text, "3");
    EXPECT_EQ(suppliers.item(1).SubItems(1), "Cantina Sociale");
    suppliers.select(1);
    w.ListaOrdiniFornitori_Click();
    double quantity = 0;
    for (const auto& r : w.document().rows) quantity += r.quantity;
    EXPECT_EQ(quantity, 2 + 3 * 3) << "the saved row and the three of the older forms";

    EXPECT_FALSE(plans.naming("OrdiniInviati").empty());
    EXPECT_EQ(plans.scanning("OrdiniInviati").join("\n").toStdString(), "");
}
