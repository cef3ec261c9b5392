// The multi-payment dialog by touch on the demo station: laid out for the screen, an amount typed
// on the on-screen keyboard and confirmed, the rows then handed back by "Stampa".
#include "core/dialogs/keyboard.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/paymentsplit.h"
#include "hotel/roomcharge.h"
#include "restaurant/bill/billwindow.h"
#include "core/forms/formregistry.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchPaymentSplit, AnAmountTypedOnTheKeyboardCoversTheTotal) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ModalScript script;
    script.expect("frmRipartizioneConto").then([&](Form& f) {
        auto& w = static_cast<frmRipartizioneConto&>(f);
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()), QStringList());
        station.screen.saveScreenshot("paymentsplit");
        ASSERT_GT(w.cbModPagamento->count(), 0);
        EXPECT_FALSE(w.cmdConferma->isEnabled());
        ASSERT_TRUE(station.screen.tap(w.txtImportoSingolo));
        EXPECT_EQ(w.txtImportoSingolo->text(), "2");
        ASSERT_TRUE(station.screen.tap(w.CmdConfTot));
        EXPECT_EQ(w.lsStampe->model().count(), 1);
        EXPECT_EQ(w.txtTotRestante->text(), "0");
        ASSERT_TRUE(w.cmdConferma->isEnabled());
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.cmdConferma, 2)));
    });
    script.expect("frmTastiera").then([&](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        EXPECT_TRUE(station.screen.tap(kb.key("ssNumeri(2)")));
        EXPECT_TRUE(station.screen.tap(kb.ssInvio));  // "Conferma" of the numeric pad
    });
    const auto lines = documentServices().multiPayment("Ricevuta", 2);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 1u);
}

// The room frame of the bill window, as its "Room" key shows it: laid out for the screen, a room
// picked from the list and the frame left with "Annulla".
TEST(TouchRoomCharge, TheRoomFrameIsLaidOutAndLeftWithAnnulla) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    BillForm& bill = billFormOf(station.screen.isLayout1024());
    bill.CmbStanze->clear();
    bill.CmbStanze->addItem(" ");
    ModalScript script;
    script.expect("frmAddebitoCamera").then([&](Form& f) {
        auto& w = static_cast<frmAddebitoCamera&>(f);
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()), QStringList());
        station.screen.saveScreenshot("roomcharge");
        EXPECT_EQ(w.TxtIndexLst->text(), "0");
        ASSERT_TRUE(station.screen.tap(drawnKey(w, w.CmdAnnullaStanza, 2)));
    });
    bill.CmdRoom_Click();  // the bill window's "Room" key
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(isFormLoaded("frmAddebitoCamera"));
    EXPECT_FALSE(formByName("frmAddebitoCamera")->isVisible());
    bill.Unload();
}
