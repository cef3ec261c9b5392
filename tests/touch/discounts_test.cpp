// The discount editor and the card printing window on the demo station's touch screen: every
// tab laid out, and an offer entered and saved by touch.
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "cashdesk/discounts/cardprinting.h"
#include "cashdesk/discounts/discounteditor.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

void expectFits(Form& w, QTabWidget* tabs, TouchScreen& screen, const QString& shot) {
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList()) << shot.toStdString() << " tab " << t;
        EXPECT_FALSE(screen.saveScreenshot(shot + "-" + QString::number(t)).isEmpty());
    }
}

}  // namespace

TEST(TouchDiscounts, EveryTabFitsTheScreen) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    FrmStampaTessere& cards = form<FrmStampaTessere>();
    cards.Show();
    expectFits(cards, cards.SSTab1, station.screen, "FrmStampaTessere");
    cards.Hide();
    if (!station.screen.isLayout1024()) return;  // the discount editor is laid out for 1024x768
    FrmSconti& w = form<FrmSconti>();
    w.Show();
    w.FrDettagliCarta->show();
    expectFits(w, w.SSTabClienti, station.screen, "FrmSconti");
    w.Hide();
}

TEST(TouchDiscounts, NewOfferSavedByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!station.screen.isLayout1024()) GTEST_SKIP() << "the discount editor is laid out for 1024x768";
    FrmSconti& w = form<FrmSconti>();
    w.Show();
    TouchScreen& screen = station.screen;
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(w, w.CmdNew, 2)));
    }
    ASSERT_TRUE(screen.tap("TxtDescrizione"));
    screen.type("Bevande estate");
    ASSERT_TRUE(screen.tap("OptOfferta(1)"));
    ASSERT_TRUE(screen.tap("OptTipoOfferta(0)"));
    EXPECT_TRUE(w.LstReparti->isVisible());
    ASSERT_TRUE(screen.tap("TxtSconto"));
    screen.type("10");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    ASSERT_TRUE(screen.tap(drawnKey(w, w.cmdSalvaCliente, 4)));
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Salvataggio effettuato");
    const ListModel& offers = w.LstOfferte->model();
    ASSERT_GE(offers.count(), 1);
    EXPECT_EQ(offers.item(offers.count()).SubItems(1), "Bevande estate");
    screen.saveScreenshot("FrmSconti-saved");
    // A touch on the offer in the list loads it into the panel for review.
    QTreeView* list = w.LstOfferte;
    const QRect row = list->visualRect(list->QTreeView::model()->index(offers.count() - 1, 1));
    {
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_NE(screen.tapAt(list->viewport()->mapToGlobal(row.center())), nullptr);
    }
    EXPECT_EQ(w.TxtDescrizione->text(), "Bevande estate");
    EXPECT_TRUE(w.OptTipoOfferta[0]->isChecked());
    EXPECT_TRUE(w.OptOfferta[1]->isChecked());
    EXPECT_TRUE(drawnKey(w, w.cmdDelete, 3)->isEnabled());
    EXPECT_FALSE(drawnKey(w, w.cmdSalvaCliente, 4)->isEnabled());
    w.Hide();
}
