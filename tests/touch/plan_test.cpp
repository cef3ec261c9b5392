// The table plan and the main window of the demo station, worked by touch: the rooms and their
// tables, every key of the command bar, the way to the till and back, and the way out.
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "mainwindow/menulayout.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/menucomposer.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

TablePlanForm& plan() { return tablePlanForm(); }

// A command key as the screen shows it: the key itself, or its drawn caption when the key is
// drawn as a skin (the 1024x768 plan).
QWidget* barKey(TablePlanForm& p, QPushButton* key, int buttonIndex) {
    if (key->isVisible()) return key;
    for (QWidget* w : p.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(w) == buttonIndex - 1 && w->isVisible()) return w;
    return key;
}

// A key of the main menu as drawn: its caption skin, and its face.
QWidget* menuSkin(Form& main, const QString& key, const char* array) {
    for (const MenuEntry& e : menuEntries(station().workingMode))
        if (!e.frame && e.name == key)
            for (QWidget* w : main.findChildren<QWidget*>(array))
                if (controlIndex(w) == e.position - 1) return w;
    return main.control(key);
}

// The tables of a room shown on the plan, by number.
QList<int> tablesShown(TablePlanForm& p) {
    QList<int> shown;
    for (int i : p.Command1.indices())
        if (i > 0 && p.Command1[i]->isVisible()) shown << i;
    return shown;
}

}  // namespace

TEST(TouchPlan, TablesOfEveryRoomCanBeTouched) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(p.Label1->text(), "Sala Interna");
    EXPECT_EQ(tablesShown(p), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (int t : tablesShown(p)) EXPECT_EQ(station.screen.untouchable(p.Command1[t]), "") << "table " << t;
    station.screen.saveScreenshot("plan-first-room");

    // A table unlocked by another station is enabled again at each polling tick until the room
    // changes: each step forgets it.
    mainWindow().UltimoTavoloSbloccato = 5;
    ASSERT_TRUE(station.screen.tap("CmdSalaAvanti"));
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 0);
    EXPECT_EQ(p.Label1->text(), "Veranda");
    EXPECT_EQ(tablesShown(p), (QList<int>{21, 22, 23, 24, 25, 26, 27, 28}));
    for (int t : tablesShown(p)) EXPECT_EQ(station.screen.untouchable(p.Command1[t]), "") << "table " << t;
    station.screen.saveScreenshot("plan-second-room");
    // The last room: ">>" goes grey, a finger gets nothing from it.
    EXPECT_EQ(station.screen.untouchable(p.CmdSalaAvanti), "disabled");

    mainWindow().UltimoTavoloSbloccato = 22;
    ASSERT_TRUE(station.screen.tap("CmdSalaIndietro"));
    EXPECT_EQ(mainWindow().UltimoTavoloSbloccato, 0);
    EXPECT_EQ(p.Label1->text(), "Sala Interna");
    EXPECT_TRUE(p.CmdSalaAvanti->isEnabled());
    EXPECT_FALSE(p.CmdSalaIndietro->isEnabled());
    EXPECT_EQ(tablesShown(p).size(), 12);
}

// "Ristampa" opens the reprint window over the plan; its "Esci" closes it and the plan stays.
TEST(TouchPlan, ReprintKeyOpensTheReprintWindow) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    ModalScript script;
    script.expect("frmSelezionaRipristino").click("ImgSfondo(0)");
    ASSERT_TRUE(station.screen.tap(barKey(p, p.CmdRipristino, 3)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("frmSelezionaRipristino"));
    EXPECT_TRUE(p.isVisible());
}

// "Messaggi" and "Richieste Conto" open their windows over the plan; each is laid out for the
// screen and closes by its own key.
TEST(TouchPlan, MessagesAndBillRequestsOpenFromTheBar) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    const struct {
        QPushButton* key;
        int index;
        const char* window;
        const char* close;
        int closeNumber;  // the close key's number among the window's drawn keys
    } keys[] = {{p.CmdInvioMessaggio, 11, "frmInviaMessaggii", "CmdEsci", 3}, {p.CmdRichiesteConto, 12, "frmRichiesteConto", "CmdChiudi", 1}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.window);
        ModalScript script;
        script.expect(k.window).then([&](Form& f) {
            EXPECT_EQ(layoutFaults(&f, station.screen.screenRect()).join("\n").toStdString(), "");
            station.screen.saveScreenshot(k.window);
            EXPECT_TRUE(station.screen.tap(drawnKey(f, f.findChild<QPushButton*>(k.close), k.closeNumber)));
        });
        ASSERT_TRUE(station.screen.tap(barKey(p, k.key, k.index)));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(p.isVisible());
    }
}

// The bill requests and the quotes, smaller than the screen and shown modally over the plan, hide
// all of it: the plan's keys they block stood in view around them, dead to a touch.
TEST(TouchPlan, BillRequestsAndQuotesHideThePlan) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    QList<QWidget*> planKeys;
    for (QWidget* w : p.findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QPushButton*>(w) || w->objectName() == QLatin1String("LblPulsante"))) planKeys << w;
    ASSERT_FALSE(planKeys.isEmpty());
    const struct {
        QPushButton* key;
        int index;
        const char* window;
    } keys[] = {{p.CmdRichiesteConto, 12, "frmRichiesteConto"}, {p.CmdPreventivi, 1, "FrmCreaMenu"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.window);
        ModalScript script;
        script.expect(k.window).then([&](Form& f) {
            EXPECT_LT(f.width(), station.screen.screenRect().width());
            for (QWidget* key : planKeys) {
                const QPoint centre = TouchScreen::screenGeometry(key).center();
                EXPECT_NE(station.screen.windowAt(centre), &p) << TouchScreen::describe(key).toStdString() << " in sight";
            }
            f.Unload();
        });
        ASSERT_TRUE(station.screen.tap(barKey(p, k.key, k.index)));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(p.isVisible());
    }
}

