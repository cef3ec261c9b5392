// The designer's small controls and pickers: type-ahead list, popup menu closing once, client
// rectangle, variable-object and align choices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "labeldesigner/common/customcontrols.h"
#include "labeldesigner/dialogs/pickers.h"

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

// The variable-object picker hands back the chosen names in the list's order, and nothing when the
// list was empty; the align form offers only "No Change" and "Center on Label" until the caller
// says more than one object is selected.
TEST(PickersTest, VariableObjectChoiceAndAlignChoices) {
    TSelectVarObjectFrm pick;
    pick.captionText = "Select the variable object(s) to paste to:";
    pick.multiSelect = true;
    pick.names = {"A", "B", "C"};
    pick.FormShow();
    EXPECT_EQ(pick.VarObjectGRB->title(), pick.captionText);
    EXPECT_TRUE(pick.VarObjectLsb->item(0)->isSelected());
    pick.VarObjectLsb->item(0)->setSelected(false);
    pick.VarObjectLsb->item(2)->setSelected(true);  // clicked first
    pick.VarObjectLsb->item(0)->setSelected(true);
    pick.OKBtnClick();
    EXPECT_EQ(pick.names, QStringList({"A", "C"}));
    EXPECT_EQ(pick.result(), int(QDialog::Accepted));

    TSelectVarObjectFrm empty;
    empty.FormShow();
    EXPECT_EQ(empty.VarObjectLsb->count(), 0);
    empty.OKBtnClick();
    EXPECT_TRUE(empty.names.isEmpty());

    TAlignDlg align;
    const auto usable = [&] {
        QStringList on;
        for (QRadioButton* r : align.findChildren<QRadioButton*>())
            if (r->isEnabled()) on << r->objectName();
        on.sort();
        return on;
    };
    EXPECT_EQ(usable(), QStringList({"HCenterForm", "HNoChange", "VCenterForm", "VNoChange"}));
    EXPECT_TRUE(align.HNoChange->isChecked() && align.VNoChange->isChecked());
    align.EnableEdgeChoices();
    EXPECT_EQ(usable().size(), 10);
}
