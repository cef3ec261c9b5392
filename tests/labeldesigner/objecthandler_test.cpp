// The object handler on the stand-in engine: handle hit tests at their edges, the drag threshold,
// the Shift axis lock, a handle flipping over, cascading new objects, the in-place text's margins,
// Tab through the objects, keeping objects inside the printable area.
#include <gtest/gtest.h>

#include <tuple>

#include "labeldesigner/main/objecthandler.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/twips.h"

using namespace labeldesigner;
using namespace labelengine;

namespace {

// Stands in for the pad: repaint requests are only counted and cursor changes are dropped, so the
// handler can run without a window.
struct QuietView : HandlerView {
    int repaints = 0;
    void repaintPad() override { ++repaints; }
    void setPadCursor(Qt::CursorShape) override {}
};
// Reports itself as not showing and its text as empty even after open(), so the handler sees an
// editor in which nothing was ever typed. The count in opened shows whether one was asked for.
struct ClosedEditor : InPlaceEditor {
    int opened = 0;
    bool showing() const override { return false; }
    void open(const EditorRequest&) override { ++opened; }
    void close() override {}
    QString text() const override { return {}; }
};

// A label 10000 x 6000 twips with margins 100, 100, 200, 100.
const LabelCatalogue& testCatalogue() {
    // Parsed once and kept for the whole run, so the reference stays valid for the engine of each
    // fixture.
    static const LabelCatalogue c = LabelCatalogue::parse(QStringLiteral("Test|1|Test|10000|6000|100|100|200|100\n"));
    return c;
}

// The order of the members matters: h is built on view and editor, and e on the catalogue, so what
// is used comes first and is destroyed last.
struct HandlerFixture : ::testing::Test {
    StandInLabelEngine e{testCatalogue()};
    QuietView view;
    ClosedEditor editor;
    TObjHandler h{view, editor};
    // The screen resolution and the current engine are set outside the fixture object, so they
    // must be in place before a test touches h. At 96 ppi and zoom 100 one pixel is 15 twips.
    void SetUp() override {
        setScreenPpi(96);
        setEngine(&e);
        ASSERT_NE(e.NewLabel(QStringLiteral("Test")), 0);
        // Left, top, right and bottom edges, not a size: 9800 is 10000 less the 200 margin and
        // 5900 is 6000 less 100.
        h.printableArea = {100, 100, 9800, 5900};
        h.setZoom(100, 96);
    }
    // The engine is a member of the fixture and dies with it, so the pointer set in SetUp is
    // cleared before it can dangle.
    void TearDown() override {
        setEngine(nullptr);
        setScreenPpi(0);
    }
    Handle rect(int left, int top, int width = 1000, int height = 500, const QString& name = QStringLiteral("R")) {
        return e.AddObject(KindRectangle, name, left, top, width, height, 0, defaultAttributes(KindRectangle));
    }
    LabelObjectInfo info(Handle o) {
        LabelObjectInfo i;
        i.handle = o;
        e.GetInfo(i);
        return i;
    }
    // A press and release at one point with no move between, so it selects without dragging.
    // Coordinates are label twips.
    void click(int x, int y, Handle o, Qt::KeyboardModifiers m = {}) {
        h.MouseDown(x, y, 100, o, m);
        h.MouseUp(x, y);
    }
};

}  // namespace

// A pixel is first turned into view twips, 144 / 96 * 1440 = 2160, and the zoom is then divided
// out for label twips, 2160 / 1.5 = 1440.
TEST(PadMappingTest, ZoomAndHandleSizeAt96Ppi) {
    // zoom 150: the press at pixel (144, 72) is label (1440, 720), view (2160, 1080)
    EXPECT_EQ(padToLabelTwips(144, 96, 150), 1440);
    EXPECT_EQ(padToLabelTwips(72, 96, 150), 720);
    EXPECT_EQ(padToViewTwips(144, 96), 2160);
    EXPECT_EQ(padToViewTwips(72, 96), 1080);
    EXPECT_EQ(labelTwipsToPad(1440, 96, 150), 144);
    // about 5 device pixels at any zoom
    EXPECT_EQ(handleSizeFor(96, 100), 5);
    EXPECT_EQ(handleSizeFor(96, 50), 10);
    // Half of 5 comes out as the whole number 2, which is 4 device pixels at this zoom.
    EXPECT_EQ(handleSizeFor(96, 200), 2);
}