// "Preventivi" opens the menu composer in quote mode: its texts, and only quotes listed.
TEST(TouchPlan, QuotesKeyOpensTheComposerInQuoteMode) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    dbZorid.exec("INSERT INTO Menu (Nome, DataCreazione, Presenzatarvo, MatricolaTarvo) VALUES "
                 "('Cena fissa', '2024-05-01 00:00:00', 'No', 'Menù'), ('Festa Rossi', '2024-05-02 00:00:00', 'No', 'Pre')");
    TablePlanForm& p = plan();
    QString caption, heading, frame, named;
    QStringList listed;
    ModalScript script;
    script.expect("FrmCreaMenu").then([&](Form& f) {
        auto& w = static_cast<FrmCreaMenu&>(f);
        caption = w.windowTitle();
        heading = w.lblStoricoMenù->text();
        frame = w.FrInputName->title();
        named = w.LblNomeMenù->text();
        for (const ListItem& it : w.ListaMenu->model().items()) listed << it.Text;
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdUscita, 5)));
    });
    ASSERT_TRUE(station.screen.tap(barKey(p, p.CmdPreventivi, 1)));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(caption, "Preventivi");
    EXPECT_EQ(heading, "Preventivi salvati");
    EXPECT_EQ(frame, "Inserisci nome Preventivo");
    EXPECT_EQ(named, "Preventivo");
    EXPECT_EQ(listed, QStringList({"Festa Rossi"}));
}

TEST(TouchPlan, DishesInServiceOpenAndClose) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    ASSERT_TRUE(station.screen.tap("cmdStampaForm"));
    EXPECT_TRUE(p.FrPiattiServizio->isVisible());
    EXPECT_TRUE(TouchScreen::screenGeometry(p.FrPiattiServizio).intersects(station.screen.screenRect()));
    // The panel is placed wide and low when shown: its list and the room's covers and takings stay
    // inside it (they were laid out for a tall panel and fell below its edge, out of sight).
    for (const char* name : {"ListPiatti", "lblCop", "LblTotCop", "lblEuro", "LblTotIncasso"}) {
        auto* w = p.FrPiattiServizio->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(p.FrPiattiServizio->contentsRect().contains(w->geometry())) << name;
    }
    station.screen.saveScreenshot("plan-dishes-in-service");
    ASSERT_TRUE(station.screen.tap("cmdStampaForm"));
    EXPECT_FALSE(p.FrPiattiServizio->isVisible());
}

// "Cassa" leads to the till and the till's "Tavoli" back; "Menù funzioni" to the main window,
// whose keys show with their faces; "CHIUDI" there ends the program after its question.
TEST(TouchPlan, TillMainWindowAndTheWayOut) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& p = plan();
    ASSERT_TRUE(station.screen.tap(barKey(p, p.CmdPuntoCassa, 14)));
    Form* till = formregistry::find("PrincipaleCassa");
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(till->isVisible());
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(layoutFaults(till, station.screen.screenRect()).join("\n").toStdString(), "");
    station.screen.saveScreenshot("till-window");
    ASSERT_TRUE(station.screen.tap("CmdOrdalis"));  // "Tavoli"
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(till->isVisible());

    ASSERT_TRUE(station.screen.tap(barKey(p, p.SSUscita, 5)));
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->isVisible());
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(layoutFaults(main, station.screen.screenRect()).join("\n").toStdString(), "");
    station.screen.saveScreenshot("main-window");
    // The menu's keys are drawn and can be touched; the loading frame is gone once a key returns.
    auto* loading = main->control("CaricamentoInCorso");
    ASSERT_NE(loading, nullptr);
    for (const char* key : {"CmdLavoraZorid", "CmdEsciProgramma"}) {
        SCOPED_TRACE(key);
        QWidget* caption = menuSkin(*main, key, "LblPulsante");
        EXPECT_EQ(station.screen.untouchable(caption), "");
        auto* face = qobject_cast<SkinImage*>(menuSkin(*main, key, "ImgSfondo"));
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->isVisible() && face->hasPicture());
    }
    QWidget* leave = menuSkin(*main, "CmdEsciProgramma", "LblPulsante");
    std::optional<int> ended;
    setEndProgramHook([&](int code) { ended = code; });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Vuoi uscire dal programma?" - no
        ASSERT_TRUE(station.screen.tap(leave));
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(ended.has_value());
        EXPECT_FALSE(loading->isVisible());
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").then([&](Form&) {
            EXPECT_EQ(station.screen.windows().value(0)->objectName(), "FrmNewMsgBox");
            station.screen.saveScreenshot("leaving-question");
            station.screen.tap("LblPulsante(0)");  // "OK", drawn as a skin
        });
        ASSERT_TRUE(station.screen.tap(leave));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(ended, 0);
    setEndProgramHook({});
}
