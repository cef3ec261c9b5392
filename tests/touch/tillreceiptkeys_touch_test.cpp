// The demo till worked by touch beside its articles: a discount typed after "Sconto", the
// banknotes of the change frame, and the change frame laid out on the screen.
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/featuretocome.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "tillfinger.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The keypad key with the caption, as the finger finds it.
QPushButton* keypadKey(PrincipaleCassa& till, const QString& caption) {
    for (int i : till.Numerica.indices())
        if (till.Numerica[i]->isVisible() && till.Numerica[i]->text().simplified() == caption) return till.Numerica[i];
    return nullptr;
}

}  // namespace

TEST(TouchTillReceiptKeys, DiscountAndBanknotesByFinger) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();

    // An article by its product key, then "Sconto", 1 and Enter.
    QPushButton* product = firstProductKey(*till);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(screen.tap(product));
    ListModel& lines = till->Scontrino->model();
    ASSERT_EQ(lines.count(), 1);
    ASSERT_TRUE(screen.tap(till->Meno));
    ASSERT_EQ(lines.count(), 3);
    QPushButton* one = keypadKey(*till, "1");
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(screen.tap(one));
    ASSERT_TRUE(screen.tap(till->Invio));
    EXPECT_EQ(lines.item(3).cell(receipt::Importo), "1");
    EXPECT_EQ(till->lblValoreSconto->text(), "1,00");

    // The change frame: two banknotes touched, laid out on the screen.
    ASSERT_TRUE(screen.tap(till->CmdPerResto));
    ASSERT_TRUE(till->FrResto->isVisible());
    till->TxtImportoCliente->clear();
    ASSERT_TRUE(screen.tap(till->ImgMoney[2]));
    ASSERT_TRUE(screen.tap(till->ImgMoney[3]));
    EXPECT_EQ(till->TxtImportoCliente->text(), "70,00");
    EXPECT_EQ(layoutFaults(till->FrResto, screen.screenRect()).join("\n").toStdString(), "");
    EXPECT_FALSE(screen.saveScreenshot("till-change-banknotes").isEmpty());
    ASSERT_TRUE(screen.tap(till->CmdAnnullaResto));
    EXPECT_EQ(featuresTouched(), QStringList()) << featuresTouched().join(", ").toStdString();
}

// The total to pay changed by one touch on a touch station: its double click is more than a
// finger gives reliably, and the label has no single click of its own.
TEST(TouchTillReceiptKeys, TotalChangedByOneTouch) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    QPushButton* product = firstProductKey(*till);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(screen.tap(product));
    ModalScript script;
    script.expect("frmInserisciStringa").click("cmdConferma");  // nothing typed: the total stays
    ASSERT_TRUE(screen.tap(till->lblTotalePagare));
    EXPECT_EQ(script.pending(), 0) << "one touch on the total opens no amount entry";
}

// The change of a tendered amount that is no number: the box reads "0", the amount tendered 0
// and the change minus the total, not the change of the amount confirmed before.
TEST(TouchTillReceiptKeys, ChangeOfATenderedAmountThatIsNoNumber) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = dynamic_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr);
    TouchScreen& screen = station.screen;
    QPushButton* product = firstProductKey(*till);
    ASSERT_NE(product, nullptr);
    ASSERT_TRUE(screen.tap(product));
    const auto cents = [](QString t) { return qRound(t.remove('.').replace(',', '.').toDouble() * 100); };
    const int total = cents(till->lblTotalePagare->text());
    ASSERT_GT(total, 0);
    const auto tendered = [&](const QStringList& keys) {
        ASSERT_TRUE(screen.tap(till->CmdPerResto));
        ASSERT_TRUE(till->FrResto->isVisible());
        for (const QString& k : keys) {
            QPushButton* key = keypadKey(*till, k);
            ASSERT_NE(key, nullptr) << k.toStdString();
            ASSERT_TRUE(screen.tap(key));
        }
        ASSERT_TRUE(screen.tap(till->CmdConfermaResto));
    };
    till->TxtImportoCliente->clear();
    tendered({"2", "0"});
    EXPECT_EQ(cents(till->LblResto->text()), 2000 - total) << till->LblResto->text().toStdString();
    // Opened again on 20,00: one decimal mark more makes it no number.
    tendered({","});
    EXPECT_EQ(till->TxtImportoCliente->text(), "0");
    EXPECT_EQ(till->LblTotCli->text(), "0");
    EXPECT_EQ(cents(till->LblResto->text()), -total) << till->LblResto->text().toStdString();
    EXPECT_FALSE(screen.saveScreenshot("till-change-no-number").isEmpty());
}
