// The customer register on the demo station by touch: "Menù funzioni" of the table plan, then the
// main menu's "Clienti" key; every tab fits the screen, and a new customer is saved by touch.
#include "fingerkeys.h"
#include "typeinto.h"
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
#include "core/base/listmodel.h"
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

    ASSERT_TRUE(screen.tap(w->CkVediTutti));
    EXPECT_TRUE(w->CkVediTutti->isChecked());
    for (int t = 0; t < w->SSTabClienti->count(); ++t) {
        if (!w->SSTabClienti->isTabVisible(t)) continue;
        w->SSTabClienti->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect()), QStringList()) << "tab " << t << ": " << layoutFaults(w, screen.screenRect()).join("; ").toStdString();
        screen.saveScreenshot("frmClienti-" + QString::number(t));
    }
    if (!screen.isLayout1024()) return;  // the typing below is laid out for 1024x768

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

// A quick search typed on the station's keyboard stays in its box over the list it narrowed, in each
// of the register's three lists (the customers, and a customer's settled and open movements).
TEST(TouchCustomers, QuickSearchesTypedOnTheKeyboardStay) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto& w = form<frmClienti>();
    w.Show();
    ASSERT_TRUE(w.isVisible());
    ListModel& customers = w.LstClienti->model();
    ASSERT_GT(customers.count(), 1);
    const QString name = customers.item(1).SubItems(1);
    ASSERT_GE(name.size(), 3);
    // A customer's movements as the card lists them: the product (settled) and the description (open)
    // in the fourth column, which both panels search first.
    for (ListModel* m : {&w.ListaScarico->model(), &w.LstSospeso->model()}) {
        m->clear();
        for (const char* product : {"Acqua naturale", "Birra chiara", "Birra scura"}) m->add(QStringLiteral("1")).setSubItems(3, QString::fromUtf8(product));
    }
    w.ListaScarico->refresh();
    w.LstSospeso->refresh();
    const auto showPageOf = [](QWidget* box) {
        for (QWidget* page = box; page && page->parentWidget(); page = page->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
                if (int i = tabs->indexOf(page); i >= 0) tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* what;
        QLineEdit* box;
        ListModel& list;
        int column;  // 0: the item's text
        QString text;
    };
    const Case cases[] = {
        {"the customers", w.TextCerca, customers, 1, name.left(3).toUpper()},
        {"the settled movements", w.movementSearch[0].box, w.ListaScarico->model(), 3, QStringLiteral("BIRRA")},
        {"the open movements", w.movementSearch[1].box, w.LstSospeso->model(), 3, QStringLiteral("BIRRA")},
    };
    for (const Case& c : cases) {
        showPageOf(c.box);
        const int all = c.list.count();
        EXPECT_TRUE(typeInto(screen, c.box, c.text)) << c.what << ": the keyboard";
        EXPECT_EQ(c.box->text(), c.text) << c.what;
        EXPECT_EQ(c.list.search.TestoCerca, c.text) << c.what;
        ASSERT_GE(c.list.count(), 1) << c.what;
        EXPECT_LT(c.list.count(), all) << c.what;
        for (int i = 1; i <= c.list.count(); ++i)
            EXPECT_TRUE(c.list.item(i).SubItems(c.column).contains(c.text, Qt::CaseInsensitive)) << c.what << ": " << c.list.item(i).SubItems(c.column).toStdString();
    }
    EXPECT_EQ(w.TextCerca->text(), cases[0].text) << "the customers' search stays beside the movements'";
    // Any other coming back in front starts the searches anew; the movements' boxes keep their text.
    w.Activate();
    for (const Case& c : cases) {
        EXPECT_EQ(c.box->text(), c.box == w.TextCerca ? QString() : c.text) << c.what;
        EXPECT_EQ(c.list.search.TestoCerca, QString()) << c.what;
    }
    w.Unload();
}

// An English warehouse station: every tab of the card, the health-service and financing frames and
// the goods destination among them, shows its captions whole on the screen.
TEST(TouchCustomers, CardTabsLaidOutInEnglish) {
    TouchStation station("MAGAZZINO", {}, QStringLiteral("English"));
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto& w = form<frmClienti>();
    w.Show();
    ASSERT_TRUE(w.isVisible());
    for (int t = 0; t < w.SSTabClienti->count(); ++t) {
        if (!w.SSTabClienti->isTabVisible(t)) continue;
        w.SSTabClienti->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(&w, station.screen.screenRect()).join("; ").toStdString(), "") << "tab " << t;
    }
    EXPECT_EQ(w.FrCliente[9]->title(), "Financing");
    w.Unload();
}