// The handles are numbered 1 top left, 2 top right, 3 bottom left and 4 bottom right; 0 means no
// handle.
TEST_F(HandlerFixture, HandlesAreGrabbedWithin71Twips) {
    const Handle r = rect(1000, 1000);
    LineObjAttr line;
    line.length = 2000;
    // The line is 30 twips thick, so its upper and lower corners lie within reach of each other.
    // Presses at the lower ones, y 3030, must still give 1 or 2, never 3 or 4.
    const Handle l = e.AddObject(KindLine, "L", 3000, 3000, 2000, 30, 0, line);
    struct Case {
        Handle o;
        int x, y, handle;
    };
    // The edges are not symmetric: 1000 - 72 still hits while 1000 + 72 misses, as for a square
    // running from 928 up to but not including 1072.
    for (const Case& c : {Case{r, 1000 - 71, 1000 - 71, 1}, Case{r, 1000 + 71, 1000 + 71, 1}, Case{r, 1000 - 72, 1000, 1},
                          Case{r, 1000 + 72, 1000, 0}, Case{r, 1000, 1000 + 72, 0}, Case{r, 2000, 1000, 2},
                          Case{r, 2000, 1500, 4}, Case{r, 1000, 1500, 3}, Case{l, 5000, 3000, 2}, Case{l, 5000, 3030, 2},
                          Case{l, 3000, 3030, 1}, Case{l, 4000, 3030, 0}})
        EXPECT_EQ(TObjHandler::HitHandle(c.o, c.x, c.y), c.handle) << c.x << "," << c.y;
    EXPECT_EQ(TObjHandler::HitHandle(kNoObject, 1000, 1000), 0);
}

TEST_F(HandlerFixture, ASingleObjectMovesOnlyPast200Twips) {
    const Handle r = rect(1000, 1000);
    // Both distances are 199, one short of the threshold, so the object stays and the release
    // returns to Idle.
    h.MouseDown(1500, 1200, 100, r, {});
    h.MouseMove(1699, 1399, {});
    h.MouseUp(1699, 1399);
    EXPECT_EQ(info(r).left, 1000);
    EXPECT_EQ(info(r).top, 1000);
    EXPECT_EQ(h.mode(), TObjHandler::Idle);

    // 200 on one axis is enough to start the move, and then the whole distance counts on both: the
    // 50 down is applied although it is below the threshold itself.
    h.MouseDown(1500, 1200, 100, r, {});
    h.MouseMove(1700, 1250, {});
    h.MouseUp(1700, 1250);
    EXPECT_EQ(info(r).left, 1200);
    EXPECT_EQ(info(r).top, 1050);
    // a drag is held inside the printable area, the size kept
    h.MouseDown(1700, 1250, 100, r, {});
    h.MouseMove(1700, 9000, {});
    h.MouseUp(1700, 9000);
    EXPECT_EQ(info(r).top + info(r).height, 5900);
    EXPECT_EQ(info(r).height, 500);
    EXPECT_EQ(h.cascadePoint(), QPoint(-1, -1));
}

