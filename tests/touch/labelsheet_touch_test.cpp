// The label sheet reached from the card printing window by touch: a customer ticked, "Stampa",
// the sheet's fields laid out for the screen, a symbology and copies chosen, "Conferma" and the
// preview closed by a tap on the sheet.
#include "cashdesk/discounts/cardprinting.h"
#include "core/base/featuretocome.h"
#include "core/base/listmodel.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "fingerkeys.h"
#include "modalscript.h"
#include "touchstation.h"
#include "trade/labels/esf0barc.h"
#include "trade/labels/esf1barc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The card printing window on its customers' tab with the first customer ticked.
FrmStampaTessere& cardsWithACustomerTicked() {
    FrmStampaTessere& cards = form<FrmStampaTessere>();
    cards.Show();
    cards.SSTab1->setCurrentIndex(1);
    ListModel& customers = cards.LstClienti->model();
    if (customers.count() == 0) customers.add("98700001").setSubItems(1, "Cliente demo");
    customers.item(1).Checked = true;
    return cards;
}
}  // namespace

TEST(TouchLabelSheet, CardsPrintedToThePreviewByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();
    FrmStampaTessere& cards = cardsWithACustomerTicked();

    QStringList faults, previewFaults;
    ModalScript script;
    script.expect("ESF0BARC").then([&](Form& f) {
        auto& w = static_cast<ESF0BARC&>(f);
        faults = layoutFaults(&w, screen.screenRect());
        screen.saveScreenshot("ESF0BARC-touch");
        EXPECT_EQ(screen.untouchable(w.cbo_tipo), "");
        const int i = w.cbo_tipo->findText("Codice 128 (Codifica B) [128B]");
        w.cbo_tipo->setCurrentIndex(i);
        emit w.cbo_tipo->activated(i);
        EXPECT_EQ(w.lbl_info_codice->text(), "AlfaNumerico");
        typeByFinger(screen, w.copie, "2", 8);  // a touch station has no keyboard
        EXPECT_EQ(w.copie->text(), "2");
        EXPECT_TRUE(screen.tap(w.ok));
        EXPECT_TRUE(screen.tap(w.fine));
    });
    script.expect("ESF1BARC").then([&](Form& f) {
        auto& p = static_cast<ESF1BARC&>(f);
        previewFaults = layoutFaults(&p, screen.screenRect());
        screen.saveScreenshot("ESF1BARC-touch");
        EXPECT_TRUE(screen.tap(p.vista));  // a tap on the sheet ends the preview
    });
    ASSERT_TRUE(screen.tap(drawnKey(cards, cards.CmdStampa, 1)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_TRUE(previewFaults.isEmpty()) << previewFaults.join("\n").toStdString();
    EXPECT_FALSE(isFormLoaded("ESF0BARC"));
    EXPECT_FALSE(isFormLoaded("ESF1BARC"));
    EXPECT_EQ(featuresTouched(), QStringList());
    cards.Hide();
}

// On an English station the sheet runs with its defaults as soon as it opens, its preview is
// shown, and the sheet closes after the run: "Stampa" returns with neither window left.
TEST(TouchLabelSheet, EnglishStationRunsTheSheetAsItOpensAndCloses) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    FrmStampaTessere& cards = cardsWithACustomerTicked();

    int previews = 0;
    ModalScript script;
    script.expect("ESF0BARC").then([&](Form& f) {
        const QPointer<Form> sheet(&f);
        EXPECT_EQ(previews, 0);  // nothing runs while the sheet is being opened
        QCoreApplication::processEvents();  // the person waits: the run starts by itself
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(!sheet || !sheet->isLoaded());
    });
    script.expect("ESF1BARC").then([&](Form& f) {
        ++previews;
        EXPECT_TRUE(screen.tap(static_cast<ESF1BARC&>(f).vista));
    });
    ASSERT_TRUE(screen.tap(drawnKey(cards, cards.CmdStampa, 1)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("ESF0BARC"));
    EXPECT_FALSE(isFormLoaded("ESF1BARC"));
    cards.Hide();
}
