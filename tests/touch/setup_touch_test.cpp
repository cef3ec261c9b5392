// The set-up window worked by touch on the demo station: the main window's settings key opens it
// on "Immagini", a finger picks the printers' tab, answers no to the fiscal reset and leaves with
// "Esci", which applies and closes it.
#include "core/base/featuretocome.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "layoutcheck.h"
#include "setup/window/setuppuntocassa.h"
#include "touchstation.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(TouchSetUp, OpenedFromTheMainWindowAppliedOnExit) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString model = fiscalDevice().Modello;
    int tabShown = -1;
    QStringList faults;
    ModalScript script;
    script.expect("SetUpPuntoCassa").then([&](Form& f) {
        auto& w = static_cast<SetUpPuntoCassa&>(f);
        tabShown = w.SSTab1->currentIndex();
        // "Avanzate" and "Esci" are drawn as skins; "Applica" is skinned hidden, Exit applying
        EXPECT_NE(skinKey(w, 1), nullptr);
        EXPECT_NE(skinKey(w, 3), nullptr);
        EXPECT_EQ(skinKey(w, 2), nullptr);
        EXPECT_FALSE(w.CmdApplica->isVisible());
        faults = layoutFaults(&w, station.screen.screenRect());
        EXPECT_TRUE(station.screen.tap("SSTab1Key1"));  // the password notice
        station.screen.saveScreenshot("setup-passwords");
        EXPECT_TRUE(station.screen.tap("SSTab1Key5"));
        EXPECT_EQ(w.SSTab1->currentIndex(), 5);
        station.screen.saveScreenshot("setup-counters");
        EXPECT_TRUE(station.screen.tap("SSTab1Key6"));
        station.screen.saveScreenshot("setup-program");
        EXPECT_TRUE(station.screen.tap("SSTab1Key2"));
        EXPECT_EQ(w.SSTab1->currentIndex(), 2);
        EXPECT_TRUE(station.screen.tap("CmdResFiscale"));
        station.screen.saveScreenshot("setup-printers");
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdEsci, 3)));  // "Esci", drawn as a skin
    });
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // the reset: no
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdSetCassa");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(tabShown, 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_FALSE(isFormLoaded("SetUpPuntoCassa"));
    EXPECT_EQ(fiscalDevice().Modello, model);
}

// Every tab laid out for the screen; a finger ticks a ticket switch, picks a table colour and
// applies a palette colour.
TEST(TouchSetUp, EveryTabFitsAndOptionsWorkByTouch) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const auto defaultChooser = SetUpPuntoCassa::colourChooser();
    SetUpPuntoCassa::colourChooser() = [](qint32) { return std::optional<qint32>(255); };
    QStringList faults;
    bool ticked = false;
    qint32 tableColour = 0;
    ModalScript script;
    script.expect("SetUpPuntoCassa").then([&](Form& f) {
        auto& w = static_cast<SetUpPuntoCassa&>(f);
        script.expect("frmInfo");  // the password tab's notice
        EXPECT_TRUE(station.screen.tap("SSTab1Key1"));
        faults << layoutFaults(&w, station.screen.screenRect());
        station.screen.saveScreenshot("setup-tab1");
        for (int tab : {0, 2, 3, 4, 5, 6, 8, 9}) {
            EXPECT_TRUE(station.screen.tap(QStringLiteral("SSTab1Key%1").arg(tab)));
            faults << layoutFaults(&w, station.screen.screenRect());
            station.screen.saveScreenshot(QStringLiteral("setup-tab%1").arg(tab));
        }
        EXPECT_TRUE(station.screen.tap("SSTab1Key2"));
        EXPECT_TRUE(station.screen.tap("CmdPaginaStampanti1"));
        faults << layoutFaults(&w, station.screen.screenRect());
        station.screen.saveScreenshot("setup-tickets");
        QCheckBox* box = w.switches.value("CkStSala");
        const bool before = box->isChecked();
        EXPECT_TRUE(station.screen.tap(box));
        ticked = box->isChecked() != before;
        EXPECT_TRUE(station.screen.tap("SSTab1Key8"));
        EXPECT_TRUE(station.screen.tap(w.cmdColTavLibero));
        tableColour = stationSettings().ColoreLibero;
        EXPECT_TRUE(station.screen.tap("SSTab1Key3"));
        EXPECT_TRUE(station.screen.tap(w.CmdColore[0]));
        EXPECT_TRUE(station.screen.tap(w.CmdApplicaColore[0]));
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdEsci, 3)));  // "Esci", drawn as a skin
    });
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdSetCassa");
    SetUpPuntoCassa::colourChooser() = defaultChooser;
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(tableColour, 255);
    EXPECT_EQ(interfaceSettings().Sfondo1, 255);
}

// The demo station's fonts as the set-up window shows them: the fonts its windows use, no "?" of
// a setting the site lacks.
TEST(TouchSetUp, TheDemoStationsFontsAreShown) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    QStringList shown;
    ModalScript script;
    script.expect("SetUpPuntoCassa").then([&](Form& f) {
        auto& w = static_cast<SetUpPuntoCassa&>(f);
        for (int i = 0; i < 12; ++i) shown << w.LblFont[i]->text();
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdEsci, 3)));  // "Esci", drawn as a skin
    });
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdSetCassa");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shown.mid(0, 8).join(' ').toStdString(), "Verdana 10 Falso Falso Verdana 10 Falso Falso");
    EXPECT_EQ(shown.mid(8, 4).join(' ').toStdString(), "Verdana 12 Falso Falso");
}
