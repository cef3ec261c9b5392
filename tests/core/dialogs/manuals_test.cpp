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
    setDocumentOpener([&](const QString& f) { opened << f.mid(site.programFolder().size() + 1); });
    QWidget order;
    order.setObjectName("FRMPORTATECOMANDA");
    QWidget invoice;
    invoice.setObjectName("frmemissionefattura");
    QWidget stock;
    stock.setObjectName("Magazzino");
    ModalScript script;
    ApriManualeForm(&order, 0);
    script.expect("FrmNewMsgBox").click("CmdOk");
    ApriManualeForm(&stock, 0);    // Italian manual not shipped: said so
    station().Lingua = "English";
    ApriManualeForm(&order, 1);
    script.expect("FrmNewMsgBox").click("CmdOk");
    ApriManualeForm(&invoice, 0);  // no English manual: said so
    EXPECT_EQ(opened, (QStringList{"Manuale/ITA/GESTIONE_COMANDA.pdf", "Manuale/ENG/ORDER_MANAGEMENT.pdf"}));
    ASSERT_EQ(script.shown().size(), 2);
    for (const ShownDialog& d : script.shown()) EXPECT_EQ(d.texts["LblTitolo"], "Non trovato file help");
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
    EXPECT_EQ(manualFor("SetUpPuntoCassa", false, &known), "");
    EXPECT_TRUE(known);
}
