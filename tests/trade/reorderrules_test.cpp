// The reorder rules window and the suggested-order report.
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "printing/bandedreport.h"
#include "trade/supplierorders/gestioneordini.h"
#include "trade/supplierorders/regoleriordino.h"
#include "trade/supplierorders/suggestedorderreport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include "core/forms/listview.h"
#include <gtest/gtest.h>

namespace {

struct RulesSite : UiFixture {
    RulesSite() : UiFixture(RestaurantSite::options()) {
        DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione, GgConsegna, GgCopertura) VALUES (1, 'Acme', 3, NULL), (2, 'Beta', 1, 2)");
    }
    static QString days(const char* name) {
        return DbPuntoCassa.scalar("SELECT COALESCE(GgConsegna, 'null') || '/' || COALESCE(GgCopertura, 'null') FROM Fornitori WHERE Descrizione = ?",
                                   {QString(name)})
            .toString();
    }
};

TEST(ReorderRules, ShownPickedAndWritten) {
    RulesSite site;
    auto& w = form<RegoleRiordino>();
    EXPECT_EQ(w.caption().toStdString(), "Regole di Riordino");
    EXPECT_EQ(w.TxtFornitore->count(), 3);
    // The per-product panel as laid out: the rules list (never filled), the print model with the
    // normal print chosen, and the three boxes kept hidden.
    QStringList headers;
    for (int c = 1; c <= w.ListaRegole->model().columnCount(); ++c) headers << w.ListaRegole->model().column(c).Text;
    EXPECT_EQ(headers, QStringList({"Prezzo", "descrizione", "bar code", "Qtà", "Modello"}));
    EXPECT_EQ(w.ListaRegole->model().count(), 0);
    EXPECT_EQ(w.OptModstampa[0]->text(), "Stampa normale");
    EXPECT_EQ(w.OptModstampa[1]->text(), "Mod. U88-Fax");
    EXPECT_TRUE(w.OptModstampa[0]->isChecked());
    for (QLineEdit* hidden : {w.TxtGgRiordino, w.TxtQtaStecca, w.TxtBarCodeStecca}) EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    w.TxtFornitore->setCurrentText("Acme");
    w.TxtFornitore_Click();
    EXPECT_EQ(w.TxtGgConsegna->text(), "3");
    EXPECT_EQ(w.TxtGgCopertura->text(), "");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // Fornitore non selezionato
        w.TxtFornitore->setCurrentIndex(0);
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.TxtQtaMin->text(), "0");
    w.TxtFornitore->setCurrentText("Beta");
    w.TxtFornitore_Click();
    w.TxtGgConsegna->setText("abc");  // refused: the stored value stays
    w.TxtGgCopertura->setText("10");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Regole Confermate!
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(RulesSite::days("Beta"), "1/10");
    EXPECT_EQ(RulesSite::days("Acme"), "3/null");
    EXPECT_FALSE(isFormLoaded("RegoleRiordino"));
}

// An emptied day box is text the whole-number field refuses, as "abc" is: the stored days stay, the
// other box is written, and the rules are still confirmed.
TEST(ReorderRules, AnEmptiedDayBoxKeepsTheStoredDays) {
    RulesSite site;
    auto& w = form<RegoleRiordino>();
    w.TxtFornitore->setCurrentText("Beta");
    w.TxtFornitore_Click();
    ASSERT_EQ(w.TxtGgCopertura->text(), "2");
    w.TxtGgCopertura->clear();
    w.TxtGgConsegna->setText("4");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Regole Confermate!
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(RulesSite::days("Beta"), "4/2");
}

// The report lists the stock items below their minimum stock, by supplier, each with the quantity
// that brings it back to its minimum; the estimated value is each suggestion at its item's cost.
TEST(SuggestedOrderReport, ItemsBelowTheirMinimumBySupplier) {
    RulesSite site;
    {
        const ReportDefinition none = rptOrdineMagazzino();
        EXPECT_TRUE(none.source().rows.empty());
        ASSERT_EQ(none.reportFooter.controls.size(), 2u);
        EXPECT_EQ(none.reportFooter.controls[1].text, "0,00");
    }
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, Quantità, Minimo, Fornitore, UnitaMisura, Costo, Eliminato) VALUES "
               "('B1', 'Birra', 2, 5, 'Beta', 'Pz', 1.5, 0), ('A1', 'Acqua', 1, 3, 'Acme', 'Lt', 4, 0), "
               "('V1', 'Vino', 9, 5, 'Acme', 'Pz', 7, 0), ('S1', 'Sale', 0, 0, 'Acme', 'Kg', 1, 0), "
               "('X1', 'Vecchio', 0, 4, 'Acme', 'Pz', 1, 1)");
    const ReportDefinition r = rptOrdineMagazzino();
    const ReportRows rows = r.source();
    ASSERT_EQ(rows.rows.size(), 2u);
    QStringList listed;
    for (const QVariantList& row : rows.rows) {
        QStringList cells;
        for (const char* f : {"Fornitore", "CodProdotto", "QuantitàSuggerita", "Quantità"})
            cells << row.value(rows.column(QString::fromUtf8(f))).toString();
        listed << cells.join(':');
    }
    EXPECT_EQ(listed, QStringList({"Acme:A1:2:1", "Beta:B1:3:2"}));
    EXPECT_EQ(r.reportFooter.controls[1].text, "12,50");
    // Reached from the order window's tables list: "Materiale da Ordinare" shows the same rows.
    ModalScript opening;
    opening.expect("FrmNewMsgBox").optional().click("CmdRiprova");  // Cliente non identificato!
    auto& w = form<GestioneOrdini>();
    w.CmdTabelle_Click();
    int entry = 0;
    for (int i = 1; i <= w.ListaTabelle->model().count(); ++i)
        if (w.ListaTabelle->model().item(i).SubItems(1) == "OrdineMagazzino") entry = i;
    ASSERT_GT(entry, 0);
    size_t shownRows = 0;
    QString shownValue;
    setReportPreview([&](const ReportDefinition& d, const QString&) {
        shownRows = d.source().rows.size();
        shownValue = d.reportFooter.controls.at(1).text;
    });
    w.ListaTabelle->model().select(entry);
    w.ListaTabelle_Click();
    setReportPreview({});
    EXPECT_EQ(shownRows, 2u);
    EXPECT_EQ(shownValue, "12,50");
    w.Unload();
    QString shown;
    setReportPreview([&](const ReportDefinition& d, const QString&) { shown = d.caption; });
    showReport(r);
    setReportPreview({});
    EXPECT_EQ(shown, "Materiale da Ordinare");
}

}  // namespace
