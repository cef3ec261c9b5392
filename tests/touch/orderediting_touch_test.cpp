// The order window's row commands worked by touch on the demo site: a dish's quantity typed on the
// keypad, its price changed on the price panel, the message frame and the search panel opened and
// closed, the row deleted; each panel laid out for the screen. The reason window and the terminal
// choice pass the layout check too.
#include "core/base/listmodel.h"
#include "core/base/featuretocome.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/deletereason.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/orders/terminalchoice.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QWidget* keyWithCaption(QWidget* window, const QString& caption) {
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().simplified() == caption) return b;
    return nullptr;
}

void tapRow(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row - 1, col::Descrizione));
    screen.tapAt(list->viewport()->mapToGlobal(r.center()));
}

std::string faults(QWidget* w, const TouchScreen& screen) { return layoutFaults(w, screen.screenRect()).join("\n").toStdString(); }

}  // namespace

TEST(TouchOrderEditing, KeypadPricePanelMessagesSearchAndDelete) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    clearFeaturesTouched();
    ModalScript script;
    script.expect(screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        QWidget* category = keyWithCaption(&w, "Primi");
        ASSERT_NE(category, nullptr);
        ASSERT_TRUE(screen.tap(category));
        QWidget* dish = keyWithCaption(&w, "Tagliatelle");
        ASSERT_NE(dish, nullptr);
        ASSERT_TRUE(screen.tap(dish));
        ASSERT_EQ(w.LstPortate().count(), 1);
        // The keypad types the selected row's quantity.
        ASSERT_TRUE(screen.tap("ssNumeri(3)"));
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "13");
        // The price panel: a new unit price typed on the keypad.
        ASSERT_TRUE(screen.tap("cmdCambiaPrezzo"));
        ASSERT_TRUE(w.frVariaPrezzo->isVisible());
        screen.saveScreenshot("order-price-panel");
        EXPECT_EQ(layoutFaults(w.frVariaPrezzo, screen.screenRect()).join("\n").toStdString(), "");
        ASSERT_TRUE(screen.tap("ssNumeri(9)"));
        EXPECT_EQ(w.txtDato->text(), "9");
        // A touch on the quantity selects its text: the first digit replaces it.
        ASSERT_TRUE(screen.tap(w.TxtQtaVariaPrezzo));
        ASSERT_TRUE(screen.tap("ssNumeri(2)"));
        EXPECT_EQ(w.TxtQtaVariaPrezzo->text(), "2");
        ASSERT_TRUE(screen.tap("cmdAcquisisci"));
        EXPECT_FALSE(w.frVariaPrezzo->isVisible());
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::PrezzoUnitario), "9,00");
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "2");
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "18,00");
        // The messages to the production centres, opened and closed; on the small screen each
        // of as many messages as it has keys is a key of its own, the last one sent.
        const QStringList saved = restaurantState().MessaggiSegue;
        QStringList messages;
        for (int k = 1; k <= 28; ++k) messages << QString("Messaggio %1").arg(k);
        restaurantState().MessaggiSegue = messages << QString();
        ASSERT_TRUE(screen.tap("CmdFrameMsg"));
        ASSERT_TRUE(w.FrMessaggi->isVisible());
        screen.saveScreenshot("order-messages");
        EXPECT_EQ(layoutFaults(w.FrMessaggi, screen.screenRect()).join("\n").toStdString(), "");
        if (screen.isLayout1024()) {
            ASSERT_TRUE(screen.tap("CmdEsci"));
        } else {
            ASSERT_TRUE(screen.tap("CmdMessaggio(27)"));
            ASSERT_EQ(w.LstPortate().count(), 2);
            EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Descrizione), "Messaggio 28");
        }
        EXPECT_FALSE(w.FrMessaggi->isVisible());
        restaurantState().MessaggiSegue = saved;
        // The search panel, opened and closed.
        ASSERT_TRUE(screen.tap("CmdCerca"));
        ASSERT_TRUE(w.FrameCercaProdotti->isVisible());
        EXPECT_GT(w.LstCercaProdView->model().count(), 0);
        screen.saveScreenshot("order-search");
        EXPECT_EQ(layoutFaults(w.FrameCercaProdotti, screen.screenRect()).join("\n").toStdString(), "");
        ASSERT_TRUE(screen.tap("CmdFrmCercaProd"));
        EXPECT_FALSE(w.FrameCercaProdotti->isVisible());
        // A new row goes without questions.
        tapRow(screen, w.LstPortateView, 1);
        ASSERT_TRUE(screen.tap("cmdEliminaPortata"));
        EXPECT_EQ(w.LstPortate().count(), screen.isLayout1024() ? 0 : 1);
        EXPECT_EQ(faults(&w, screen), "");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    script.expect("frmInfo");  // "Nessuna Modifica effettuata"
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
    // No feature still to come was touched.
    EXPECT_EQ(featuresTouched(), QStringList()) << featuresTouched().join(", ").toStdString();
}

