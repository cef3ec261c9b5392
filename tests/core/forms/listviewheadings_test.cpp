// A list's headings shown whole in any language, without pushing its last column out of view, and
// without changing the widths the station stores for it.
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "listheadings.h"
#include "uifixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

int rightEdge(ListView& list) {
    const QHeaderView* h = list.header();
    int right = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) right = std::max(right, h->sectionViewportPosition(c) + h->sectionSize(c));
    return right;
}

}  // namespace

TEST(ListHeadings, AnUntranslatedHeadingCutInItsStoredWidthIsShownWholeAndTheStoredWidthKept) {
    UiFixture site;
    ListView list;
    list.model().addColumn("Ragione Sociale", 600);
    list.model().addColumn("Cod.I", 150, 1);
    list.model().addColumn("Id", 0);
    list.model().changed();
    list.resize(600, 200);
    list.show();
    EXPECT_EQ(cutHeadings(&list), QStringList());
    EXPECT_EQ(list.model().column(1).Width, 600) << "what is stored for the list stays the station's";
    EXPECT_EQ(list.model().column(2).Width, 150);
    EXPECT_TRUE(list.header()->isSectionHidden(2)) << "a hidden column stays hidden";
}

TEST(ListHeadings, TheRoomAWidenedColumnTakesComesFromTheWidestTextColumn) {
    UiFixture site;
    ListView list;
    // The stock window's shape: a code column too narrow for "Product Code", a long description
    // and the stock figure at the right edge, all fitting the list in their stored widths.
    list.model().addColumn("Product Code", pixelsToTwips(30));
    list.model().addColumn("Description", pixelsToTwips(150));
    list.model().addColumn("Notes", pixelsToTwips(60));
    list.model().addColumn("# Stock", pixelsToTwips(70), 1);
    for (int r = 0; r < 40; ++r) list.model().add(QString::number(r));  // enough rows to scroll
    list.model().changed();
    list.resize(340, 200);
    list.show();
    EXPECT_EQ(cutHeadings(&list), QStringList());
    EXPECT_LE(rightEdge(list), list.viewport()->width()) << "\"# Stock\" stays in view";
    EXPECT_EQ(list.header()->sectionSize(3), 70) << "a figure column gives nothing";
    EXPECT_EQ(list.header()->sectionSize(2), 60) << "only the widest text column gives room";
    EXPECT_LT(list.header()->sectionSize(1), 150);
    EXPECT_EQ(list.model().column(2).Width, pixelsToTwips(150));

    // A wider list gives the description its stored width back.
    list.resize(600, 200);
    EXPECT_EQ(list.header()->sectionSize(1), 150);
}

TEST(ListHeadings, ShownWidthsByCase) {
    struct Case {
        const char* what;
        std::vector<ShownColumn> columns;
        int room;
        std::vector<int> shown;
    } cases[] = {
        {"headings fitting: the stored widths", {{80, 50, true}, {40, 30, false}}, 200, {80, 40}},
        {"a cut heading widened where there is room", {{20, 50, true}, {40, 30, false}}, 200, {50, 40}},
        {"a column kept out of sight by design", {{2, 50, true}, {40, 30, false}}, 200, {2, 40}},
        {"the widest text column gives room, not the figures", {{20, 50, true}, {100, 30, true}, {60, 60, false}}, 180, {50, 70, 60}},
        {"then the next widest, each down to its heading", {{20, 90, true}, {60, 40, true}, {50, 45, true}}, 140, {90, 40, 45}},
        {"stored widths already past the room: the widening stays within their total",
         {{20, 50, true}, {200, 30, true}, {60, 60, false}}, 100, {50, 170, 60}},
        {"no text column left to give: the list scrolls", {{20, 90, true}, {60, 60, false}}, 100, {90, 60}},
    };
    for (const Case& c : cases) EXPECT_EQ(columnWidthsShown(c.columns, c.room), c.shown) << c.what;
}