TEST_F(HandlerFixture, ShiftResizeLocksTheAxisOfTheFirstMove) {
    const Handle r = rect(1000, 1000);
    click(1500, 1200, r);  // selected
    // The press names no object, yet it grabs handle 4 at (2000, 1500) because the rectangle is
    // already selected. Shift counts at the press; the moves below pass no modifier and the lock
    // still holds.
    h.MouseDown(2000, 1500, 100, kNoObject, Qt::ShiftModifier);
    EXPECT_EQ(h.mode(), TObjHandler::Resizing);
    EXPECT_EQ(h.axisLock(), TObjHandler::Undecided);
    // 10 across and 40 down decides for vertical. The lock is settled by this small move, well
    // below the 200 twips that moving an object needs.
    h.MouseMove(2010, 1540, {});
    EXPECT_EQ(h.axisLock(), TObjHandler::VerticalOnly);
    // The 400 across is ignored and the height becomes 1600 - 1000 = 600.
    h.MouseMove(2400, 1600, {});
    h.MouseUp(2400, 1600);
    EXPECT_EQ(info(r).width, 1000);
    EXPECT_EQ(info(r).height, 600);
    // a first move wider than high locks to horizontal
    click(1500, 1200, r);
    h.MouseDown(2000, 1600, 100, kNoObject, Qt::ShiftModifier);
    h.MouseMove(2040, 1610, {});
    EXPECT_EQ(h.axisLock(), TObjHandler::HorizontalOnly);
}

TEST_F(HandlerFixture, DraggingAnEdgeOverTheOtherFlipsTheHandle) {
    const Handle r = rect(1000, 1000);
    click(1500, 1200, r);
    // Handle 1 is the top left corner, so the right edge at 2000 and the bottom at 1500 stay fixed
    // through the drag.
    h.MouseDown(1000, 1000, 100, r, {});
    ASSERT_EQ(h.hitHandle(), 1);
    // The left edge passes the fixed right edge, so the box now spans 2000 to 2500 and the pointer
    // holds its right side: 1 becomes 2. The bounds follow during the drag, before the release.
    h.MouseMove(2500, 1000, {});
    EXPECT_EQ(h.hitHandle(), 2);
    EXPECT_EQ(h.bounds(), (TwipsRect{2000, 1000, 2500, 1500}));
    // The top passes the fixed bottom in the same way, giving 1500 to 1700, and 2 becomes 4.
    h.MouseMove(2500, 1700, {});  // and the top over the bottom
    EXPECT_EQ(h.hitHandle(), 4);
    h.MouseUp(2500, 1700);
    EXPECT_EQ(info(r).left, 2000);
    EXPECT_EQ(info(r).top, 1500);
    EXPECT_EQ(info(r).width, 500);
    EXPECT_EQ(info(r).height, 200);
}

TEST_F(HandlerFixture, NewObjectsCascadeInsideThePrintableArea) {
    std::vector<LabelObjectInfo> made;
    for (int i = 0; i < 3; ++i) {
        // The tool is back at -1 after each new object, so it has to be set again for each one.
        h.PendingTool = KindRectangle;
        h.AddNewObject(false);
        made.push_back(info(h.currentObject()));
    }
    EXPECT_EQ(made[0].left, 100);
    // The first object sits 180 below the top of the printable area, 100 + 180. Each later one
    // steps 180 right and 250 down, so the third is 360 and 500 away.
    EXPECT_EQ(made[0].top, 280);
    EXPECT_EQ(made[2].left, made[0].left + 360);
    EXPECT_EQ(made[2].top, made[0].top + 500);
    EXPECT_EQ(made[2].width, 2640);
    EXPECT_EQ(made[2].height, 840);
    EXPECT_EQ(made[1].name, "RECTANGLE_1");
    EXPECT_EQ(h.PendingTool, -1);
    EXPECT_EQ(h.selection(), std::vector<Handle>{h.currentObject()});
    // near the bottom the new object is moved up to end inside
    for (int i = 0; i < 20; ++i) {
        h.PendingTool = KindRectangle;
        h.AddNewObject(false);
    }
    const LabelObjectInfo last = info(h.currentObject());
    EXPECT_LE(last.top + last.height, 5900);
    EXPECT_LE(last.left + last.width, 9800);
    // lines by the tool's direction
    h.PendingTool = KindLine;
    h.VerticalLineTool = true;
    h.AddNewObject(false);
    EXPECT_EQ(info(h.currentObject()).width, 30);
    EXPECT_EQ(info(h.currentObject()).height, 2640);
}

