// The customer register on the demo station by touch: "Menù funzioni" of the table plan, then the
// main menu's "Clienti" key; every tab fits the screen, and a new customer is saved by touch.
#include "fingerkeys.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "mainwindow/menulayout.h"
#include "masterdata/customers/customerwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(TouchCustomers, RegisterFromTheMenuKey) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    TablePlanForm& plan = tablePlanForm();
    ASSERT_TRUE(screen.tap(drawnKey(plan, plan.SSUscita, 5)));
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdClienti")));
    auto* w = qobject_cast<frmClienti*>(formregistry::find("frmClienti"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->SSTabClienti->currentIndex(), 1);
    if (!screen.isLayout1024()) return;  // the register is laid out for 1024x768

    ASSERT_TRUE(screen.tap(w->CkVediTutti));
    EXPECT_TRUE(w->CkVediTutti->isChecked());
    for (int t = 0; t < w->SSTabClienti->count(); ++t) {
        if (!w->SSTabClienti->isTabVisible(t)) continue;
        w->SSTabClienti->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect()), QStringList()) << "tab " << t << ": " << layoutFaults(w, screen.screenRect()).join("; ").toStdString();
        screen.saveScreenshot("frmClienti-" + QString::number(t));
    }

    // A new customer typed and saved by touch.
    w->SSTabClienti->setCurrentIndex(0);
    const int before = DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt();
    {
        ModalScript script;
        script.expect("frmInfo");  // "Inserire dati cliente..."
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->cmdReset, 6)));
    }
    ASSERT_TRUE(screen.tap(w->txtRagioneSociale));
    screen.type("Cliente al tocco");
    ASSERT_TRUE(screen.tap(w->txtTelefono));
    screen.type("051 12ab");
    EXPECT_EQ(w->txtTelefono->text(), "051 12AB");
    // The outstanding amount and the discount are figures: the keypad with its comma.
    w->SSTabClienti->setCurrentIndex(3);
    QCoreApplication::processEvents();
    typeByFinger(screen, w->TxtSospeso, "12,5", 8);
    typeByFinger(screen, w->TxtScontoPercentuale, "5", 8);
    EXPECT_EQ(w->TxtSospeso->text(), "12,5");
    EXPECT_EQ(w->TxtScontoPercentuale->text(), "5");
    w->SSTabClienti->setCurrentIndex(0);
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->cmdSalvaCliente, 5)));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), before + 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Telefono FROM Clienti WHERE Ragione_Sociale = 'Cliente al tocco'").toString(), "051 12AB");
    QStringList listed;
    for (int i = 1; i <= w->LstClienti->model().count(); ++i) listed << w->LstClienti->model().item(i).SubItems(1);
    EXPECT_TRUE(listed.contains("Cliente al tocco"));
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdClose, 8)));
    EXPECT_FALSE(isFormLoaded("frmClienti"));
}
