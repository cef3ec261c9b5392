#include "uifixture.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A window with one list of three causals, shown on the screen; the finger goes through the
// window system as a real one does, so its lift-off reaches the list once it is open.
struct ComboWindow {
    QWidget window;
    QComboBox* combo = new QComboBox(&window);
    ComboWindow() {
        combo->addItems({"Vendita", "Conto Visione", "Omaggio"});
        combo->setCurrentIndex(1);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addStretch();
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWindow* handle() const { return window.windowHandle(); }
    QPoint centre() const { return combo->mapTo(&window, combo->rect().center()); }
    bool listOpen() const { return combo->view()->isVisible(); }
};

}  // namespace

// A finger resting on a list's box a little longer than a click opened the list and closed it
// again when lifted: on a touch screen the list never came up. The lift-off of the touch that
// opened the list leaves it open; a choice is then a tap on an entry, or the same finger slid
// onto one and lifted.
TEST(TouchCombos, TheFingerThatOpensAListDoesNotCloseIt) {
    UiFixture site;
    const int hold = QApplication::doubleClickInterval() + 150;
    {
        ComboWindow w;
        QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.centre());
        ASSERT_TRUE(w.listOpen());
        QTest::qWait(hold);
        QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, w.centre());
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.listOpen()) << "the list stays open after a long tap";

        QAbstractItemView* view = w.combo->view();
        const QPoint entry = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.listOpen());
        EXPECT_EQ(w.combo->currentText(), "Vendita");
    }
    {
        ComboWindow w;
        QTest::mousePress(w.handle(), Qt::LeftButton, {}, w.centre());
        ASSERT_TRUE(w.listOpen());
        QAbstractItemView* view = w.combo->view();
        const QPoint onEntry =
            w.window.mapFromGlobal(view->viewport()->mapToGlobal(view->visualRect(view->model()->index(2, 0)).center()));
        QTest::qWait(hold);
        QTest::mouseMove(w.handle(), onEntry);
        QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, onEntry);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.listOpen());
        EXPECT_EQ(w.combo->currentText(), "Omaggio") << "slid onto an entry and lifted there";
    }
}