// On a small label the cascade runs off the printable area after a few objects: each new object
// is moved left or up to end inside, and the cascade point goes with it, so the next one steps
// on from there (held at the right and bottom edges).
TEST_F(HandlerFixture, NewObjectsOnASmallLabelStepOnFromWhereTheyWereMovedIn) {
    h.printableArea = {180, 90, 4950, 1530};  // an address label
    QPoint expected(180, 90 + 180);
    for (int i = 0; i < 24; ++i) {
        h.PendingTool = KindRectangle;
        h.AddNewObject(false);
        const LabelObjectInfo o = info(h.currentObject());
        EXPECT_LE(o.top + o.height, 1530) << i;
        EXPECT_LE(o.left + o.width, 4950) << i;
        // The limit is applied to the expected point itself, so the next step starts from the held
        // position. For a 2640 x 840 rectangle the tops run 270, 520, then 690 instead of 770, and
        // stay at 690, while the left goes on by 180 until it is held at 2310.
        expected = {std::min(expected.x(), 4950 - o.width), std::min(expected.y(), 1530 - o.height)};
        EXPECT_EQ(QPoint(o.left, o.top), expected) << i;
        expected += QPoint(180, 250);
    }
}

TEST_F(HandlerFixture, TextMadeInPlaceFillsTheLabelWithEvenMargins) {
    // Passing true makes the text in place: the box is sized from the label and its margins
    // instead of taking a cascade position.
    h.PendingTool = KindText;
    h.AddNewObject(true);
    const LabelObjectInfo t = info(h.currentObject());
    EXPECT_EQ(t.left, 200);  // the larger of 100 and 200
    EXPECT_EQ(t.width, 10000 - 400);
    EXPECT_EQ(t.top, 100);
    EXPECT_EQ(t.height, 6000 - 200);
    // The object counts as still being created until its text is committed or another object
    // replaces it.
    EXPECT_EQ(h.objectBeingCreated(), t.handle);
    EXPECT_EQ(editor.opened, 1);
    ObjectAttributes a;
    e.GetAttributesEx(t.handle, a);
    EXPECT_NE(std::get<TextObjAttr>(a).variable, 0);
    EXPECT_EQ(std::get<TextObjAttr>(a).format.justification, 1 << 30);
    // a further new object drops the empty one being created
    h.PendingTool = KindRectangle;
    h.AddNewObject(false);
    // Only the rectangle is left; the text object had received no text and was removed from the
    // engine.
    EXPECT_EQ(e.EnumLabelObjects().size(), 1u);
}

