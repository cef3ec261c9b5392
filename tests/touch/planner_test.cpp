// The booking side of the demo station by touch: the booking key of the table plan opens the
// shell, whose keys open the rooms register and the planner; a room is added, a booking shows as
// a bar, and the bar opens the booking.
#include "modalscript.h"
#include "touchstation.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "hotel/hotelroles.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms/frmservizi.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A key of a skinned window as the screen shows it: its drawn caption.
QWidget* skinKey(Form& w, int button) {
    for (QWidget* l : w.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(l) == button - 1 && l->isVisible()) return l;
    return nullptr;
}

}  // namespace

TEST(TouchBooking, RoomsAndPlannerFromTheBookingKey) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ASSERT_TRUE(dbPrenotazioni.isOpen());
    TouchScreen& screen = station.screen;
    ModalScript script;
    script.expectPlain(vb::OK);  // the shell itself is still to come
    QWidget* booking = tablePlanForm().CmdBooking->isVisible() ? tablePlanForm().CmdBooking : skinKey(tablePlanForm(), 17);
    ASSERT_TRUE(screen.tap(booking));
    Form* shell = formregistry::find("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->isVisible());

    // The register: a new room by touch.
    ASSERT_TRUE(screen.tap("tbServizi"));
    auto* rooms = qobject_cast<frmServizi*>(formregistry::find("frmServizi"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(rooms->isVisible());
    const int before = rooms->ListServizi->model().count();
    script.expect("frmInfo");  // new entry
    script.expect("frmInfo");  // saved
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 1)));  // Nuovo
    ASSERT_TRUE(screen.tap(rooms->CmbLabelRoom));
    screen.type("101");
    screen.saveScreenshot("rooms-new");
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 6)));  // Salva
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(rooms->ListServizi->model().count(), before + 1);
    EXPECT_TRUE(AggiornaPlanning());
    screen.saveScreenshot("rooms-saved");
    const qint32 id = dbPrenotazioni.scalar("SELECT IdStanza FROM Stanze WHERE NomeStanza = '101'").toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 4)));  // Esci
    QCoreApplication::processEvents();

    // A booking of that room shows as a bar in the planner's grid; the bar opens it.
    const QDate today = station.clock.now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, DataInizioPeriodo, DataFinePeriodo, NumPersone, "
                        "FlagCheckIn, DataOpzione) VALUES (901, ?, ?, ?, 2, 0, NULL)",
                        {id, today, today.addDays(3)});
    ASSERT_TRUE(screen.tap("cmdPrenotazioni"));
    auto* planner = qobject_cast<FrmPrenotazioni*>(formregistry::find("FrmPrenotazioni"));
    ASSERT_NE(planner, nullptr);
    ASSERT_TRUE(planner->isVisible());
    planner->raise();
    if (!VistaPlanning()) ASSERT_TRUE(screen.tap("tbVediServizi"));
    ASSERT_TRUE(VistaPlanning());
    ASSERT_EQ(planner->Griglia->page().bars.size(), 1u);
    screen.saveScreenshot("planner-grid");
    const int element = planner->Griglia->page().bars[0].element;
    screen.tapAt(planner->Griglia->mapToGlobal(planner->Griglia->barPoint(element)));
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    // The list view of the same period.
    ASSERT_TRUE(screen.tap("tbVediServizi"));
    EXPECT_EQ(planner->ListServizi->model().count(), 1);
    screen.saveScreenshot("planner-list");
    ASSERT_TRUE(screen.tap("CmdEsci"));
}