TEST(TouchOrderEditing, ReasonWindowAndTerminalChoiceAreLaidOut) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    for (Form* dialog : std::initializer_list<Form*>{&form<frmMotivoEli>(), &form<frmSceltaTarvo>()}) {
        showAtScreenOrigin(dialog);
        saveWindowPicture(dialog, dialog->name(), station.screen.size());
        EXPECT_EQ(faults(dialog, station.screen), "") << dialog->name().toStdString();
        dialog->Unload();
    }
}

// A stored row deleted by touch: the reason window's drawn "Annulla" keeps the row and records
// nothing; its drawn "Conferma" records the reason and takes the row out of the order.
TEST(TouchOrderEditing, AStoredRowIsDeletedOnlyByTheReasonWindowsConfirm) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString orderWindow = screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600";
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
    {
        ModalScript script;
        script.expect(orderWindow).then([&](Form& f) {
            auto& w = static_cast<OrderForm&>(f);
            w.txtCoperti->setText("2");
            ASSERT_TRUE(screen.tap(keyWithCaption(&w, "Primi")));
            ASSERT_TRUE(screen.tap(keyWithCaption(&w, "Tagliatelle")));
            ASSERT_TRUE(screen.tap("SSConfermaMod"));
        });
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
        ASSERT_EQ(script.pending(), 0);
    }
    const auto reasonKey = [&](int button) {
        return [&screen, button](Form& f) {
            QWidget* key = skinKey(f, button);
            ASSERT_NE(key, nullptr) << button;
            ASSERT_TRUE(screen.tap(key));
        };
    };
    ModalScript script;
    script.expect(orderWindow).then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_EQ(w.LstPortate().count(), 1);
        tapRow(screen, w.LstPortateView, 1);
        ASSERT_TRUE(screen.tap("cmdEliminaPortata"));  // "Annulla" on the reason window
        EXPECT_EQ(w.LstPortate().count(), 1);
        EXPECT_EQ(w.LstPortateEliminate().count(), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PortateEliminate").toInt(), 0);
        tapRow(screen, w.LstPortateView, 1);
        ASSERT_TRUE(screen.tap("cmdEliminaPortata"));  // "Conferma"
        EXPECT_EQ(w.LstPortate().count(), 0);
        EXPECT_EQ(w.LstPortateEliminate().count(), 1);
        EXPECT_EQ(dbZorid.scalar("SELECT portata FROM PortateEliminate").toString(), "Tagliatelle");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    script.expect("frmMotivoEli").then(reasonKey(2));
    script.expect("frmMotivoEli").then(reasonKey(1));
    script.expect("frmInfo");
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
}

// A dish chosen from the search panel becomes the row the keypad works on and the row shown
// selected, as a dish tapped on its page does.
TEST(TouchOrderEditing, TheDishFoundBySearchIsTheRowTheKeypadTypes) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ModalScript script;
    script.expect(screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        QWidget* category = keyWithCaption(&w, "Primi");
        ASSERT_NE(category, nullptr);
        ASSERT_TRUE(screen.tap(category));
        QWidget* dish = keyWithCaption(&w, "Tagliatelle");
        ASSERT_NE(dish, nullptr);
        ASSERT_TRUE(screen.tap(dish));
        ASSERT_EQ(w.LstPortate().count(), 1);
        tapRow(screen, w.LstPortateView, 1);
        ASSERT_EQ(w.LstPortate().selectedIndex(), 1);
        ASSERT_TRUE(screen.tap("CmdCerca"));
        ASSERT_TRUE(w.FrameCercaProdotti->isVisible());
        ASSERT_GT(w.LstCercaProdView->model().count(), 0);
        const QString found = w.LstCercaProdView->model().item(1).Text;
        tapRow(screen, w.LstCercaProdView, 1);
        EXPECT_FALSE(w.FrameCercaProdotti->isVisible());
        ASSERT_EQ(w.LstPortate().count(), 2);
        EXPECT_EQ(w.LstPortate().item(2).Text, found);
        EXPECT_EQ(w.LstPortate().selectedIndex(), 2);
        ASSERT_TRUE(screen.tap("ssNumeri(3)"));
        EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Qta), "13");
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "1");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    script.expect("frmInfo");
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
}