// Each new object starts from its kind's record: every field the table does not name is 0.
TEST_F(HandlerFixture, NewObjectsStartFromTheirKindsRecord) {
    h.defaults.defaultFont = QStringLiteral("Arial, 12");
    h.defaults.logoFile = QStringLiteral("/labels/logo.png");
    h.defaults.allowFiveDigitBarcodes = true;
    h.defaults.carriedAddress = QStringLiteral("Mario Rossi\nVia Roma 1");
    // The format expected of the kinds that carry text: both fonts come from the default font, and
    // the background is set explicitly.
    TextFormatRec text;
    text.firstLineFont = text.otherLinesFont = QStringLiteral("Arial, 12");
    text.backgroundColour = 0x10FFFFFF;
    // Makes one object of the kind and returns its placement and attributes. std::get on the
    // result throws if the engine stored another kind's record, which fails the test.
    const auto made = [this](int kind, bool vertical = false) {
        h.PendingTool = kind;
        h.VerticalLineTool = vertical;
        h.AddNewObject(false);
        ObjectAttributes a;
        EXPECT_TRUE(e.GetAttributesEx(h.currentObject(), a)) << kind;
        return std::make_pair(info(h.currentObject()), a);
    };
    {
        TextObjAttr t;
        t.format = text;
        EXPECT_EQ(std::get<TextObjAttr>(made(KindText).second), t);
        // Ends the text object's creation, so that the next new object does not drop it as an
        // empty one.
        h.CommitTextEditor();
    }
    {
        AddrObjAttr a;
        a.format = text;
        // The carried address becomes the text of a new address object, and the five digit setting
        // is copied into its record.
        a.format.text = QStringLiteral("Mario Rossi\nVia Roma 1");
        a.barcodePosition = 1;
        a.fiveDigitBarcodes = kTrue;
        EXPECT_EQ(std::get<AddrObjAttr>(made(KindAddress).second), a);
    }
    {
        GraphicObjAttr g;
        g.fileName = QStringLiteral("/labels/logo.png");
        const auto [i, a] = made(KindGraphic);
        EXPECT_EQ(std::get<GraphicObjAttr>(a).source, 0);
        EXPECT_EQ(std::get<GraphicObjAttr>(a).fileName, g.fileName);
        EXPECT_EQ(std::get<GraphicObjAttr>(a).borderType, 0);
        EXPECT_EQ(QSize(i.width, i.height), QSize(1200, 1200));
    }
    EXPECT_EQ(std::get<RectObjAttr>(made(KindRectangle).second), (RectObjAttr{kFalse, 1, 0xFFFFFF, 0}));
    // The length is the same both ways; the second field is the orientation, 1 for vertical and 0
    // for horizontal.
    EXPECT_EQ(std::get<LineObjAttr>(made(KindLine, true).second), (LineObjAttr{2640, 1, 2, 0}));
    EXPECT_EQ(std::get<LineObjAttr>(made(KindLine).second), (LineObjAttr{2640, 0, 2, 0}));
    {
        BarcodeObjAttr b;
        b.font = QStringLiteral("Arial, 10");
        // Copied, because the pair returned by made is gone at the end of the statement. The font
        // is 10 points although the default is 12, and it is parsed first so that the exact
        // spelling of the description does not matter.
        const auto got = std::get<BarcodeObjAttr>(made(KindBarcode).second);
        EXPECT_EQ(parseFontDescription(got.font).points, 10);
        EXPECT_EQ(parseFontDescription(got.font).name, "Arial");
        EXPECT_EQ(std::make_tuple(got.data, got.textPosition, got.symbology, got.size, got.justification, got.link),
                  std::make_tuple(QString(), 2, 0, 1, 1, kNoObject));
    }
    {
        CounterObjAttr c;
        c.format = text;
        EXPECT_EQ(std::get<CounterObjAttr>(made(KindCounter).second), c);  // 1, 1, 3 digits, step 1, leading zeros
    }
    {
        DateTimeObjAttr d;
        d.format = text;
        EXPECT_EQ(std::get<DateTimeObjAttr>(made(KindDateTime).second), d);  // format 1, no time, 12 hours
    }
    {
        CircTextObjAttr c;
        c.font = QStringLiteral("Arial, 12");
        c.backgroundColour = 0x10FFFFFF;
        EXPECT_EQ(std::get<CircTextObjAttr>(made(KindCurvedText).second), c);
    }
}

TEST_F(HandlerFixture, TabWrapsAndShiftTabAdds) {
    const Handle a = rect(1000, 1000, 500, 500, "A");
    const Handle b = rect(2000, 1000, 500, 500, "B");
    const Handle c = rect(3000, 1000, 500, 500, "C");
    click(3200, 1200, c);
    // C is the last object, so Tab wraps to A and replaces the selection. With Shift, B is added
    // after A and becomes the current object.
    h.TabSelect(Qt::Key_Tab, false);
    EXPECT_EQ(h.selection(), std::vector<Handle>{a});
    h.TabSelect(Qt::Key_Tab, true);
    EXPECT_EQ(h.selection(), (std::vector<Handle>{a, b}));
    EXPECT_EQ(h.currentObject(), b);
    h.TabSelect(Qt::Key_Escape, false);  // only Tab
    EXPECT_EQ(h.selection().size(), 2u);
}

