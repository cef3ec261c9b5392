/*
 * Checks SetColLista, which reads each column's sort state from the global VetStatoColonne and
 * sets header icons and the sort key on a ListModel. Marked builds the list and counts its change
 * notices, so a test can tell a completed call from one that stopped on an error. States must be
 * written after Marked is built, because its constructor clears the array.
 */
#include "core/base/listmodel.h"
#include "core/lists/columnmarks.h"
#include "uifixture.h"

#include <gtest/gtest.h>

namespace {

struct Marked {
    ListModel list;
    int refreshes = 0;
    explicit Marked(int columns, bool descending = false) {
        for (int c = 1; c <= columns; ++c) list.addColumn(QString("C%1").arg(c));
        list.SortDescending = descending;
        // The callback holds this object's address, so a Marked must stay where it was built.
        list.subscribe([this] { ++refreshes; });
        for (int i = 1; i < kMaxSortColumns; ++i) VetStatoColonne[i] = 0;
    }
    std::vector<int> icons() const {
        std::vector<int> v;
        for (int c = 1; c <= list.columnCount(); ++c) v.push_back(list.column(c).Icon);
        return v;
    }
};

}  // namespace

TEST(SetColLista, MarksHeadersByColumnState) {
    struct Case {
        std::vector<qint16> states;  // columns 1..n
        bool descending;
        std::vector<int> icons;
        int sortKey;
    };
    // State 2 shows icon 5 and state 4 icon 4 when descending; ascending, state 4 shows icon 3.
    // The key is the zero-based index of the last column with a positive state: {3, 0, -1} gives
    // 0.
    const Case cases[] = {
        {{2, 4, 1}, true, {5, 4, 1}, 2},
        {{0, 0, 4}, false, {0, 0, 3}, 2},
        {{3, 0, -1}, false, {2, 0, 0}, 0},
        {{1, 6, 0}, false, {1, 0, 0}, 1},  // 6 leaves the header but moves the sort key
    };
    for (const Case& c : cases) {
        UiFixture site;
        Marked m(static_cast<int>(c.states.size()), c.descending);
        // No case expects 7, so a key left unset would show.
        m.list.SortKey = 7;
        for (size_t i = 0; i < c.states.size(); ++i) VetStatoColonne[i + 1] = c.states[i];
        SetColLista(m.list, 0, static_cast<qint16>(c.states.size()), 0);
        EXPECT_EQ(m.icons(), c.icons);
        EXPECT_EQ(m.list.SortKey, c.sortKey);
        EXPECT_EQ(m.list.SortDescending, c.descending);  // order untouched
        EXPECT_EQ(m.list.ColumnHeaderIcons, "ListaIconeIntestazione");
        EXPECT_EQ(m.refreshes, 1);
        EXPECT_TRUE(site.logLines().isEmpty());
    }
    // the same array as the column-click sort
    VetStatoColonne[3] = 2;
    EXPECT_EQ(TipoColonnaLista[3], 2);
}

TEST(SetColLista, NoColumnsAndErrors) {
    UiFixture site;
    Marked none(2);
    none.list.SortKey = 1;
    SetColLista(none.list, 0, 0, 0);
    EXPECT_EQ(none.list.ColumnHeaderIcons, "ListaIconeIntestazione");
    EXPECT_EQ(none.list.SortKey, 1);
    EXPECT_EQ(none.refreshes, 1);

    // 51 columns: 1 to 50 marked, then the error; no refresh
    Marked wide(51);
    for (int i = 1; i <= 50; ++i) VetStatoColonne[i] = 1;
    SetColLista(wide.list, 0, 51, 0);
    EXPECT_EQ(wide.list.column(50).Icon, 1);
    // Column 50 was the last one marked before the error, and its key stays.
    EXPECT_EQ(wide.list.SortKey, 49);
    EXPECT_EQ(wide.refreshes, 0);
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines().last().endsWith("-frmPrincipale-SetColLista-]"));

    // a marked column beyond the list's columns
    Marked narrow(2);
    VetStatoColonne[3] = 1;
    SetColLista(narrow.list, 0, 3, 0);
    EXPECT_EQ(narrow.refreshes, 0);
    EXPECT_EQ(site.logLines().size(), 2);
}
