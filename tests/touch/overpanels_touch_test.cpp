// The panels a window opens over its lists: drawn with their own background, so the rows under
// them do not show through their captions and boxes, and in front of the controls made after them.
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "masterdata/pricelistwindow.h"
#include "restaurant/guests/delivery.h"
#include "warehouse/stock/magazzino.h"
#include "overpanel.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One panel to check: open shows the window, brings it to the state in which its panel appears and
// returns that panel. A picture left null means the panel lays no background picture inside
// itself, and the loop skips the picture checks for it.
struct Case {
    const char* name;
    std::function<QWidget*()> open;  // shows the window and its panel as the window does; the panel
    const char* picture = nullptr;   // the background picture the panel lays inside itself
};

}  // namespace

TEST(TouchOverPanels, OpaqueAndInFrontOfTheListsUnderThem) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // Rows under each panel, so that what lies under it would show through.
    const auto rows = [](ListModel& list, int count) {
        // Rows are appended to whatever the list already holds, each with its own text and
        // sub-items 1 to 5 filled, so that there is text across the columns as well as down the
        // list.
        for (int i = 1; i <= count; ++i) {
            ListItem& row = list.add(QStringLiteral("Riga di prova %1").arg(i));
            for (int k = 1; k < 6; ++k) row.setSubItems(k, QStringLiteral("Testo %1").arg(k));
        }
    };
    // Building the array opens nothing: each lambda runs only when the loop calls it, so one
    // window at a time is up.
    const Case cases[] = {
        {"Cambio Importo (customer account), a line touched twice",
         [&] {
             auto& w = form<CassaCliente>();
             w.Show();
             rows(w.Lines->model(), 12);
             // The handler is called directly, without a touch that would choose a row first, so
             // row 1 is selected by hand. The model counts its rows from 1.
             w.Lines->model().select(1);
             w.CassaCliente_DblClick();
             return static_cast<QWidget*>(w.FrCliente[0]);
         },
         "ImgFrame"},
        {"Seleziona Cliente (room bill), an invoice with no customer",
         [&] {
             auto& w = form<frmNewContoHotel>();
             w.Show();
             rows(w.lstConto, 12);
             w.cmdFattura_Click();
             return static_cast<QWidget*>(w.FrScegliCliente);
         }},
        {"one price of the price lists, a row of the list touched twice",
         [&] {
             auto& w = form<Prodotti>();
             w.Show();
             rows(w.Listino->model(), 12);
             w.Listino->model().select(1);
             w.Listino_DblClick();
             return static_cast<QWidget*>(w.FrCambiaPrezzo);
         }},
        {"Vedi Lista Consegne (home delivery), over the delivery list",
         [&] {
             auto& w = form<ClienteAsporto>();
             w.Show();
             rows(w.ListaConsegne->model(), 12);
             w.CmdVediRapporto_Click();
             return static_cast<QWidget*>(w.FrCameriere);
         },
         "Image1"},
        {"inventory frame (stock window)",
         [] {
             // The three stock window cases work on the same instance, so each depends on the loop
             // unloading it after the case before.
             auto& w = Magazzino::instance();
             w.Show();
             w.CmdInventario_Click();
             return static_cast<QWidget*>(w.FrInventario);
         }},
        {"barcode change (stock window), 'Cambia codice' with a row chosen",
         [] {
             auto& w = Magazzino::instance();
             w.Show();
             // No test rows are added here: the selection falls on the first row the list holds
             // once the window is shown.
             w.ListMagazzino->model().select(1);
             w.CmdCambioCB_Click();
             return static_cast<QWidget*>(w.FrameCambioCB);
         }},
        {"counted quantity (stock window's inventory), a row touched",
         [&] {
             auto& w = Magazzino::instance();
             w.Show();
             // The counted quantity is asked from the inventory's own list, so the inventory frame
             // is opened first and the rows go into that list, not the stock list.
             w.CmdInventario_Click();
             rows(w.LstInvFisico->model(), 12);
             w.LstInvFisico->model().select(1);
             w.LstInvFisico_Click();
             return static_cast<QWidget*>(w.FrCambiaGiacenza);
         }},
    };
    for (const Case& c : cases) {
        // Names the case in the message of a failed check. A failed ASSERT ends the whole test, so
        // the cases after it do not run.
        SCOPED_TRACE(c.name);
        QWidget* panel = c.open();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(panelInFront(panel));
        // The helper answers with a text, empty when nothing shows through, so a failure prints
        // what it found.
        EXPECT_EQ(panelSeeThrough(panel).toStdString(), "");
        if (c.picture) {
            // The frame lays the station's background picture inside itself, under its controls.
            const auto* image = panel->findChild<SkinImage*>(c.picture);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->isVisible() && image->hasPicture());
            EXPECT_TRUE(panel->rect().contains(image->geometry()));
            // Whole numbers stand for "more than nine tenths": in a panel 400 wide, a picture of
            // 361 passes (3610 > 3600) and one of 360 does not.
            EXPECT_GT(image->width() * 10, panel->width() * 9) << "the picture spans the frame";
        }
        // Only the first 12 characters of the case name go into the picture's name, as in
        // "overpanel-Cambio-Impor"; a new case needs a beginning of its own to keep a separate
        // picture.
        EXPECT_FALSE(station.screen.saveScreenshot(QString("overpanel-") + QString(c.name).left(12).replace(' ', '-')).isEmpty());
        panel->hide();
        // The panel is only a child control; its top-level window is the form to unload, so that
        // the next case does not open over this one.
        qobject_cast<Form*>(panel->window())->Unload();
    }
}
