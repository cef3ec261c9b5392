/*
 * Checks how FormCaptionSet and the icon timer dress the program's windows with version captions,
 * the cash desk's clock and an animated icon. Mode 1 writes the captions and mode 0 is the timer's
 * tick; the start-up window gets its version lines in both. Most tests work on placeholder forms
 * registered under the real windows' names. The main window is given its caption first where other
 * windows are compared with it. The image list and IndiceIcona are shared, so the tests that use
 * them clear the list and set the index back to 1.
 */
#include "core/startup/captions.h"
#include "core/startup/mainroutine.h"
#include "core/startup/splash.h"
#include "core/settings/companydata.h"
#include "core/forms/formregistry.h"
#include "core/base/stationstate.h"
#include "uifixture.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

Form& placeholder(const QString& name) {
    registerPlaceholderForm(name);
    Form* f = formByName(name);
    for (const char* label : {"LblNomeZorid", "LblTitolo"})
        if (name == "frmPrincipale" && !f->control(label)) (new QLabel(f))->setObjectName(label);
    return *f;
}

// The icon animation's image list: two frames, red then blue.
void twoIconFrames() {
    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    ImageList1() = {QIcon(red), QIcon(blue)};
}

}  // namespace

// The start-up window's two version lines, whatever the mode.
TEST(Captions, StartUpWindowVersionLines) {
    UiFixture site;
    frmSplash splash;  // the window alone: its load would start the station
    splash.setObjectName("frmSplash");
    const QString revision = QString::number(programRevision());
    FormCaptionSet(&splash, 1);
    EXPECT_EQ(splash.lblVersion->text(), "   Ver 3." + revision);
    EXPECT_EQ(splash.LblDistributore->text(), "Software Engineering      Ver 3." + revision);
    EXPECT_FALSE(splash.lblPlatform->text().isEmpty());
    // Blanked so that the check below sees what mode 0 writes and not what mode 1 left.
    splash.lblVersion->clear();
    FormCaptionSet(&splash, 0);
    EXPECT_EQ(splash.lblVersion->text(), "   Ver 3." + revision);
}

TEST(Captions, MainWindowCaptionFollowsTheStationType) {
    // The match on the station type is exact: "AMMINISTRATORE" in capitals is captioned as a
    // client, just like "Sala".
    for (const QString tipo : {"Amministratore", "AMMINISTRATORE", "Sala"}) {
        UiFixture site;
        station().TipoPostazione = tipo;
        companyData().NomeTitolare = "Ornella Bassi";
        Form& main = placeholder("frmPrincipale");
        FormCaptionSet(&main, 1);
        const QString expected = (tipo == "Amministratore" ? "Server  " : "Client  ") + QString("   Vers. 3.") +
                                 QString::number(programRevision());
        EXPECT_EQ(main.windowTitle(), expected);
        EXPECT_EQ(controlText(main.control("LblNomeZorid")), "Ornella Bassi");
        EXPECT_EQ(controlText(main.control("LblTitolo")), "Menù Funzioni");
        Form& cash = placeholder("PrincipaleCassa");
        FormCaptionSet(&cash, 1);
        EXPECT_EQ(cash.windowTitle(), expected);
        resetCompanyData();
    }
}

TEST(Captions, TimerTickRunsTheCashDeskClockOnlyWhenShown) {
    UiFixture site;
    // A fixed clock makes the caption exact. Single digits show the padding: 7 March at 21:05:09
    // must read 07/03/2025 - 21:05:09.
    site.clock().set(QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9)));
    Form& main = placeholder("frmPrincipale");
    FormCaptionSet(&main, 1);
    Form& cash = placeholder("PrincipaleCassa");
    const int logged = site.logLines().size();  // what the window's own load logged
    cash.setWindowTitle("prima");
    // The window has not been shown yet, so the tick must leave the marker title in place.
    FormCaptionSet(&cash, 0);
    EXPECT_EQ(cash.windowTitle(), "prima");
    cash.Show();
    FormCaptionSet(&cash, 0);
    EXPECT_EQ(cash.windowTitle(), main.windowTitle() + " - 07/03/2025 - 21:05:09");
    // The tick repeats for as long as the program runs, so it must add nothing to the log.
    EXPECT_EQ(site.logLines().size(), logged);
}

