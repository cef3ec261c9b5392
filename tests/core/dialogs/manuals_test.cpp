/*
 * Checks which PDF is opened for a window, chosen by its object name and the station's language,
 * and tells a manual that is absent, passed over in silence, from a window with no row, which
 * raises a box.
 */
#include "core/dialogs/manuals.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(Manuals, OpensTheManualOfTheWindowInTheLanguage) {
    UiFixture site;
    site.writeFile("Manuale/ENG/ORDER_MANAGEMENT.pdf", "%PDF-1.4");
    site.writeFile("Manuale/ITA/GESTIONE_COMANDA.pdf", "%PDF-1.4");
    QStringList opened;
    // Records the path instead of opening a viewer; the extra 1 drops the slash after the program
    // folder, leaving "Manuale/...".
    setDocumentOpener([&](const QString& f) { opened << f.mid(site.programFolder().size() + 1); });
    QWidget order;
    order.setObjectName("FRMPORTATECOMANDA");
    QWidget invoice;
    invoice.setObjectName("frmemissionefattura");
    QWidget stock;
    stock.setObjectName("Magazzino");
    ModalScript script;
    ApriManualeForm(&order, 0);
    ApriManualeForm(&stock, 0);    // Italian manual not shipped: nothing opens, nothing is said
    station().Lingua = "English";
    ApriManualeForm(&order, 1);
    ApriManualeForm(&invoice, 0);  // no English manual: nothing opens, nothing is said
    EXPECT_EQ(opened, (QStringList{"Manuale/ITA/GESTIONE_COMANDA.pdf", "Manuale/ENG/ORDER_MANAGEMENT.pdf"}));
    EXPECT_TRUE(script.shown().isEmpty());
    // The opener captures opened and site by reference, so it must be cleared before they go out
    // of scope.
    setDocumentOpener({});
}

TEST(Manuals, WindowWithoutARowSaysSo) {
    UiFixture site;
    QWidget w;
    w.setObjectName("FrmPortateComanda800x600");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    ApriManualeForm(&w, 0);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Non trovato file help");
    bool known = true;
    // An empty name with known true is a window listed without a manual.
    EXPECT_EQ(manualFor("SetUpPuntoCassa", false, &known), "");
    EXPECT_TRUE(known);
}
