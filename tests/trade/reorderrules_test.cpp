// The reorder rules window and the suggested-order report.
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "printing/bandedreport.h"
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

TEST(SuggestedOrderReport, ShippedViewGivesHeadersAndZero) {
    RulesSite site;
    const ReportDefinition r = rptOrdineMagazzino();
    EXPECT_TRUE(r.source().rows.empty());
    ASSERT_EQ(r.reportFooter.controls.size(), 2u);
    EXPECT_EQ(r.reportFooter.controls[1].text, "0,00");
    QString shown;
    setReportPreview([&](const ReportDefinition& d, const QString&) { shown = d.caption; });
    showReport(r);
    setReportPreview({});
    EXPECT_EQ(shown, "Materiale da Ordinare");
}

}  // namespace
