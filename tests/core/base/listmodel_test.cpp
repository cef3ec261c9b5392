#include "core/base/listmodel.h"
#include "core/forms/listview.h"
#include "platform/apperror.h"
#include "uifixture.h"

#include <QApplication>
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

namespace {
// A maker of numbered rows that counts what it was asked for.
struct NumberedRows {
    std::vector<std::pair<int, int>> asked;  // (first, n)
    ListModel::RowMaker maker() {
        return [this](int first, int n) {
            asked.push_back({first, n});
            std::vector<ListItem> rows(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                rows[size_t(k)].Text = QString::number(first + k);
                rows[size_t(k)].setSubItems(1, "r");
            }
            return rows;
        };
    }
};
}  // namespace

// A list of rows on demand counts them all and makes only the blocks asked for, once; the
// selection lives on made rows; what needs every row makes the rest, in order, and then the list
// is an ordinary one again.
TEST(ListModel, RowsOnDemandAreMadeInBlocksWhenFirstAsked) {
    const int block = ListModel::kOnDemandBlock;
    NumberedRows made;
    ListModel m;
    int told = 0;
    m.subscribe([&] { ++told; });
    m.setRowsOnDemand(10 * block + 3, made.maker());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(m.count(), 10 * block + 3);
    EXPECT_EQ(m.rowsMade(), 0);
    EXPECT_EQ(m.item(2 * block + 5).Text, QString::number(2 * block + 5));
    EXPECT_EQ(m.item(2 * block + 1).Text, QString::number(2 * block + 1));
    EXPECT_EQ(m.item(10 * block + 3).Text, QString::number(10 * block + 3));  // the short last block
    EXPECT_EQ(made.asked, (std::vector<std::pair<int, int>>{{2 * block + 1, block}, {10 * block + 1, 3}}));
    EXPECT_EQ(m.rowsMade(), block + 3);
    EXPECT_EQ(errorOf([&] { m.item(10 * block + 4); }), ctlerr::IndexOutOfBounds);

    m.select(5 * block);
    EXPECT_EQ(m.selectedIndex(), 5 * block);
    m.select(2 * block + 5, false);
    EXPECT_EQ(m.selectedIndex(), 2 * block + 5);
    EXPECT_FALSE(m.item(5 * block).Selected);
    EXPECT_EQ(m.rowsMade(), 2 * block + 3);

    m.item(3).setSubItems(2, "edited");  // an edited row keeps its edit when the rest is made
    m.SortKey = 0;
    m.SortDescending = true;
    m.sort();  // needs every row
    EXPECT_FALSE(m.rowsOnDemand());
    EXPECT_EQ(m.count(), 10 * block + 3);
    EXPECT_EQ(made.asked.size(), 11u);
    int edited = 0;
    for (const ListItem& it : m.items()) edited += it.SubItems(2) == "edited";
    EXPECT_EQ(edited, 1);

    // A maker that makes fewer rows leaves the others empty; clear forgets the maker.
    m.setRowsOnDemand(4, [](int, int) { return std::vector<ListItem>(1); });
    EXPECT_EQ(m.items().size(), 4u);
    m.setRowsOnDemand(4, made.maker());
    m.clear();
    EXPECT_EQ(m.count(), 0);
    EXPECT_FALSE(m.rowsOnDemand());
    m.add("a");
    EXPECT_EQ(m.count(), 1);
}

// A view shows a list of rows on demand at its full length and makes only the rows it draws or
// is clicked on.
TEST(ListView, ShowsRowsOnDemandMakingOnlyWhatItShows) {
    UiFixture site;
    ListModel shared;
    shared.addColumn("N", 1500);
    ListView view(&shared, nullptr);
    view.resize(300, 200);
    NumberedRows made;
    shared.setRowsOnDemand(100000, made.maker());
    view.show();
    QApplication::processEvents();
    QAbstractItemModel* shown = view.QTreeView::model();
    EXPECT_EQ(shown->rowCount(), 100000);
    EXPECT_EQ(shown->data(shown->index(77777, 0)).toString(), "77778");
    view.setCurrentIndex(shown->index(50000, 0));  // a touched row is the selected item
    QApplication::processEvents();
    EXPECT_EQ(shared.selectedIndex(), 50001);
    EXPECT_LE(shared.rowsMade(), 4 * ListModel::kOnDemandBlock);
}

// A list on demand filled as it is scrolled gives the view some of its first rows, more each
// time the view reaches the last it was given, and the rows up to one selected further on; each
// row the view is given is the list's row of that place. A list not so filled is given whole.
TEST(ListView, AListFilledAsScrolledGivesTheViewTheRowsScrolledTo) {
    UiFixture site;
    ListModel shared;
    shared.addColumn("N", 1500);
    ListView view(&shared, nullptr);
    view.resize(300, 200);
    view.setFilledAsScrolled(true);
    NumberedRows made;
    constexpr int rows = 8 * ListModelAdapter::kFirstShownRows + 17;
    shared.setRowsOnDemand(rows, made.maker());
    view.show();
    QApplication::processEvents();
    QAbstractItemModel* shown = view.QTreeView::model();
    EXPECT_EQ(shared.count(), rows);
    int given = shown->rowCount();
    EXPECT_GE(given, ListModelAdapter::kFirstShownRows);
    EXPECT_LT(given, rows);
    for (int scrolls = 0; given < rows && scrolls < 10; ++scrolls) {
        view.scrollToBottom();
        QApplication::processEvents();
        EXPECT_GT(shown->rowCount(), given);
        given = shown->rowCount();
    }
    EXPECT_EQ(given, rows);  // no more than the list holds
    EXPECT_EQ(shown->data(shown->index(rows - 1, 0)).toString(), QString::number(rows));

    // A new list starts from its first rows; a row selected further on is given with those before it.
    shared.setRowsOnDemand(rows - 1, made.maker());
    QApplication::processEvents();
    EXPECT_LT(shown->rowCount(), rows / 2);
    shared.select(rows - 5);
    QApplication::processEvents();
    EXPECT_GE(shown->rowCount(), rows - 5);
    EXPECT_EQ(view.currentIndex().row(), rows - 6);
    EXPECT_EQ(shown->data(view.currentIndex()).toString(), QString::number(rows - 5));
    EXPECT_EQ(shared.selectedIndex(), rows - 5);

    view.setFilledAsScrolled(false);
    EXPECT_EQ(shown->rowCount(), rows - 1);
}
