// The rulers: ticks by unit and zoom, tab stops with their identifiers, set, dragged along and
// off the ruler with the mouse; the corner symbol's style cycle; the pickers' choices.
#include <gtest/gtest.h>

#include <QImage>
#include <QGuiApplication>
#include <QScreen>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/rulers.h"

using namespace labeldesigner;

TEST(RulersTest, TicksFollowUnitAndZoom) {
    // inches at 96 ppi, zoom 100: eighths 12 pixels apart, full inch ticks every 96
    const auto inches = rulerTicks(96, 100, false, 200, 0, 24);
    ASSERT_GE(inches.size(), 17u);
    EXPECT_EQ(inches[1], (RulerTick{12, 15 - 3 * 3, -1}));  // an eighth: a quarter of the length
    EXPECT_EQ(inches[2].length, 15 - 2 * 3);                // a quarter: a half
    EXPECT_EQ(inches[4].length, 15 - 3);                    // a half: three quarters
    EXPECT_EQ(inches[8], (RulerTick{96, 15, 1}));
    EXPECT_EQ(inches[16].number, 2);
    // zoom 50: only quarters, still 12 pixels apart
    const auto half = rulerTicks(96, 50, false, 200, 0, 24);
    EXPECT_EQ(half[1], (RulerTick{12, 15 - 2 * 3, -1}));
    EXPECT_EQ(half[4], (RulerTick{48, 15, 1}));
    // centimetres with halves; the offset moves every tick and shortens the run
    const auto cm = rulerTicks(96, 100, true, 200, 10, 24);
    EXPECT_EQ(cm[1], (RulerTick{10 + 19, 15 - 3, -1}));
    EXPECT_EQ(cm[2], (RulerTick{10 + 38, 15, 1}));
    EXPECT_LT(cm.back().position, 200 - 10);
}

TEST(RulersTest, TabStopsKeepOrderAndTakeNewIdentifiers) {
    THRuler r;
    r.setPpi(96);
    r.resize(600, 23);
    const int a = r.AddTabStop(1440, TTabStopStyle::tsLeft);
    const int b = r.AddTabStop(1440, TTabStopStyle::tsRight);
    const int c = r.AddTabStop(720, TTabStopStyle::tsCenter);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    ASSERT_EQ(r.tabStops().size(), 3u);
    EXPECT_EQ(r.tabStops()[0].id, c);
    EXPECT_EQ(r.tabStops()[1].id, a);  // two at one position keep the order they were made in
    EXPECT_EQ(r.tabStops()[2].id, b);
    EXPECT_EQ(r.NextTabStop(720), std::make_pair(1440, TTabStopStyle::tsLeft));
    r.NewTabStyle = TTabStopStyle::tsDecimal;
    EXPECT_EQ(r.NextTabStop(1440), std::make_pair(-1, TTabStopStyle::tsDecimal));
    r.MoveTabStop(c, 2880, TTabStopStyle::tsCenter);
    EXPECT_EQ(r.FindTabStop(c), nullptr);
    EXPECT_EQ(r.tabStops().back().position, 2880);
    EXPECT_GT(r.tabStops().back().id, c);
    EXPECT_FALSE(r.DeleteTabStop(c));
    r.setAlignHRuler(RulerAlign::alTop);
    r.setAlignHRuler(RulerAlign::alLeft);  // ignored
    EXPECT_EQ(r.AlignHRuler(), RulerAlign::alTop);
    // positions snap to the screen's pixels: 100 twips at 96 ppi is 7 pixels, 105 twips
    EXPECT_EQ(r.FindTabStop(r.AddTabStop(100, TTabStopStyle::tsLeft))->position, 105);
}

