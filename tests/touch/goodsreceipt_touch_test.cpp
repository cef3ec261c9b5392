// The goods receipt by touch on the demo station: the main menu's "Carico" opens it; "Nuovo Carico"
// opens the header, "Conferma" starts the load, a product touched opens the row entry and its
// "Conferma" adds the row; each is laid out for the screen; "Esci" leaves after the question.
#include "core/base/featuretocome.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "fingerkeys.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "trade/goodsreceipt/ordinicarico.h"
#include "trade/goodsreceipt/ordinicarico800.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchGoodsReceipt, FromTheMenuAHeaderAndARowByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout1024()) GTEST_SKIP() << "the 800x600 stations open their own goods receipt window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();
    ModalScript script;
    auto* w = qobject_cast<OrdiniCarico*>(openFromMainMenu(screen, "CmdCaricoOrdini", "OrdiniCarico", "goods-receipt"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(script.pending(), 0);

    // The transfer header, and the frames of a saved document, each laid out for the screen.
    ASSERT_TRUE(screen.tap(skinKey(*w, 9)));  // Nuova requisizione
    ASSERT_TRUE(w->FrMovInterni->isVisible());
    EXPECT_EQ(layoutFaults(w->FrMovInterni, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-transfer");
    ASSERT_TRUE(screen.tap(w->CmdAnnullaMovimentoInt));
    EXPECT_FALSE(w->FrMovInterni->isVisible());
    for (QGroupBox* frame : {w->FrNotaCredito, w->FrModificaMov}) {
        frame->show();
        frame->raise();
        EXPECT_EQ(layoutFaults(frame, screen.screenRect()).join("\n").toStdString(), "") << frame->objectName().toStdString();
        screen.saveScreenshot(QString("goods-receipt-%1").arg(frame->objectName()));
        frame->hide();
    }

    ASSERT_TRUE(screen.tap(skinKey(*w, 3)));  // Nuovo Carico
    ASSERT_TRUE(w->FrBollaFattura->isVisible());
    EXPECT_EQ(layoutFaults(w->FrBollaFattura, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-header");
    if (w->CkScanDocument->isChecked()) ASSERT_TRUE(screen.tap(w->CkScanDocument));
    ASSERT_TRUE(screen.tap(w->TxtNumDocumento));
    screen.type("A-15");
    ASSERT_TRUE(screen.tap(w->CmdConfermaDoc));
    EXPECT_FALSE(w->FrBollaFattura->isVisible());
    EXPECT_EQ(w->CmdCaricaOrdine->property("Tag").toString(), "ON");

    // The supplier orders' tab: the suppliers over their open order rows.
    w->SSTab2->setCurrentIndex(2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->ListOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrListeInserimento[3], screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-supplier-orders");
    w->SSTab2->setCurrentIndex(0);
    QCoreApplication::processEvents();

    // A product touched: the row entry, then its row in the load.
    ASSERT_TRUE(tapFirstProduct(screen, w->cmdGenere, w->LstProdotti));
    ASSERT_TRUE(w->FrSalvaOrdineCarico->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdineCarico, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-row");
    // A touch station has no keyboard: the quantity and the cost by the keypad.
    typeByFinger(screen, w->TxtContenuto, "6", 8);
    typeByFinger(screen, w->TxtPrezzoAcquisto, "0,50", 8);
    ASSERT_TRUE(screen.tap(w->CmdConfOrdine));
    EXPECT_EQ(w->ListOrdineCarico->model().count(), 1);
    EXPECT_EQ(w->ListOrdineCarico->model().item(1).SubItems(5).toStdString(), "6,00");
    EXPECT_EQ(w->ListOrdineCarico->model().item(1).SubItems(9).toStdString(), "0,50");
    EXPECT_FALSE(w->FrSalvaOrdineCarico->isVisible());

    script.expect("FrmNewMsgBox").click("CmdOk");  // leave with the row unsaved
    ASSERT_TRUE(screen.tap(skinKey(*w, 4)));       // Esci
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(formregistry::find("OrdiniCarico"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

// The 800x600 stations' own window: "Nuovo Carico" opens the header, a product touched opens the
// row frame, "Salva Carico" books the row; each frame is laid out for the screen.
TEST(TouchGoodsReceipt, The800x600WindowFromTheMenuToTheSave) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout800()) GTEST_SKIP() << "the 1024x768 stations open OrdiniCarico";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();
    ModalScript script;
    auto* w = qobject_cast<OrdiniCarico800x600*>(openFromMainMenu(screen, "CmdCaricoOrdini", "OrdiniCarico800x600", "goods-receipt-800"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(formregistry::find("OrdiniCarico"), nullptr);

    ASSERT_TRUE(screen.tap(skinKey(*w, 1)));  // Richiami
    ASSERT_TRUE(w->FrTabelle->isVisible());
    EXPECT_EQ(layoutFaults(w->FrTabelle, screen.screenRect()).join("\n").toStdString(), "");
    ASSERT_TRUE(screen.tap(w->CmdChiudiTabelle));

    ASSERT_TRUE(screen.tap(skinKey(*w, 3)));  // Nuovo Carico
    ASSERT_TRUE(w->FrBollaFattura->isVisible());
    EXPECT_EQ(layoutFaults(w->FrBollaFattura, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-800-header");
    ASSERT_TRUE(screen.tap(w->TxtNumDocumento));
    screen.type("A-15");
    ASSERT_TRUE(screen.tap(w->CmdConfermaDoc));
    EXPECT_FALSE(w->FrBollaFattura->isVisible());
    EXPECT_EQ(w->CmdCaricaOrdine->property("Tag").toString(), "OFF");

    ASSERT_GT(w->LstProdotti->model().count(), 0);
    const QRect row = w->LstProdotti->visualRect(w->LstProdotti->QTreeView::model()->index(0, 1));
    screen.tapAt(w->LstProdotti->viewport()->mapToGlobal(row.center()));
    ASSERT_TRUE(w->FrSalvaOrdineCarico->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdineCarico, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("goods-receipt-800-row");
    if (w->TxtColli->isVisible() && w->TxtColli->isEnabled()) {
        ASSERT_TRUE(screen.tap(w->TxtColli));
        screen.type("2");
    }
    typeByFinger(screen, w->TxtContenuto, "3", 8);
    ASSERT_TRUE(screen.tap(w->CmdConfOrdine));
    ASSERT_EQ(w->ListOrdineCarico->model().count(), 1);
    EXPECT_EQ(w->ListOrdineCarico->model().item(1).SubItems(5).toStdString(), "3");
    screen.saveScreenshot("goods-receipt-800-list");

    script.expect("FrmNewMsgBox").click("CmdOk");      // Sei sicuro di voler Registrare il Carico in Magazzino ?
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Prodotti Caricati Correttamente !
    ASSERT_TRUE(screen.tap(skinKey(*w, 3)));            // Salva Carico
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w->ListOrdineCarico->model().count(), 0);
    EXPECT_EQ(w->CmdCaricaOrdine->property("Tag").toString(), "ON");

    ASSERT_TRUE(screen.tap(skinKey(*w, 4)));  // Esci
    EXPECT_EQ(formregistry::find("OrdiniCarico800x600"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

namespace {
// The headings of a list's shown columns that its column is too narrow for, as "heading (width)".
QStringList cutHeadings(const ListView* list) {
    const QHeaderView* header = list->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
        if (header->sectionSize(i) < header->fontMetrics().horizontalAdvance(text) + margin)
            cut << QString("%1 (%2)").arg(text).arg(header->sectionSize(i));
    }
    return cut;
}
}  // namespace

// The 800x600 window on an English station: it covers the whole screen (nothing of the window
// behind at its edges), the load list's headings whole, a cost of four decimals shown as typed.
TEST(TouchGoodsReceipt, The800x600WindowInEnglishWhole) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout800()) GTEST_SKIP() << "the 1024x768 stations open OrdiniCarico";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    ModalScript script;
    auto* w = qobject_cast<OrdiniCarico800x600*>(openFromMainMenu(screen, "CmdCaricoOrdini", "OrdiniCarico800x600", "goods-receipt-800-en"));
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(QRect(w->frameGeometry().topLeft(), w->size()), screen.screenRect());
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    EXPECT_EQ(cutHeadings(w->ListOrdineCarico).join(", ").toStdString(), "");

    ASSERT_TRUE(screen.tap(skinKey(*w, 3)));  // New Load
    ASSERT_TRUE(screen.tap(w->TxtNumDocumento));
    screen.type("A-16");
    ASSERT_TRUE(screen.tap(w->CmdConfermaDoc));
    const QRect row = w->LstProdotti->visualRect(w->LstProdotti->QTreeView::model()->index(0, 1));
    screen.tapAt(w->LstProdotti->viewport()->mapToGlobal(row.center()));
    ASSERT_TRUE(w->FrSalvaOrdineCarico->isVisible());
    EXPECT_EQ(w->LblTipoImballo->text().toStdString(), "Generic") << "the packaging word in the station's language";
    EXPECT_TRUE(w->TxtContenuto->isEnabled());
    ASSERT_TRUE(screen.tap(w->TxtContenuto));
    screen.type("3");
    w->TxtPrezzoAcquisto->setText("4.1234");
    ASSERT_TRUE(screen.tap(w->CmdConfOrdine));
    ASSERT_EQ(w->ListOrdineCarico->model().count(), 1);
    EXPECT_EQ(w->ListOrdineCarico->model().item(1).SubItems(9), "4.1234");
    EXPECT_EQ(cutHeadings(w->ListOrdineCarico).join(", ").toStdString(), "");
    screen.saveScreenshot("goods-receipt-800-en-list");
}

// The 1024x768 window on an English station names the packaging of a row with no packaging type of
// its own in the station's words, as the 800x600 one does.
TEST(TouchGoodsReceipt, The1024x768PackagingWordInEnglish) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout1024()) GTEST_SKIP() << "the 800x600 stations open their own goods receipt window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ModalScript script;
    auto* w = qobject_cast<OrdiniCarico*>(openFromMainMenu(station.screen, "CmdCaricoOrdini", "OrdiniCarico", "goods-receipt-en"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LblTipoImballo->text().toStdString(), "Generic");
}