// The table plan and the booking shell: every table-plan form takes the main caption, only the
// 1024x768 one takes the icons; the booking shell only on the master.
TEST(Captions, TablePlanAndBookingShell) {
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "other station");
        UiFixture site;
        station().isMaster = master;
        twoIconFrames();
        Form& main = placeholder("frmPrincipale");
        FormCaptionSet(&main, 1);
        Form& plan = placeholder("frmnewstanza");
        Form& plan800 = placeholder("frmNewStanza800x600");
        Form& booking = placeholder("mdiPrincipale");
        booking.setWindowTitle("prima");
        FormCaptionSet(&plan800, 1);
        FormCaptionSet(&booking, 1);
        EXPECT_EQ(plan800.windowTitle(), main.windowTitle());
        EXPECT_EQ(booking.windowTitle(), master ? main.windowTitle() : QString("prima"));

        // Icons are compared by cache key, which tells whether a window still holds the same icon
        // without comparing pixels.
        const qint64 planIcon = plan.windowIcon().cacheKey(), plan800Icon = plan800.windowIcon().cacheKey(),
                     bookingIcon = booking.windowIcon().cacheKey();
        // The index counts from 1 and the list from 0, so 2 stands for ImageList1()[1], the blue
        // frame.
        IndiceIcona = 2;
        FormCaptionSet(&plan800, 0);  // the 1024x768 plan is hidden: nothing changes
        EXPECT_EQ(plan.windowIcon().cacheKey(), planIcon);
        plan.Show();
        plan800.Show();
        booking.Show();
        // The tick is given the 800x600 form, yet the icon that changes is that of the 1024x768
        // one, now visible.
        FormCaptionSet(&plan800, 0);
        FormCaptionSet(&booking, 0);
        EXPECT_EQ(plan.windowIcon().cacheKey(), ImageList1()[1].cacheKey());
        EXPECT_EQ(plan800.windowIcon().cacheKey(), plan800Icon);
        EXPECT_EQ(booking.windowIcon().cacheKey() == ImageList1()[1].cacheKey(), master);
        if (!master) EXPECT_EQ(booking.windowIcon().cacheKey(), bookingIcon);
        ImageList1().clear();
        IndiceIcona = 1;
    }
}

// The icon tick animates the table plan only where the restaurant part is enabled and the
// booking shell only on a master with the booking part.
TEST(Captions, IconTickOnlyForTheEnabledParts) {
    // Both parts are switched together: with them off, neither window may change its icon,
    // although both are visible.
    for (const bool parts : {false, true}) {
        SCOPED_TRACE(parts ? "parts enabled" : "parts disabled");
        UiFixture site;
        station().isMaster = true;
        station().restaurantPart = parts;
        station().bookingPart = parts;
        twoIconFrames();
        Form& plan = placeholder("frmnewstanza");
        Form& booking = placeholder("mdiPrincipale");
        plan.Show();
        booking.Show();
        const qint64 planIcon = plan.windowIcon().cacheKey(), bookingIcon = booking.windowIcon().cacheKey();
        IndiceIcona = 1;
        TimerImg_Timer();
        // One tick moves the index from 1 to 2 and leaves the blue frame on the enabled windows.
        // The index advances even when both parts are disabled.
        EXPECT_EQ(IndiceIcona, 2);
        const qint64 frame = ImageList1()[1].cacheKey();
        EXPECT_EQ(plan.windowIcon().cacheKey(), parts ? frame : planIcon);
        EXPECT_EQ(booking.windowIcon().cacheKey(), parts ? frame : bookingIcon);
        ImageList1().clear();
        IndiceIcona = 1;
    }
}
