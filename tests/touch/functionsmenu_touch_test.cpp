// The tree of functions of a warehouse station by touch: it stands in front of the main menu where
// it hides none of the menu's keys, the windows it opens come over it, and each window closed gives
// the front back to it, also when the main menu came forward meanwhile.
#include "layoutcheck.h"
#include "service/menus/functionsmenu.h"
#include "touchstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

FrmMenuFunzioni* shownFunctionsMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<FrmMenuFunzioni*>(w); m && m->isVisible()) return m;
    return nullptr;
}

QPoint treeCentre(FrmMenuFunzioni& menu) {
    return menu.TreeView1->viewport()->mapToGlobal(menu.TreeView1->viewport()->rect().center());
}

// The visible keys of the main menu (not its background) that lie under the tree's window.
QStringList coveredKeys(QWidget& main, QWidget& menu) {
    QStringList covered;
    for (QWidget* w : main.findChildren<QWidget*>())
        if (w->window() == &main && w->isVisible() && isInteractiveControl(w) && w->size() != main.size() &&
            TouchScreen::screenGeometry(w).intersects(menu.frameGeometry()))
            covered << TouchScreen::describe(w);
    return covered;
}

// A function of the tree opened by a finger (a tap selects the row, a second one opens it).
Form* openFromTree(TouchScreen& screen, FrmMenuFunzioni& menu, const QString& text, const char* window) {
    const QList<QTreeWidgetItem*> found = menu.TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    if (found.size() != 1) return nullptr;
    menu.TreeView1->scrollToItem(found[0]);
    const QPoint row = menu.TreeView1->viewport()->mapToGlobal(menu.TreeView1->visualItemRect(found[0]).center());
    for (int tap = 0; tap < 2; ++tap) {
        EXPECT_EQ(screen.widgetAt(row), menu.TreeView1->viewport()) << "tap " << tap << " on " << text.toStdString();
        screen.tapAt(row);
    }
    Form* w = formregistry::find(window);
    EXPECT_TRUE(w && w->isVisible()) << window;
    return w && w->isVisible() ? w : nullptr;
}

}  // namespace

TEST(TouchFunctionsMenu, InFrontOfTheMainMenuAndBackInFrontWhenAWindowCloses) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* main = formByName("frmPrincipale");
    ASSERT_TRUE(main && main->isVisible());
    FrmMenuFunzioni* menu = shownFunctionsMenu();
    ASSERT_NE(menu, nullptr) << "the tree of functions shown at start";

    const auto inFront = [&](const char* when) {
        EXPECT_EQ(station.screen.windowAt(treeCentre(*menu)), menu) << when;
        EXPECT_EQ(coveredKeys(*main, *menu).join(", ").toStdString(), "") << when;
    };
    inFront("at start");
    EXPECT_EQ(layoutFaults(menu, station.screen.screenRect()).join("\n").toStdString(), "");
    station.screen.saveScreenshot("functionsmenu");

    // A window of the tree comes over it; closed, it gives the front back to the tree.
    Form* customers = openFromTree(station.screen, *menu, "Clienti", "frmClienti");
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(station.screen.windowAt(TouchScreen::screenGeometry(customers).center()), customers);
    ASSERT_TRUE(tapCaption(station.screen, customers, "Esci"));
    EXPECT_FALSE(customers->isVisible());
    inFront("after a window of the tree closed");

    // A window of the main menu closed brings the main menu forward, never over the tree.
    Form* suppliers = openFromMainMenu(station.screen, "CmdFornitori", "frmFornitori", "functionsmenu-suppliers");
    ASSERT_NE(suppliers, nullptr);
    ASSERT_TRUE(tapCaption(station.screen, suppliers, "Esci"));
    inFront("after a window of the main menu closed");
}

// Under a window manager, which puts a full-screen window in a layer of its own: the screen shows
// the tree where it stands, not the main menu over it.
TEST(TouchUnderWindowManager, TheTreeOfFunctionsShowsOnTheScreenOverTheMainMenu) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen (tools/under-window-manager.sh)";
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    FrmMenuFunzioni* menu = shownFunctionsMenu();
    ASSERT_NE(menu, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (!(menu->windowHandle() && menu->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The window manager restacks a moment later (longer on a busy machine): the screen is looked
    // at until it shows the tree, for up to five seconds.
    QWidget* tree = menu->TreeView1->viewport();
    int same = 0, all = 0;
    const auto look = [&] {
        const QRect r(tree->mapToGlobal(QPoint(0, 0)), tree->size());
        const QImage shot = menu->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
        const QImage drawn = tree->grab().toImage().scaled(shot.size());
        same = all = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2, ++all)
                if (shot.pixel(x, y) == drawn.pixel(x, y)) ++same;
        return all > 0 && 100 * same / all >= 90;
    };
    QTest::qWaitFor(look, 5000);
    ASSERT_GT(all, 0);
    EXPECT_GE(100 * same / all, 90) << "per cent of the tree on the screen";
}
