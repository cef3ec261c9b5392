#include "core/base/listmodel.h"
#include "core/forms/listview.h"
#include "platform/apperror.h"
#include "uifixture.h"

#include <QHeaderView>
#include "errorof.h"

#include <gtest/gtest.h>


TEST(ListModel, ItemsCountFromOneWithCellsTagsAndColours) {
    ListModel m;
    m.addColumn("Codice", 1000);
    m.addColumn("Descrizione", 3000);
    m.addColumn("Id", 0);  // hidden
    ListItem& a = m.add("001");
    a.setSubItems(1, "Pizza");
    a.setSubItems(2, "17");
    a.Tag = "piatto";
    a.cellForeColor[1] = RGB(255, 0, 0);
    m.add("002", 1, "k2").setSubItems(1, "Birra");  // inserted first

    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.item(1).Text, "002");
    EXPECT_EQ(m.item(2).cell(1), "Pizza");
    EXPECT_EQ(m.item(2).SubItems(2), "17");
    EXPECT_EQ(m.item(2).SubItems(5), "");
    EXPECT_EQ(m.item(2).cellColor(1), RGB(255, 0, 0));
    EXPECT_EQ(m.item(2).cellColor(0), syscolor::WindowText);
    EXPECT_EQ(m.item("k2").SubItems(1), "Birra");
    EXPECT_FALSE(m.column(3).visible());

    EXPECT_EQ(errorOf([&] { m.item(0); }), 35600);
    EXPECT_EQ(errorOf([&] { m.item(3); }), 35600);
    EXPECT_EQ(errorOf([&] { m.add("x", 0, "k2"); }), 35602);
    EXPECT_EQ(errorOf([&] { m.item("nessuna"); }), 35601);

    m.SortKey = 1;
    m.sort();
    EXPECT_EQ(m.item(1).SubItems(1), "Birra");
    m.SortDescending = true;
    m.sort();
    EXPECT_EQ(m.item(1).SubItems(1), "Pizza");
    m.remove(1);
    EXPECT_EQ(m.count(), 1);
}

TEST(ListView, ShowsTheModelAndWritesChecksBack) {
    UiFixture site;
    ListModel shared;
    shared.addColumn("Nome", 1500);
    shared.addColumn("Segreto", 0);
    shared.Checkboxes = true;
    ListView view(&shared, nullptr);
    shared.add("Mario").setSubItems(1, "x");
    shared.add("Anna");
    EXPECT_EQ(view.QTreeView::model()->rowCount(), 2);
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnWidth(0), 100);

    const QModelIndex first = view.QTreeView::model()->index(0, 0);
    view.QTreeView::model()->setData(first, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(shared.item(1).Checked);
    shared.select(2);
    EXPECT_EQ(view.currentIndex().row(), 1);
    shared.item(1).Text = "Mario Rossi";  // edited in place, then shown
    view.refresh();
    EXPECT_EQ(view.QTreeView::model()->data(first).toString(), "Mario Rossi");
}

TEST(ListView, ItemsAddedAtTheEndAreInsertedRowsNotAFreshView) {
    UiFixture site;
    ListModel shared;
    shared.addColumn("Nome", 1500);
    ListView view(&shared, nullptr);
    QAbstractItemModel* shown = view.QTreeView::model();
    int resets = 0, inserted = 0, told = 0;
    QObject::connect(shown, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        EXPECT_EQ(first, last);
        EXPECT_EQ(first, shared.count() - 1);  // the row just appended
        ++inserted;
    });
    shared.subscribe([&] { ++told; });  // a listener of every change still hears each one
    shared.add("Anna");
    shared.select(1);
    resets = 0;
    for (int i = 0; i < 500; ++i) shared.add(QString("Cliente %1").arg(i)).setSubItems(1, "x");
    shared.add("Ultimo", shared.count() + 1);  // the position after the last is an append too
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 502);
    EXPECT_EQ(told, 503);
    EXPECT_EQ(shown->rowCount(), 502);
    EXPECT_EQ(shown->data(shown->index(501, 0)).toString(), "Ultimo");
    EXPECT_EQ(view.currentIndex().row(), 0);  // the selection stays where it was
    EXPECT_EQ(shared.selectedIndex(), 1);

    shared.add("Primo", 1);  // an item put in front: the view is built again
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(shown->data(shown->index(0, 0)).toString(), "Primo");
    EXPECT_EQ(view.currentIndex().row(), 1);
}
