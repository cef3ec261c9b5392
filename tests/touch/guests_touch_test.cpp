// The restaurant's customer windows on the demo station, worked by touch from the keys the table
// plan offers: the reservation book, the take-away window with its home-delivery window, the diner
// codes window of a members' table, and the weight pad.
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/zoridini.h"
#include "restaurant/guests/dinercodes.h"
#include "restaurant/guests/reservations.h"
#include "restaurant/guests/takeaway.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A command key of the plan as drawn.
QWidget* barKey(TablePlanForm& p, QPushButton* key, int buttonIndex) {
    // A plan may show its own button or hide it behind a drawn label, so the visible one of the
    // two is the one to touch. The labels all share the name LblPulsante and are told apart by
    // control index, which runs one below the button number: button 8 is the label with index 7.
    // With neither visible the hidden button comes back, so the caller gets the pointer it passed
    // in.
    if (key->isVisible()) return key;
    for (QWidget* w : p.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(w) == buttonIndex - 1 && w->isVisible()) return w;
    return key;
}

// The same choice for the other windows, whose drawn keys are found by skinKey under the button
// number itself. A null from skinKey falls back to the button.
QWidget* keyOf(Form& f, QPushButton* key, int button) {
    if (key->isVisible()) return key;
    QWidget* skin = skinKey(f, button);
    return skin ? skin : key;
}

}  // namespace

TEST(TouchGuests, ReservationBookedByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = tablePlanForm();
    int redraws = 0;
    // The hook is replaced by a counter, so the test sees how often the book asks for the plan to
    // be redrawn.
    reservationServices().redrawPlan = [&] { ++redraws; };
    ModalScript script;
    // The steps are queued before the tap that opens the window, because they run while that tap
    // is still being handled. The checks after the tap rely on it: nothing pending means the
    // window came and its steps ran.
    script.expect("Prenotazioni").then([&](Form& f) {
        auto& w = static_cast<Prenotazioni&>(f);
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()).join("\n").toStdString(), "");
        station.screen.saveScreenshot("reservations");
        // The seven columns show side by side, the shift's too, without scrolling.
        EXPECT_LE(w.listprenota->header()->length(), w.listprenota->viewport()->width());
        w.CmbClienti->setEditText("Rossi");
        // "Tastiera" turns the on-screen keyboard off, so the covers are typed on the keys.
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.CmdTV, 7)));
        ASSERT_TRUE(station.screen.tap("txtCoperti"));
        station.screen.type("4");
        // Hour and minutes go in through two separate boxes and are stored as one time: 20 and 30
        // become 20:30.
        w.CmbHh->setEditText("20");
        w.CmbMm->setEditText("30");
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.cmdConferma, 4)));
        EXPECT_EQ(w.listprenota->model().count(), 1);
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.CmdEsci, 5)));
    });
    ASSERT_TRUE(station.screen.tap(barKey(p, p.CmdPrenota, 8)));
    EXPECT_EQ(script.pending(), 0);
    // Confirming and leaving together ask for a single redraw.
    EXPECT_EQ(redraws, 1);
    // The three columns are joined into one text, so one comparison covers name, covers and time.
    EXPECT_EQ(dbZorid.scalar("SELECT Nominativo || '/' || Coperti || '/' || Orario FROM TabellaPrenotazioni WHERE Nominativo = 'Rossi'").toString(),
              "Rossi/4/20:30");
}

TEST(TouchGuests, TakeAwayAndHomeDeliveryByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = tablePlanForm();
    ModalScript script;
    script.expect("frmTakeAway").then([&](Form& f) {
        auto& w = static_cast<frmTakeAway&>(f);
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()).join("\n").toStdString(), "");
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.cmdNuovo, 4)));
        ASSERT_TRUE(w.FrCliente->isVisible());
        // The layout is checked a second time because the customer frame has now appeared in the
        // window.
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()).join("\n").toStdString(), "");
        station.screen.saveScreenshot("takeaway");
        w.CmbClienti->setEditText("Verdi");
        ASSERT_TRUE(station.screen.tap("CmdConfermaCliente"));
        EXPECT_EQ(w.LstClienti->count(), 1);
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.CmdConsegnaDomicilio, 3)));
        ASSERT_TRUE(station.screen.tap(keyOf(w, w.cmdAnnulla, 2)));
    });
    // The global station() needs its leading colons here, since the local variable of the same
    // name hides it. The order window is not worked by touch: the handler sets the outcome to
    // "Conferma" and hides the form, which stands for a confirmed order.
    script.expect(::station().layout1024 ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        orderTaking().EsitoComanda = "Conferma";
        f.Hide();
    });
    script.expect("ClienteAsporto").then([&](Form& f) {
        EXPECT_EQ(layoutFaults(&f, station.screen.screenRect()).join("\n").toStdString(), "");
        station.screen.saveScreenshot("delivery");
        ASSERT_TRUE(station.screen.tap(keyOf(f, f.controlAs<QPushButton>("CmdEsci"), 6)));
    });
    ASSERT_TRUE(station.screen.tap(barKey(p, p.cmdTakeAway, 9)));
    EXPECT_EQ(script.pending(), 0);
    // The count takes in the whole table, so it holds only if the table was empty at the start.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM AiutoConto").toInt(), 1);
}

TEST(TouchGuests, DinerCodesAndWeightPadByTouch) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome, Nuovo) VALUES ('00012', 'Anna', 0)");
    TablePlanForm& p = tablePlanForm();
    ModalScript script;
    script.expect("frmInserimentoCodiceCliente").then([&](Form& f) {
        EXPECT_EQ(layoutFaults(&f, station.screen.screenRect()).join("\n").toStdString(), "");
        station.screen.saveScreenshot("dinercodes");
        ASSERT_TRUE(station.screen.tap("cmdAnnulla"));
    });
    // This window is reached by a direct call and not by a key of the plan, so its step has to be
    // queued first.
    p.AttivaPresaComandaESC(1);
    EXPECT_EQ(script.pending(), 0);

    script.expect("FrmPeso").then([&](Form& f) {
        EXPECT_EQ(layoutFaults(&f, station.screen.screenRect()).join("\n").toStdString(), "");
        station.screen.saveScreenshot("weightpad");
        // The numbers are indexes in the control array, not the digits on the keys: touching 1 and
        // then 9 enters 20, which the pad returns as "20,00".
        ASSERT_TRUE(station.screen.tap(f.control("CmdNumero", 1)));
        ASSERT_TRUE(station.screen.tap(f.control("CmdNumero", 9)));
        ASSERT_TRUE(station.screen.tap("SSCommand1"));
    });
    // The call returns once the pad has closed, so the handler above has run by then. An empty
    // optional, meaning no weight, would fail the comparison.
    EXPECT_EQ(orderWindowServices().FrmPeso("Peso in grammi: Orata"), std::optional<QString>("20,00"));
    EXPECT_EQ(script.pending(), 0);
}
