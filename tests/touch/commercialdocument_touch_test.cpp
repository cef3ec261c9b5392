// The commercial-document editor by touch on the demo station: the main menu's "Fatture e DDT",
// the window laid out, the tabs moved to a receipt and back, the credit-note kind chosen, a key
// still to come pressed once, then "Esci".
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/forms/formregistry.h"
#include "documents/commercial/frmbollamag.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(TouchCommercialDocuments, FromTheMenuTabsKindsAndCommands) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!station.screen.isLayout1024()) return;  // the editor is laid out for 1024x768
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdBolle")));
    auto* w = qobject_cast<FrmBollaMag*>(formregistry::find("FrmBollaMag"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("commercial-documents");

    QTabBar* tabs = w->SSTab1->tabBar();
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(0).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);

    w->cmbTipo->setCurrentIndex(1);
    w->cmbTipo_Click();
    EXPECT_EQ(w->CmdSalvaFattura->text(), "SALVA N.C.");
    EXPECT_FALSE(w->TxtProgFattura->text().isEmpty());

    {
        ModalScript script;
        script.expectPlain(vb::OK);
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 6)));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(int(script.shown().size()), 1);
    }
    EXPECT_EQ(featuresTouched(), QStringList{"FrmBollaMag.CmdTabelle_Click"});
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 8)));
    EXPECT_EQ(formregistry::find("FrmBollaMag"), nullptr);
}
