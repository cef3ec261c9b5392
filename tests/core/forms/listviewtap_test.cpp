// A list that opens its rows on a double click, touched by a finger: on a touch station a tap on
// the selected row opens it, once, however the taps arrive; elsewhere only the double click does.
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "uifixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct Taps {
    ListView list;
    int opened = 0;
    Taps() {
        list.model().addColumn("Carta", 2000);
        for (const char* name : {"Oro", "Argento", "Bronzo"}) list.model().add(name);
        list.model().changed();
        list.resize(300, 200);
        list.show();
        QObject::connect(&list, &QAbstractItemView::doubleClicked, [this] { ++opened; });
    }
    QPoint row(int r) { return list.visualRect(list.QTreeView::model()->index(r, 0)).center(); }
    void send(QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &e);
    }
    void tap(int r) {
        send(QEvent::MouseButtonPress, row(r));
        send(QEvent::MouseButtonRelease, row(r));
    }
    // Two taps close enough for the window system to call the second a double click.
    void doubleTap(int r) {
        tap(r);
        send(QEvent::MouseButtonDblClick, row(r));
        send(QEvent::MouseButtonRelease, row(r));
    }
};

struct TouchStationOn {
    bool was = interfaceSettings().TastieraVirtualeAttiva;
    explicit TouchStationOn(bool on) { interfaceSettings().TastieraVirtualeAttiva = on; }
    ~TouchStationOn() { interfaceSettings().TastieraVirtualeAttiva = was; }
};

}  // namespace

TEST(ListViewTaps, ATapOnTheSelectedRowOpensItOnATouchStation) {
    UiFixture site;
    TouchStationOn touch(true);
    Taps t;
    t.list.setTapOpensSelectedRow(true);
    t.tap(1);
    EXPECT_EQ(t.opened, 0) << "the first tap only selects";
    EXPECT_EQ(t.list.model().selectedIndex(), 2);
    t.tap(1);
    EXPECT_EQ(t.opened, 1);
    t.tap(2);  // another row: selected, not opened
    EXPECT_EQ(t.opened, 1);
    EXPECT_EQ(t.list.model().selectedIndex(), 3);
    t.doubleTap(0);  // quick taps on a row not selected yet: it opens once
    EXPECT_EQ(t.opened, 2);
    // A press on the selected row let go on another is no tap.
    t.send(QEvent::MouseButtonPress, t.row(0));
    t.send(QEvent::MouseButtonRelease, t.row(2));
    EXPECT_EQ(t.opened, 2);
}

TEST(ListViewTaps, OnlyADoubleClickOpensOffATouchStationOrWithoutTheRule) {
    UiFixture site;
    for (const bool touchStation : {false, true}) {
        TouchStationOn touch(touchStation);
        Taps t;
        t.list.setTapOpensSelectedRow(!touchStation);
        t.tap(1);
        t.tap(1);
        EXPECT_EQ(t.opened, 0) << touchStation;
        t.doubleTap(2);
        EXPECT_EQ(t.opened, 1) << touchStation;
    }
}

// A tree of functions (rows under a parent) opens the same way.
TEST(ListViewTaps, ATreesItemOpensByASecondTap) {
    UiFixture site;
    TouchStationOn touch(true);
    QTreeWidget tree;
    auto* shop = new QTreeWidgetItem(&tree, QStringList{"Prodotti / Magazzino"});
    auto* stock = new QTreeWidgetItem(shop, QStringList{"Magazzino"});
    tree.expandAll();
    tree.resize(300, 200);
    tree.show();
    openSelectedRowOnTap(&tree);
    QStringList opened;
    QObject::connect(&tree, &QTreeWidget::itemDoubleClicked, [&](QTreeWidgetItem* i) { opened << i->text(0); });
    const QPoint at = tree.visualItemRect(stock).center();
    for (int tap = 0; tap < 2; ++tap)
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tree.viewport(), &e);
        }
    EXPECT_EQ(opened, QStringList{"Magazzino"});
}
