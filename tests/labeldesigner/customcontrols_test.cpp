// The designer's small controls: type-ahead list, popup menu closing once, client rectangle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "labeldesigner/common/customcontrols.h"

using namespace labeldesigner;

TEST(CustomControlsTest, TypeAheadOverTheWholePrefix) {
    TMARLOXListbox list;
    list.addItems({"Anna", "Bert", "Berta"});
    QStringList clicked;
    QString keys;
    list.OnClick = [&](int row) { clicked << list.item(row)->text(); };
    list.OnKeyPress = [&](QChar k) { keys += k; };
    QTest::keyClicks(&list, "berta");
    EXPECT_EQ(list.currentItem()->text(), "Berta");
    EXPECT_EQ(list.SearchText, "berta");
    EXPECT_EQ(keys, "berta");
    EXPECT_EQ(clicked.last(), "Berta");
    QTest::keyClick(&list, Qt::Key_X);  // nothing matches: the search restarts with x alone
    EXPECT_EQ(list.SearchText, "x");
    EXPECT_EQ(list.currentItem()->text(), "Berta");
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(list.SearchText, "");
    EXPECT_TRUE(list.typeAhead(QChar(8)));  // Backspace on an empty prefix searches with it
    EXPECT_EQ(list.currentItem()->text(), "Anna");

    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.item(2)->setSelected(true);
    list.SearchText.clear();
    list.typeAhead('b');
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(), "Bert");
}

TEST(CustomControlsTest, PopupMenuReportsItsCloseOnce) {
    TMARLOXPopupMenu menu;
    QAction* item = menu.addAction("Rename");
    int closes = 0;
    menu.OnClose = [&](QObject* sender) {
        EXPECT_EQ(sender, &menu);
        ++closes;
    };
    menu.Popup(QPoint(10, 10));
    EXPECT_EQ(TMARLOXPopupMenu::ActiveMenu(), &menu);
    item->trigger();
    menu.hide();  // an item chosen closes the menu
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(TMARLOXPopupMenu::ActiveMenu(), nullptr);
    menu.Popup(QPoint(10, 10));
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    menu.hide();
    EXPECT_EQ(closes, 2);

    TMARLOXPopupMenu silent;
    silent.addAction("x");
    silent.Popup(QPoint(0, 0));
    silent.hide();
    EXPECT_EQ(TMARLOXPopupMenu::ActiveMenu(), nullptr);
}

TEST(CustomControlsTest, ScrollBoxReportsItsClientRect) {
    TMarloxScrollBox box;
    QRect seen;
    box.OnAdjustClientRect = [&](QObject*, QRect r) { seen = r; };
    box.resize(300, 200);
    box.show();
    QApplication::processEvents();
    EXPECT_EQ(seen, box.viewport()->rect());
    EXPECT_GT(seen.width(), 0);
}
