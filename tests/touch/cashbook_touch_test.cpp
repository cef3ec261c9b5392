// The cash book by touch on the demo station, in Italian and in English: the main menu's "Prima
// Nota", the window laid out with its entry panel open, an income and an expense typed and
// confirmed on the keypad the touched amount brings, the totals and the balance read back, then
// "ESCI".
#include "core/base/featuretocome.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/cashbook/frmprimanota.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::Currency;

class TouchCashBook : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchCashBook, FromTheMenuAnIncomeAndAnExpenseAndTheBalance) {
    TouchStation station("MAGAZZINO", {}, QString::fromLatin1(GetParam()));
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const QString shot = QStringLiteral("cash-book-") + QString::fromLatin1(GetParam()).toLower();
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdPrimaNota")));
    auto* w = qobject_cast<frmPrimaNota*>(formregistry::find("frmPrimaNota"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    const int listHeight = w->ListaPrimaNota->height();

    // One entry by touch: "Nuovo", the amount in its box, "Conferma" (its notice answered).
    const auto enter = [&](QLineEdit* amount, Currency value) {
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdAggiungi, 2)));
        ASSERT_TRUE(w->panelShown());
        QCoreApplication::processEvents();
        // The panel open, laid out with the list still beside it.
        EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
        EXPECT_TRUE(screen.untouchable(w->ListaPrimaNota).isEmpty()) << screen.untouchable(w->ListaPrimaNota).toStdString();
        // The touched amount brings the on-screen keypad aimed at it; a finger types the amount.
        QStringList typedInto;
        {
            ModalScript keypad;
            keypad.expect("frmTastiera").then([&](Form& f) {
                auto& kb = static_cast<frmTastiera&>(f);
                typedInto << kb.NomeDestinazione();
                ASSERT_TRUE(screen.tap(kb.ssNumeri[10]));  // Cancella tutto
                for (const QChar k : amountText(value, false)) ASSERT_TRUE(tapCaption(screen, &kb, QString(k)));
                ASSERT_TRUE(screen.tap(kb.ssInvio));
            });
            ASSERT_TRUE(screen.tap(amount));
            EXPECT_EQ(keypad.pending(), 0);
        }
        EXPECT_EQ(typedInto, QStringList{amount->objectName()});
        EXPECT_EQ(amount->text(), amountText(value, false));
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_TRUE(screen.tap(w->cmdConferma));
        EXPECT_FALSE(w->panelShown());
    };
    enter(w->txtImportoEntrata, Currency::fromRaw(254000));  // 25,40 in
    screen.saveScreenshot(shot);
    EXPECT_EQ(w->ListaPrimaNota->height(), listHeight);  // the panel's room back to the list
    enter(w->TxtImportoUscita, Currency::fromRaw(101500));  // 10,15 out
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 2);
    EXPECT_EQ(w->ListaPrimaNota->model().count(), 2);
    EXPECT_EQ(w->txtEntrate->text(), amountText(Currency::fromRaw(254000), false));
    EXPECT_EQ(w->txtUscite->text(), amountText(Currency::fromRaw(101500), false));
    EXPECT_EQ(w->TxtTotale->text(), amountText(Currency::fromRaw(152500), false));

    // A row of the list opens in the panel; "Annulla" closes it.
    ListView* list = w->ListaPrimaNota;
    const QRect first = list->visualRect(list->QTreeView::model()->index(0, 5));
    screen.tapAt(list->viewport()->mapToGlobal(first.center()));
    ASSERT_TRUE(w->panelShown());
    EXPECT_FALSE(w->txtImportoEntrata->text().isEmpty() && w->TxtImportoUscita->text().isEmpty());
    QCoreApplication::processEvents();
    screen.saveScreenshot(shot + "-entry");
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    ASSERT_TRUE(screen.tap(w->cmdAnnulla));
    EXPECT_FALSE(w->panelShown());

    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 7)));
    EXPECT_EQ(formregistry::find("frmPrimaNota"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Languages, TouchCashBook, ::testing::Values("Italiano", "English"));