TEST(RulersTest, MouseSetsDragsAndRemovesTabStops) {
    THRuler r;
    r.setPpi(96);
    r.resize(600, 23);
    std::vector<std::pair<char, int>> events;
    r.OnTabStopAdd = [&](int id, int, TTabStopStyle) { events.push_back({'a', id}); };
    r.OnTabStopMove = [&](int id, int, TTabStopStyle) { events.push_back({'m', id}); };
    r.OnTabStopDelete = [&](int id, int, TTabStopStyle) { events.push_back({'d', id}); };
    QTest::mouseClick(&r, Qt::LeftButton, {}, QPoint(96, 15));
    ASSERT_EQ(events.size(), 1u);
    const int id = events[0].second;
    EXPECT_EQ(r.FindTabStop(id)->position, 1440);
    // dragged along: moved, the same identifier
    QTest::mousePress(&r, Qt::LeftButton, {}, QPoint(97, 15));
    QTest::mouseRelease(&r, Qt::LeftButton, {}, QPoint(192, 15));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], std::make_pair('m', id));
    EXPECT_EQ(r.FindTabStop(id)->position, 2880);
    // dragged off the ruler: removed
    QTest::mousePress(&r, Qt::LeftButton, {}, QPoint(192, 15));
    QTest::mouseRelease(&r, Qt::LeftButton, {}, QPoint(192, 40));
    EXPECT_EQ(events.back(), std::make_pair('d', id));
    EXPECT_TRUE(r.tabStops().empty());

    TTabStopSymbol symbol;
    symbol.resize(23, 23);
    std::vector<TTabStopStyle> styles;
    symbol.OnTabStopStyleChange = [&](TTabStopStyle s) { styles.push_back(s); };
    for (int i = 0; i < 4; ++i) QTest::mouseClick(&symbol, Qt::LeftButton);
    EXPECT_EQ(styles, (std::vector<TTabStopStyle>{TTabStopStyle::tsRight, TTabStopStyle::tsCenter,
                                                  TTabStopStyle::tsDecimal, TTabStopStyle::tsLeft}));
}

TEST(PickersTest, ChoicesComeBackInListOrder) {
    TAlignDlg align;
    EXPECT_TRUE(align.HNoChange->isChecked());
    EXPECT_FALSE(align.HLeftEdges->isEnabled());  // one object: only no change and centring
    EXPECT_TRUE(align.HCenterForm->isEnabled());
    align.EnableEdgeChoices();
    EXPECT_TRUE(align.VCenters->isEnabled());

    TSelectVarObjectFrm pick;
    pick.multiSelect = true;
    pick.names = {"ADDRESS", "TEXT", "BARCODE"};
    pick.FormShow();
    pick.VarObjectLsb->item(0)->setSelected(false);
    pick.VarObjectLsb->item(2)->setSelected(true);
    pick.VarObjectLsb->item(1)->setSelected(true);
    pick.OKBtnClick();
    EXPECT_EQ(pick.names, (QStringList{"TEXT", "BARCODE"}));
    // by mouse, as a multi-select list box of the desktop: a click chooses that name alone, Ctrl+click adds one
    pick.names = {"ADDRESS", "TEXT", "BARCODE"};
    pick.show();
    QCoreApplication::processEvents();
    QListWidget* list = pick.VarObjectLsb;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(list->item(0)->isSelected());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(1)).center());
    pick.OKBtnClick();
    EXPECT_EQ(pick.names, (QStringList{"TEXT", "BARCODE"}));
    TSelectVarObjectFrm none;
    none.FormShow();
    none.OKBtnClick();
    EXPECT_TRUE(none.names.isEmpty());

    TSizeDlg size;
    EXPECT_EQ(size.widthChoice(), 0);
    EXPECT_EQ(size.heightChoice(), 0);
}

// The paste, align and resize forms open in the middle of the screen wherever their owner stands;
// the variable-object form in the middle of its owner. None of them can be resized.
TEST(PickersTest, WhereTheFormsOpen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    QWidget owner;
    owner.setGeometry(screen->availableGeometry().left() + 10, screen->availableGeometry().top() + 10, 700, 500);
    owner.show();
    QCoreApplication::processEvents();
    TPasteDlg paste(&owner);
    TAlignDlg align(&owner);
    TSizeDlg size(&owner);
    TSelectVarObjectFrm pick(&owner);
    for (QDialog* d : std::initializer_list<QDialog*>{&paste, &align, &size, &pick}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        QCoreApplication::processEvents();
        const QPoint middle = d == &pick ? owner.frameGeometry().center() : screen->availableGeometry().center();
        EXPECT_LE((d->frameGeometry().center() - middle).manhattanLength(), 2);
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        d->hide();
    }
}