TEST_F(HandlerFixture, ObjectsAreClampedAndExtentsMeasured) {
    // Ends at 10500 and 6300, beyond both far edges, so it is moved back with its size kept.
    const Handle r = rect(9000, 5500, 1500, 800);
    LineObjAttr line;
    line.length = 7000;
    line.orientation = 1;
    // At 7000 the line is longer than the 5800 between top and bottom, so moving is not enough: it
    // starts at 100 and its length attribute is cut to 5800.
    const Handle v = e.AddObject(KindLine, "V", 50, 500, 30, 7000, 0, line);
    // Nothing is selected at this point; the clamp works on the label's objects, not on the
    // selection.
    h.ClampObjectsToPrintableArea();
    EXPECT_EQ(info(r).left, 9800 - 1500);
    EXPECT_EQ(info(r).top, 5900 - 800);
    ObjectAttributes a;
    e.GetAttributesEx(v, a);
    EXPECT_EQ(info(v).left, 100);
    EXPECT_EQ(info(v).top, 100);
    EXPECT_EQ(std::get<LineObjAttr>(a).length, 5800);
    h.SelectAll();
    const auto x = h.GetSelectionExtents();
    EXPECT_EQ(x.minWidth, 1500);  // the vertical line has no width
    EXPECT_EQ(x.maxHeight, 5800);
    EXPECT_EQ(x.minLeft, 100);
    // Both objects end here: 5100 + 800 for the rectangle and 100 + 5800 for the line.
    EXPECT_EQ(x.maxBottom, 5900);
}

TEST_F(HandlerFixture, CurvedTextCentredOnTheLabelKeepsItsPlace) {
    CircTextObjAttr c;
    c.centredOnLabel = kTrue;
    c.displayMode = 0;  // full circle
    // Already in the centre: (10000 - 2000) / 2 = 4000 and (6000 - 2000) / 2 = 2000. The drag
    // below is far past the threshold, so it is the centring that holds the object.
    const Handle o = e.AddObject(KindCurvedText, "C", 4000, 2000, 2000, 2000, 0, c);
    h.MouseDown(5000, 3000, 100, o, {});
    h.MouseMove(6000, 3500, {});
    h.MouseUp(6000, 3500);
    EXPECT_EQ(info(o).left, 4000);
    EXPECT_EQ(info(o).top, 2000);
    // resized: a square of the smaller side, centred both ways
    h.MouseDown(6000, 4000, 100, kNoObject, {});
    ASSERT_EQ(h.mode(), TObjHandler::Resizing);
    // The corner drag asks for 2500 x 2300; the smaller side wins, which puts the square at 3850,
    // 1850.
    h.MouseMove(6500, 4300, {});
    h.MouseUp(6500, 4300);
    EXPECT_EQ(info(o).width, 2300);
    EXPECT_EQ(info(o).height, 2300);
    EXPECT_EQ(info(o).left, (10000 - 2300) / 2);
    EXPECT_EQ(info(o).top, (6000 - 2300) / 2);
    // a top arc at rotation 0 moves only up and down
    c.displayMode = 2;
    e.SetAttributesEx(o, c);
    // Read again after the attributes change, so the move is measured from where the object stands
    // now.
    const LabelObjectInfo before = info(o);
    h.MouseDown(before.left + 500, before.top + 500, 100, o, {});
    // Of the 1000 across and 400 down only the 400 is applied.
    h.MouseMove(before.left + 1500, before.top + 900, {});
    h.MouseUp(before.left + 1500, before.top + 900);
    EXPECT_EQ(info(o).left, before.left);
    EXPECT_EQ(info(o).top, before.top + 400);
}
