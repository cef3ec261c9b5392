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
#include "onlycustomer.h"
#include "statementplans.h"
#include "tests/documents/savedorderrow.h"
#include "uifixture.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <gtest/gtest.h>

using platform::Currency;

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

// A supplier clicked: the delivery-note tab, the supplier as its party, and every row of the
// supplier's orders still on order or reversed, in the table's order, each at the amount its row
// holds; rows already in the document are replaced only when the question is confirmed.
TEST(SupplierOrdersImport, ASupplierBecomesTheDeliveryNotesPartyAndItsOpenRowsItsRows) {
    ImportSite site;
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 9;
    c.Ragione_Sociale = "Rossi Srl";
    onlyCustomer(c);
    const QString onOrder = parolaChiave("In Ordine"), reversed = parolaChiave("Stornato");
    const auto orderRow = [](qint32 order, const QString& state, double qty, double price, const QVariant& customer, const QVariant& unit) {
        DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, CodFornitore, Stato, BarCode, Qta, Prezzo, Costo, um, CodCliente, Note) "
                          "VALUES (?, 3, ?, 'B2', ?, ?, 0.5, ?, ?, 'urgente')",
                          {order, state, qty, price, unit, customer});
    };
    orderRow(12, onOrder, 2, 3, 9, "Pz");
    orderRow(15, reversed, 3, 6, QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::QString)));
    orderRow(15, parolaChiave("Evaso"), 7, 9, 9, "Pz");  // neither state: left out
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    ListModel& suppliers = w.ListaOrdiniFornitori->model();
    ASSERT_EQ(suppliers.count(), 1);
    EXPECT_EQ(suppliers.item(1).SubItems(3), "-12-15-");
    EXPECT_EQ(suppliers.item(1).SubItems(4), "");

    const auto rowsShown = [&w] {
        QStringList out;
        for (const commercial::DocumentRow& r : w.document().rows)
            out << QString("%1 %2 %3 %4 [%5] [%6]").arg(r.description).arg(r.quantity).arg(r.grossAmount.toText(2), r.unit, r.customer, r.notes);
        return out;
    };
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    suppliers.select(1);
    {
        ModalScript script;  // an empty document: nothing asked
        w.ListaOrdiniFornitori_Click();
        EXPECT_EQ(script.shown().size(), 0u);
    }
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w.OptCliFor.at(0)->isChecked());
    EXPECT_FALSE(w.OptCliFor.at(1)->isChecked());
    EXPECT_EQ(w.CmbFornitoriBolla->currentText(), "Cantina Sociale");
    const QStringList imported{"Acqua 2 3.00 Pz [Rossi Srl] [urgente]", "Acqua 3 6.00  [] [urgente]"};
    EXPECT_EQ(rowsShown(), imported);
    EXPECT_EQ(w.LblTotaleFattura->text(), "9,00");

    // Cancel keeps everything; confirming imports the same rows again, not added to the old ones.
    w.loadRows({w.document().rows[0]});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.ListaOrdiniFornitori_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].texts.values().contains("E' in corso già una lista. Vuoi sovrascrivere?"))
            << script.shown()[0].texts.values().join("|").toStdString();
    }
    EXPECT_EQ(rowsShown(), QStringList({imported[0]}));
    EXPECT_EQ(w.LblTotaleFattura->text(), "3,00");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ListaOrdiniFornitori_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(rowsShown(), imported);
    EXPECT_EQ(w.LblTotaleFattura->text(), "9,00");
    // From the invoice tab with rows: the one question, then the delivery-note tab.
    const commercial::DocumentRow kept = w.document().rows[1];
    {
        ModalScript script;  // leaving a delivery note with rows asks first
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.SSTab1->setCurrentIndex(0);
    }
    ASSERT_EQ(w.SSTab1->currentIndex(), 0);
    w.loadRows({kept});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ListaOrdiniFornitori_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().size(), 1u);
    }
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(rowsShown(), imported);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM OrdiniInviati WHERE Stato = ?", {onOrder}).toInt(), 1) << "the orders are only read";
}

// The order window stores each row's amount: the delivery note takes it for the row's quantity,
// not that amount times the quantity again.
TEST(SupplierOrdersImport, ARowKeepsTheAmountTheOrderWindowSavedItWith) {
    ImportSite site;
    std::vector<supplierorders::OrderRow> rows{threeOfB2AtTwoPlusVat(parolaChiave("In Ordine"))};
    supplierorders::OrderHeader h;
    h.customerCode = 1;
    h.supplierCode = 3;
    supplierorders::saveOrder(h, rows);
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    ListModel& suppliers = w.ListaOrdiniFornitori->model();
    ASSERT_EQ(suppliers.count(), 1);
    suppliers.select(1);
    w.ListaOrdiniFornitori_Click();
    ASSERT_EQ(w.document().rows.size(), 1u);
    EXPECT_EQ(w.document().rows[0].quantity, 3);
    EXPECT_EQ(w.document().rows[0].grossAmount, Currency::fromText("6.6"));
    EXPECT_EQ(w.document().rows[0].grossUnit, Currency::fromText("2.2"));
    EXPECT_EQ(w.LblTotaleFattura->text(), "6,60");
}
