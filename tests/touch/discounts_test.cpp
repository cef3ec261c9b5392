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

// Frames whose title carries the count of their list's rows: "Offerte assegnate (3)".
const QStringList kCounted = {"FrOfferteAssegnate", "FrCarteAssegnate"};

// Each tab of the window in turn: laid out on the screen, in English without an Italian caption.
void expectFits(Form& w, QTabWidget* tabs, TouchScreen& screen, const QString& shot, bool english) {
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()).join("\n").toStdString(), "") << shot.toStdString() << " tab " << t;
        if (english) EXPECT_EQ(untranslatedCaptions(&w, kCounted).join("|").toStdString(), "") << shot.toStdString() << " tab " << t;
        EXPECT_FALSE(screen.saveScreenshot(shot + "-" + QString::number(t)).isEmpty());
    }
}

void everyTabFits(const QString& language) {
    TouchStation station("ZORID", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const bool english = language == "English";
    const QString suffix = english ? "-en" : "";
    FrmStampaTessere& cards = form<FrmStampaTessere>();
    cards.Show();
    expectFits(cards, cards.SSTab1, station.screen, "FrmStampaTessere" + suffix, english);
    cards.Hide();
    FrmSconti& w = form<FrmSconti>();
    w.Show();
    // The card type's details, shown by "Nuova" or a touch on a type, beside the lists of the tab.
    w.FrDettagliCarta->show();
    expectFits(w, w.SSTabClienti, station.screen, "FrmSconti" + suffix, english);
    // The counted frames' titles are not translated: the same words in every language.
    EXPECT_TRUE(w.FrOfferteAssegnate->title().startsWith("Offerte assegnate (")) << w.FrOfferteAssegnate->title().toStdString();
    EXPECT_TRUE(w.FrCarteAssegnate->title().startsWith("Carte assegnate (")) << w.FrCarteAssegnate->title().toStdString();
    // The frame of a discount, then of a free product: the one state shows captions the other hides.
    w.SSTabClienti->setCurrentIndex(0);
    for (int kind : {0, 1}) {
        w.selectOption(w.OptTipoOfferta, kind);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()).join("\n").toStdString(), "") << "kind " << kind;
        if (english) EXPECT_EQ(untranslatedCaptions(&w, kCounted).join("|").toStdString(), "") << "kind " << kind;
    }
    w.Hide();
}

}  // namespace

TEST(TouchDiscounts, EveryTabFitsTheScreen) { everyTabFits("Italiano"); }
TEST(TouchDiscounts, EveryTabFitsTheScreenInEnglish) { everyTabFits("English"); }

TEST(TouchDiscounts, NewOfferSavedByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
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