// The engraved ruler as the label view shows it: a whole-inch tick as long as the tick space
// (5/8 of the height) from the row 1, repeated in white one pixel along and one pixel shorter.
TEST(RulersTest, EngravedTicksAreAsLongAsTheirLength) {
    THRuler3D r;
    r.setPpi(96);
    r.resize(300, 24);
    const QImage img = r.grab().toImage();
    const auto run = [&img](int x, auto dot) {
        int y = 1, n = 0;
        while (y < img.height() && dot(img.pixel(x, y))) ++y, ++n;
        return n;
    };
    const int h = 24 * 5 / 8;
    EXPECT_EQ(run(96, [](QRgb c) { return qGray(c) < 64; }), h);  // the first inch
    EXPECT_EQ(run(97, [](QRgb c) { return c == qRgb(255, 255, 255); }), h - 1);
    EXPECT_EQ(run(108, [](QRgb c) { return qGray(c) < 64; }), h - 3 * (h / 4));  // an eighth
}

// A ruler aligned to a side of its parent stands along that side at its own thickness (client:
// the whole parent) and follows the parent's size; alignments the ruler does not take change nothing.
TEST(RulersTest, AlignedRulersStandAlongTheirParentsSide) {
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    THRuler h(&parent);
    TVRuler v(&parent);
    h.setGeometry(7, 9, 100, 23);
    v.setGeometry(5, 6, 23, 100);
    h.setAlignHRuler(RulerAlign::alLeft);  // not one of the horizontal ruler's
    v.setAlignVRuler(RulerAlign::alTop);
    EXPECT_EQ(h.geometry(), QRect(7, 9, 100, 23));
    EXPECT_EQ(v.geometry(), QRect(5, 6, 23, 100));
    struct Case {
        RulerAlign align;
        QRect horizontal, vertical;  // in a 400 x 300 parent, then in 500 x 200
        QRect horizontalAfter, verticalAfter;
    };
    const Case cases[] = {
        {RulerAlign::alTop, {0, 0, 400, 23}, {}, {0, 0, 500, 23}, {}},
        {RulerAlign::alBottom, {0, 277, 400, 23}, {}, {0, 177, 500, 23}, {}},
        {RulerAlign::alLeft, {}, {0, 0, 23, 300}, {}, {0, 0, 23, 200}},
        {RulerAlign::alRight, {}, {377, 0, 23, 300}, {}, {477, 0, 23, 200}},
        {RulerAlign::alClient, {0, 0, 400, 300}, {0, 0, 400, 300}, {0, 0, 500, 200}, {0, 0, 500, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        parent.resize(400, 300);
        h.setGeometry(7, 9, 100, 23);
        v.setGeometry(5, 6, 23, 100);
        h.setAlignHRuler(c.align);
        v.setAlignVRuler(c.align);
        if (!c.horizontal.isNull()) EXPECT_EQ(h.geometry(), c.horizontal);
        if (!c.vertical.isNull()) EXPECT_EQ(v.geometry(), c.vertical);
        parent.resize(500, 200);
        QCoreApplication::sendPostedEvents();
        if (!c.horizontalAfter.isNull()) EXPECT_EQ(h.geometry(), c.horizontalAfter);
        if (!c.verticalAfter.isNull()) EXPECT_EQ(v.geometry(), c.verticalAfter);
        h.setAlignHRuler(RulerAlign::alNone);
        v.setAlignVRuler(RulerAlign::alNone);
    }
    // none: the ruler stays where it is put, whatever the parent does
    h.setGeometry(7, 9, 100, 23);
    parent.resize(300, 300);
    EXPECT_EQ(h.geometry(), QRect(7, 9, 100, 23));
}

// The corner symbol's panel is a button face unless its owner gives it another colour.
TEST(RulersTest, TheTabStopSymbolIsAButtonFace) {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(10, 120, 200));
    TTabStopSymbol symbol;
    symbol.setPalette(pal);
    symbol.resize(23, 23);
    EXPECT_EQ(symbol.PanelColor, TTabStopSymbol().palette().color(QPalette::Button));
    TTabStopSymbol painted;
    painted.setPalette(pal);
    painted.PanelColor = pal.color(QPalette::Button);
    painted.resize(23, 23);
    EXPECT_EQ(QColor(painted.grab().toImage().pixel(12, 6)), QColor(10, 120, 200));
}
