// The tape editor on its own, under a parent that records its notices: the fit decision, the
// notices of typing, deleting and pasting, the keys, the word rules and the caret.
#include <QApplication>
#include <QTest>

#include "tapeviewfixture.h"

using namespace tape;

namespace {

// Answers the size requests with a fixed area and records every notice.
struct RecordingParent : IRichEditParent {
    QSize area{6000, 800};
    struct Notice {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::vector<Notice> notices;
    intptr_t OnEditorMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override {
        const EditorMessages& m = editorMessages();
        if (message == m.CalcSizeRequest) {
            int* v = reinterpret_cast<int*>(lParam);
            v[0] = area.width();
            v[1] = area.height();
        } else if (message != m.CalcTabposRequest) {
            notices.push_back({message, wParam, lParam});
        }
        return 0;
    }
    std::vector<intptr_t> changing() const {
        std::vector<intptr_t> out;
        for (const Notice& n : notices)
            if (n.message == editorMessages().ContentChanging) out.push_back(n.lParam);
        return out;
    }
    unsigned lastEnding() const {
        const EditorMessages& m = editorMessages();
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->message == m.ContentChanged || it->message == m.ContentChangeCancel || it->message == m.FormatChanged)
                return it->message;
        return 0;
    }
};

struct EditorFixture {
    tapetest::ViewDriver driver;
    RecordingParent parent;
    CMRichEditCP model;
    CMRichEditWnd wnd;
    int beeps = 0;
    _EditSettings saved = EditSettings();
    explicit EditorFixture(int referenceDpi = 180) {
        driver.info.setDotsPerMeterX(referenceDpi * 10000 / 254);
        driver.info.setDotsPerMeterY(referenceDpi * 10000 / 254);
        EditSettings() = defaultEditSettings();
        EditSettings().fixedWidth = 1;
        EditSettings().fixedHeight = 1;
        model.defaultFormat = tapetest::testFormat();
        wnd.Create(&parent, &driver.info, &model, QRect(0, 0, 400, 60));
        wnd.Reset(tapetest::testFormat());
        setEditorBeepHook([this] { ++beeps; });
    }
    ~EditorFixture() {
        setEditorBeepHook({});
        EditSettings() = saved;
    }
    void type(const QByteArray& text) {
        for (const char c : text) wnd.OnChar(uint8_t(c));
    }
    QByteArray text() const { return wnd.WholeText(); }
};

}  // namespace

TEST(TapeEditorFit, DecisionTable) {
    struct Case {
        double W, H, Cw, Ch, Pw, Ph;
        bool fixedW, fixedH;
        double maxW, maxH;
        int flags;
    };
    const Case cases[] = {
        {1000, 800, 900, 700, 900, 700, true, true, -1, -1, 0},                     // fits
        {1000, 800, 1200, 700, 0, 0, true, true, -1, -1, FitShrinkH},               // too long, fixed
        {1000, 800, 900, 900, 0, 0, true, true, -1, -1, FitShrinkV},                // too tall, fixed
        {1000, 800, 1200, 700, 0, 0, false, true, 5000, -1, FitNewWidth},           // grows
        {1000, 800, 6000, 700, 0, 0, false, true, 5000, -1, FitShrinkH | FitNewWidth},  // beyond the maximum
        {1000, 800, 980, 700, 1000, 700, false, true, 5000, -1, FitNewWidth},       // narrower by a pixel and more
        {1000, 800, 990, 700, 1000, 700, false, true, 5000, -1, 0},                 // by less than a pixel
        {1000, 800, 1000, 700, 1000, 760, true, false, -1, 3000, FitNewHeight},     // lower text, free height
        {1000, 800, 1000, 900, 1000, 760, true, false, -1, 3000, FitNewHeight},     // taller, below the maximum
        {1000, 800, 1000, 3500, 1000, 760, true, false, -1, 3000, FitShrinkV | FitNewHeight},
        {1000, 800, 1007, 700, 1000, 700, true, true, -1, -1, 0},                   // within the tolerance
    };
    for (const Case& c : cases) {
        FitInput in;
        in.W = c.W, in.H = c.H, in.Cw = c.Cw, in.Ch = c.Ch, in.Pw = c.Pw, in.Ph = c.Ph;
        in.px = in.py = 15;
        in.tolerance = 8;
        in.fixedWidth = c.fixedW, in.fixedHeight = c.fixedH, in.maxWidth = c.maxW, in.maxHeight = c.maxH;
        EXPECT_EQ(DecideFit(in).flags, c.flags) << c.Cw << "x" << c.Ch;
    }
    FitInput in;
    in.W = 1000, in.H = 800, in.Cw = 2000, in.Ch = 1600;
    const FitDecision d = DecideFit(in);
    EXPECT_DOUBLE_EQ(d.factorH, 0.5);
    EXPECT_DOUBLE_EQ(d.factorV, 0.5);
    EXPECT_TRUE(d.rejects());
    in.Cw = 0.5, in.Ch = 900;  // a content below 1 gives the factor 1
    EXPECT_DOUBLE_EQ(DecideFit(in).factorH, 1.0);
}

TEST(TapeEditorFit, ShrinkStepsAndFloor) {
    CMRichEditCP model;
    CMRichEditLayout layout(model);
    model.InsertChar(0, tapetest::testFormat(640), 'A');
    model.InsertChar(1, tapetest::testFormat(100), 'B');
    EXPECT_FALSE(layout.Shrink(0, 8));
    EXPECT_FALSE(layout.Shrink(1.5, 8));
    model.changeFlags = 0;
    ASSERT_TRUE(layout.Shrink(0.999, 8));  // at least one step smaller
    EXPECT_FLOAT_EQ(model.CharAt(0)->FontHeight, 632);
    EXPECT_FLOAT_EQ(model.CharAt(1)->FontHeight, 92);
    EXPECT_EQ(model.changeFlags & 3u, 3u);
    ASSERT_TRUE(layout.Shrink(0.1, 8));
    EXPECT_FLOAT_EQ(model.CharAt(0)->FontHeight, 63.2f);
    EXPECT_FLOAT_EQ(model.CharAt(1)->FontHeight, 60);  // never below 3 points
}

TEST(TapeEditorFit, TightMetricsOnOneLineWithoutTallCapitals) {
    EditorFixture f;
    f.type("ace");
    EXPECT_TRUE(f.wnd.layoutObject().tightMetrics());
    const float tight = f.wnd.layoutObject().ContentSize().height();
    f.type(QByteArray(1, char(192)));  // a tall capital in code page 1252
    EXPECT_FALSE(f.wnd.layoutObject().tightMetrics());
    EXPECT_GT(f.wnd.layoutObject().ContentSize().height(), tight);
    f.wnd.OnChar(8);
    EXPECT_TRUE(f.wnd.layoutObject().tightMetrics());
    f.wnd.OnChar(13);
    f.type("x");
    EXPECT_FALSE(f.wnd.layoutObject().tightMetrics());  // two lines
}

TEST(TapeEditorInput, ChangeNoticesOfTyping) {
    EditorFixture f;
    f.type("abc");
    EXPECT_EQ(f.parent.changing(), (std::vector<intptr_t>{intptr_t(0x80110001), intptr_t(0x80110001), intptr_t(0x80110001)}));
    f.parent.notices.clear();
    f.type(" d");
    EXPECT_EQ(f.parent.changing(), (std::vector<intptr_t>{intptr_t(0x80120001), intptr_t(0x80110001)}));
    f.parent.notices.clear();
    f.wnd.OnChar(22);  // Ctrl+V and Ctrl+Z arrive as characters and are ignored
    f.wnd.OnChar(26);
    EXPECT_TRUE(f.parent.notices.empty());
    EXPECT_EQ(f.text(), "abc d");
    f.wnd.OnChar(27);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_TRUE(f.parent.notices.empty());
}

TEST(TapeEditorInput, BackspaceAndDelete) {
    EditorFixture f;
    f.wnd.OnChar(8);  // at the start of the text
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.parent.lastEnding(), editorMessages().ContentChangeCancel);
    f.type("abcdef");
    f.wnd.SelectRange(1, 4);
    EXPECT_EQ(f.wnd.selectedCount(), 3);
    f.wnd.OnChar(8);
    EXPECT_EQ(f.text(), "aef");
    EXPECT_EQ(f.parent.lastEnding(), editorMessages().ContentChanged);
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x80140001));
    f.wnd.OnKey(0x24, Qt::NoModifier);  // Home
    f.wnd.OnKey(0x2E, Qt::NoModifier);  // Delete
    EXPECT_EQ(f.text(), "ef");
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x80100002));
    f.wnd.OnKey(0x23, Qt::NoModifier);  // End: the end mark cannot be deleted
    f.wnd.OnKey(0x2E, Qt::NoModifier);
    EXPECT_EQ(f.text(), "ef");
    EXPECT_EQ(f.parent.lastEnding(), editorMessages().ContentChangeCancel);
}

// The command that deletes one character, by index or at the caret: never the end mark.
TEST(TapeEditorInput, DeletingOneCharacterByCommand) {
    EditorFixture f;
    f.type("abc");
    struct Case {
        int index;
        QByteArray text;
        bool deleted;
    };
    const Case cases[] = {{1, "ac", true}, {-1, "ac", false}, {0, "c", true}, {1, "c", false}, {5, "c", false}};
    for (const Case& c : cases) {
        if (c.index == 0) f.wnd.SelectRange(0, 0);  // the caret at the start
        f.parent.notices.clear();
        EXPECT_EQ(f.wnd.DeleteChar(c.index), c.deleted ? 1 : 0) << c.index;
        EXPECT_EQ(f.text(), c.text) << c.index;
        ASSERT_EQ(f.parent.changing().size(), 1u) << c.index;
        EXPECT_EQ(f.parent.changing().back(), intptr_t(0x110020));
        EXPECT_EQ(f.parent.lastEnding(), c.deleted ? editorMessages().ContentChanged : editorMessages().ContentChangeCancel) << c.index;
        for (const auto& n : f.parent.notices)
            if (n.message == f.parent.lastEnding()) EXPECT_EQ(n.lParam, 0) << c.index;
    }
    f.wnd.SelectRange(0, 0);
    EXPECT_EQ(f.wnd.DeleteChar(-1), 1);  // at the caret
    EXPECT_EQ(f.text(), "");
}

TEST(TapeEditorInput, ShiftSelectionAndLineMoves) {
    EditorFixture f;
    f.type("abcdef");
    f.wnd.OnKey(0x24, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) f.wnd.OnKey(0x27, Qt::ShiftModifier);
    EXPECT_EQ(f.wnd.selectedCount(), 3);
    f.wnd.OnKey(0x25, Qt::ShiftModifier);
    EXPECT_EQ(f.wnd.selectedCount(), 2);
    EXPECT_EQ(f.wnd.SelectionText(), "ab");
    f.wnd.OnKey(0x27, Qt::NoModifier);  // an arrow without Shift drops the selection
    EXPECT_EQ(f.wnd.selectedCount(), 0);

    // Up then Down comes back to the same place, even over a shorter line
    f.wnd.OnKey(0x23, Qt::ControlModifier);
    f.type("\rxy\rlonger line");
    f.wnd.OnKey(0x23, Qt::NoModifier);
    const int caret = f.model.caret();
    f.wnd.OnKey(0x26, Qt::NoModifier);
    EXPECT_EQ(f.wnd.layoutObject().CaretLine(), 1);
    f.wnd.OnKey(0x28, Qt::NoModifier);
    EXPECT_EQ(f.model.caret(), caret);
    // a key between them that moves nothing (Insert) still ends the pair: Down goes to the line below
    f.wnd.OnKey(0x26, Qt::NoModifier);
    const int onShortLine = f.model.caret();
    QTest::keyClick(&f.wnd, Qt::Key_Insert);
    EXPECT_EQ(f.model.caret(), onShortLine);
    QTest::keyClick(&f.wnd, Qt::Key_Down);
    EXPECT_EQ(f.wnd.layoutObject().CaretLine(), 2);
    EXPECT_NE(f.model.caret(), caret);
    f.wnd.OnKey(0x21, Qt::NoModifier);
    EXPECT_EQ(f.wnd.layoutObject().CaretLine(), 0);
    f.wnd.OnKey(0x24, Qt::ControlModifier);
    EXPECT_EQ(f.model.caret(), 0);
}

// Up takes, on the line above, the character whose box holds the centre of the caret's character or
// else the one whose centre lies nearest to it: past the middle of a wide letter the narrow one after it
// is nearer.
TEST(TapeEditorInput, UpTakesTheCharacterNearestToTheCaretsCentre) {
    EditorFixture f;
    f.parent.area = QSize(6000, 3000);
    f.type("Wi\riiiiiiii");
    CMRichEditLayout& layout = f.wnd.layoutObject();
    const auto rectOf = [&](int i) { return QRectF(layout.CharRect(*f.model.CharAt(i), screenDpiX(), screenDpiY(), 100)); };
    ASSERT_EQ(layout.FirstOfLine(1), 3);
    int differsFromTheColumn = 0;
    for (int at = 3; at < 11; ++at) {
        const QPointF centre = rectOf(at).center();
        int contains = -1, nearest = -1, column = -1;
        double best = 1e300;
        for (int i = layout.FirstOfLine(0); i <= layout.LastOfLine(0); ++i) {
            const QRectF r = rectOf(i);
            if (contains < 0 && r.contains(centre)) contains = i;
            if (r.left() <= centre.x() && centre.x() < r.right()) column = i;
            const double d = PointDistance(int(centre.x()), int(centre.y()), int(r.center().x()), int(r.center().y()));
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        const int expected = contains >= 0 ? contains : nearest;
        if (column >= 0 && column != expected) ++differsFromTheColumn;
        layout.SetCaret(at);
        f.wnd.OnKey(0x2D, Qt::NoModifier);  // no Down before this Up
        f.wnd.OnKey(0x26, Qt::NoModifier);
        EXPECT_EQ(f.model.caret(), expected) << "from " << at;
    }
    EXPECT_GT(differsFromTheColumn, 0);  // the text holds a case where the two rules part
}

TEST(TapeEditorInput, WordRules) {
    EditorFixture f;
    f.type("one  two,,x");
    struct Case {
        int index;
        bool doubleClick;
        int start, end;
    };
    const Case cases[] = {
        {1, true, 0, 5},    // a word runs on over the spaces after it
        {3, true, 0, 5},    // spaces belong to the word before them
        {6, true, 5, 10},   // "two" and the punctuation after it
        {8, true, 8, 10},   // punctuation
        {11, true, 11, 12}, // the end mark is a break
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.wnd.WordStart(c.index, c.doubleClick), c.start) << c.index;
        EXPECT_EQ(f.wnd.WordEnd(c.index, c.doubleClick), std::min(c.end, f.model.count() - 1)) << c.index;
    }
    f.wnd.OnKey(0x23, Qt::ControlModifier);
    f.wnd.OnKey(0x25, Qt::ControlModifier);
    EXPECT_EQ(f.model.caret(), 10);
    f.wnd.OnKey(0x24, Qt::ControlModifier);
    f.wnd.OnKey(0x27, Qt::ControlModifier);
    EXPECT_EQ(f.model.caret(), 5);

    // for Ctrl+arrows a run of objects reaches over the run after it, breaks too; a double click
    // takes the object alone
    EditorFixture g;
    g.parent.area = QSize(6000, 3000);
    ASSERT_EQ(g.wnd.InsertObject(tapetest::pictureRecord()), 1);
    g.type("\r\rx");
    ASSERT_EQ(g.text(), QByteArray("\x1e\r\rx"));
    EXPECT_EQ(g.wnd.WordEnd(0, false), 3);
    EXPECT_EQ(g.wnd.WordEnd(0, true), 1);
    EXPECT_EQ(g.wnd.WordStart(0, false), 0);
}

TEST(TapeEditorInput, PastedTextNoticesAndFormats) {
    EditorFixture f;
    f.wnd.InsertText("a");
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x110008));
    f.wnd.InsertText("bc");
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x210008));
    EXPECT_EQ(f.parent.lastEnding(), editorMessages().ContentChanged);
    f.parent.notices.clear();
    EXPECT_EQ(f.wnd.InsertText(""), 0);
    EXPECT_TRUE(f.parent.notices.empty());

    f.wnd.SelectRange(0, 3);
    f.wnd.ApplyFormat({}, 3, 0, 1, MaskSize);  // 3 points changes no size
    EXPECT_FLOAT_EQ(f.model.FormatAt(0)->SizeReq, 640);
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x200004));
    EXPECT_EQ(f.parent.lastEnding(), editorMessages().FormatChanged);
    f.wnd.ApplyFormat({}, 4, StyleBold, 1, MaskSize | StyleBold);
    EXPECT_FLOAT_EQ(f.model.FormatAt(1)->SizeReq, 80);
    EXPECT_TRUE(f.model.FormatAt(2)->Style & StyleBold);
    const CMRichEditWnd::SelectionFormat sf = f.wnd.GetSelectionFormat();
    EXPECT_EQ(sf.mask, MaskAll);
    EXPECT_EQ(sf.sizePoints, 4);

    EXPECT_EQ(f.wnd.InsertRtf("{\\rtf1 not closed"), 0);  // does not parse: nothing happens
    EXPECT_EQ(f.text(), "abc");
}

TEST(TapeEditorCaret, ItalicSlantAndTheClickHalves) {
    EditorFixture f;
    f.type("MM");
    f.wnd.PlaceCaret();
    EXPECT_EQ(f.wnd.caretSlant(), 0);
    _CharFormat italic = tapetest::testFormat();
    italic.Style = StyleItalic;
    f.wnd.InsertText("M", &italic);
    f.wnd.PlaceCaret();
    EXPECT_GT(f.wnd.caretSlant(), 0);
    // at the right edge of the area the caret is solid
    f.parent.area = QSize(RoundHalfUp(f.wnd.layoutObject().ContentSize().width()), 800);
    f.wnd.PlaceCaret();
    EXPECT_EQ(f.wnd.caretSlant(), 0);

    // the caret's line: its characters and the italic M's overhang, as high as the line
    const QSize line = f.wnd.CaretLineSize();
    const QRect all = f.wnd.layoutObject().CharRect(*f.model.CharAt(0), screenDpiX(), screenDpiY(), 100) |
                      f.wnd.layoutObject().CharRect(*f.model.CharAt(2), screenDpiX(), screenDpiY(), 100);
    EXPECT_GT(line.width(), all.width());
    EXPECT_NEAR(line.height(), all.height(), 1);

    const QRect first = f.wnd.layoutObject().CharRect(*f.model.CharAt(0), screenDpiX(), screenDpiY(), 100);
    EXPECT_EQ(f.wnd.HitTest(QPoint(first.left() + 1, first.center().y())), 0);
    EXPECT_EQ(f.wnd.HitTest(QPoint(first.right() - 1, first.center().y())), 1);
    // a right-button press posts its client point
    f.parent.notices.clear();
    QTest::mousePress(&f.wnd, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    QCoreApplication::processEvents();
    ASSERT_FALSE(f.parent.notices.empty());
    EXPECT_EQ(f.parent.notices.back().message, editorMessages().RmbPressed);
    EXPECT_EQ(f.parent.notices.back().wParam, 7u);
    EXPECT_EQ(f.parent.notices.back().lParam, 9);
}

TEST(TapeEditorFit, FreeWidthAsksToGrowOnceAndJustifyNeedsTwoCharacters) {
    EditorFixture f;
    EditSettings().fixedWidth = 0;
    EditSettings().maxWidth = 30000;
    f.parent.area = QSize(200, 800);
    const auto resizes = [&f] {
        QCoreApplication::processEvents();
        int n = 0;
        for (const auto& notice : f.parent.notices)
            if (notice.message == editorMessages().ResizeRequest) ++n;
        f.parent.notices.clear();
        return n;
    };
    f.type("W");
    EXPECT_EQ(resizes(), 1);
    f.parent.area = QSize(RoundHalfUp(f.wnd.lastContentSize().width()), 800);
    f.wnd.Layout();
    EXPECT_EQ(resizes(), 0);  // the area now fits the text

    EditSettings().fixedWidth = 1;
    EditSettings().horzAlignment = 4;
    f.parent.area = QSize(3000, 800);
    f.wnd.Layout();
    EXPECT_FLOAT_EQ(f.model.CharAt(0)->InterChar, 0);  // one character: no extra spacing
    f.type("W");
    EXPECT_GT(f.model.CharAt(0)->InterChar, 0);
    const _LineRec& line = f.wnd.layoutObject().lines().front();
    EXPECT_NEAR(line.Lenght, f.model.CharAt(0)->WidthAdv + f.model.CharAt(0)->InterChar + f.model.CharAt(1)->WidthAdv, 0.5);
    EXPECT_NEAR(f.wnd.layoutObject().ContentSize().width(), 3000, 1);  // a justified line fills the area
    EXPECT_EQ(f.beeps, 0);
}

TEST(TapeEditorInput, DraggingAndDoubleClicking) {
    EditorFixture f;
    f.type("one two");
    f.wnd.Layout();
    const auto centreOf = [&](int i) {
        return f.wnd.layoutObject().CharRect(*f.model.CharAt(i), screenDpiX(), screenDpiY(), 100).center();
    };
    const QPoint start = centreOf(0) - QPoint(2, 0), end = centreOf(2) - QPoint(2, 0);
    f.parent.notices.clear();
    QTest::mousePress(&f.wnd, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(f.parent.notices.front().message, editorMessages().FocusChanged);  // sent: (1, 0)
    EXPECT_EQ(f.parent.notices.front().wParam, 1u);
    EXPECT_EQ(f.model.caret(), 7);  // the press only anchors the drag; the caret follows the pointer
    QMouseEvent move(QEvent::MouseMove, end, f.wnd.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.wnd, &move);
    EXPECT_EQ(f.wnd.SelectionText(), "on");
    EXPECT_EQ(f.model.caret(), 2);
    QMouseEvent back(QEvent::MouseMove, centreOf(1) - QPoint(2, 0), f.wnd.mapToGlobal(centreOf(1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.wnd, &back);
    EXPECT_EQ(f.wnd.SelectionText(), "o");  // moving back shrinks the selection
    EXPECT_FALSE(f.wnd.caretShown());
    QMouseEvent home(QEvent::MouseMove, start, f.wnd.mapToGlobal(start), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.wnd, &home);
    EXPECT_EQ(f.wnd.SelectionText(), "");
    EXPECT_TRUE(f.wnd.caretShown());  // back at the anchor nothing is selected: the caret shows while dragging
    QApplication::sendEvent(&f.wnd, &back);
    QTest::mouseRelease(&f.wnd, Qt::LeftButton, Qt::NoModifier, centreOf(1) - QPoint(2, 0));
    EXPECT_EQ(f.model.caret(), 1);

    QTest::mouseDClick(&f.wnd, Qt::LeftButton, Qt::NoModifier, centreOf(5) - QPoint(2, 0));
    EXPECT_EQ(f.wnd.SelectionText(), "two");
    EXPECT_FALSE(f.wnd.caretShown());  // no caret over a selection

    // the word is the one of the letter under the pointer, also in its right half next to a
    // picture; a double click on the picture tells the parent its index
    EditorFixture g;
    g.type("ab");
    ASSERT_EQ(g.wnd.InsertObject(tapetest::pictureRecord()), 1);
    g.wnd.Layout();
    const auto boxOf = [&](int i) { return g.wnd.layoutObject().CharRect(*g.model.CharAt(i), screenDpiX(), screenDpiY(), 100); };
    const auto objectNotices = [&] {
        QCoreApplication::processEvents();
        std::vector<uintptr_t> out;
        for (const auto& n : g.parent.notices)
            if (n.message == editorMessages().ObjDoubleclick) out.push_back(n.wParam);
        return out;
    };
    QTest::mouseDClick(&g.wnd, Qt::LeftButton, Qt::NoModifier, QPoint(boxOf(1).right() - 1, boxOf(1).center().y()));
    EXPECT_EQ(g.wnd.SelectionText(), QByteArray("ab\x1e"));  // the run after the word comes with it
    EXPECT_TRUE(objectNotices().empty());
    QTest::mouseDClick(&g.wnd, Qt::LeftButton, Qt::NoModifier, boxOf(2).center());
    EXPECT_EQ(g.wnd.SelectionText(), QByteArray("\x1e"));
    EXPECT_EQ(objectNotices(), std::vector<uintptr_t>{2});
}

TEST(TapeEditorDraw, PrintedEffectsInkThePage) {
    struct Case {
        uint32_t style;
    };
    const Case cases[] = {{0}, {StyleOutline}, {StyleShadow}, {StyleShadow | StyleOutline}};
    int plain = 0;
    for (const Case& c : cases) {
        EditorFixture f;
        _CharFormat format = tapetest::testFormat();
        format.Style = c.style;
        f.wnd.InsertText("HH", &format);
        QImage page(300, 120, QImage::Format_RGB32);
        page.setDotsPerMeterX(7087);
        page.setDotsPerMeterY(7087);
        page.fill(Qt::white);
        QPainter p(&page);
        f.wnd.Draw(p, 10, 5);
        p.end();
        int inked = 0;
        for (int x = 0; x < page.width(); ++x)
            for (int y = 0; y < page.height(); ++y)
                if (qGray(page.pixel(x, y)) < 160) ++inked;
        EXPECT_GT(inked, 20) << c.style;
        if (c.style == 0) plain = inked;
        if (c.style == StyleOutline) EXPECT_LT(inked, plain) << "an outline inks less than the filled glyph";
        if (c.style == StyleShadow) EXPECT_GT(inked, plain) << "a shadow adds ink";
    }
}

// The text fits the area its content size asks for: no ink is cut at the top or at the right,
// in italic too, whatever the face (a face whose font tables cannot be read included).
TEST(TapeEditorDraw, TheTextIsDrawnWholeInTheAreaItAsksFor) {
    for (const QByteArray& face : {QByteArray("Arial"), tapetest::bundledFace().toLatin1()}) {
        for (const uint32_t style : {0u, uint32_t(StyleItalic), uint32_t(StyleItalic | StyleBold)}) {
            SCOPED_TRACE((face + " style " + QByteArray::number(style)).toStdString());
            EditorFixture f(300);
            EditSettings().fixedWidth = 0;
            EditSettings().fixedHeight = 0;
            EditSettings().maxWidth = 30000;
            EditSettings().maxHeight = 30000;
            f.parent.area = QSize(200, 200);
            f.wnd.Reset(_CharFormat::make(face.constData(), 1240, style));
            f.type("Shelf 4");
            QCoreApplication::processEvents();
            const QSizeF content = f.wnd.lastContentSize();
            f.parent.area = QSize(RoundHalfUp(content.width()), RoundHalfUp(content.height()));
            f.wnd.Layout();
            // every glyph's ink lies within the content box, at the reference device's resolution
            const double pixel = 1440.0 / 300;
            for (int i = 0; i + 1 < f.model.count(); ++i) {
                const CCharRec& r = *f.model.CharAt(i);
                const QFont font = CMRichEditLayout::FontFor(r, *f.model.FontFormat(r.FontID), 300);
                const QRectF ink = QFontMetricsF(font, &f.driver.info).boundingRect(QChar(r.Char));
                EXPECT_GE(r.BaselineY + ink.top() * pixel, -pixel) << char(r.Char);
                EXPECT_LE(r.PosX + ink.right() * pixel, content.width() + pixel) << char(r.Char);
            }
        }
    }
}

// A selected character is drawn in its box on the highlight, with the italic overhang of the
// character before it that reaches into the box.
// With the marked background the outlined glyphs are filled with it too, as the whole area is.
TEST(TapeEditorDraw, OutlinedTextIsFilledWithTheBackgroundTheAreaHas) {
    EditorFixture f;
    EditSettings().markedBackColor = 1;
    f.wnd.Reset(tapetest::testFormat(1200));
    _CharFormat outline = tapetest::testFormat(1200);
    outline.Style = StyleOutline;
    f.wnd.InsertText("OM", &outline);
    ASSERT_TRUE(f.wnd.lastLayoutAccepted());
    const QImage& shown = f.wnd.rendering();
    int white = 0, yellow = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            white += c == qRgb(255, 255, 255);
            yellow += c == qRgb(255, 255, 0);
        }
    EXPECT_EQ(white, 0);
    EXPECT_GT(yellow, shown.width() * shown.height() / 2);
}

TEST(TapeEditorDraw, ASelectionKeepsTheOverhangReachingIntoIt) {
    const auto lightInSecondBox = [](const QByteArray& text) {
        EditorFixture f(300);
        f.parent.area = QSize(3000, 800);
        f.wnd.resize(200, 60);
        f.wnd.Reset(_CharFormat::make(tapetest::bundledFace().toLatin1().constData(), 600, StyleItalic));
        f.type(text);
        QCoreApplication::processEvents();
        f.wnd.SelectRange(1, 2);
        const QRect box = f.wnd.layoutObject().CharRect(*f.model.CharAt(1), screenDpiX(), screenDpiY(), EditSettings().zoom);
        const QImage shot = f.wnd.grab().toImage();
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        int light = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (qGray(c.rgb()) > qGray(highlight.rgb()) + 60) ++light;  // the highlighted text's ink
            }
        return light;
    };
    // the italic f leans into the box of the l; an x hardly does
    EXPECT_GT(lightInSecondBox("fl"), lightInSecondBox("xl") + 10);
}

// Setting an alignment lays the text out and puts the caret back only as the two switches say.
TEST(TapeEditorLayout, AlignmentFollowsTheRelayoutAndCaretSwitches) {
    EXPECT_EQ(defaultEditSettings().relayout, 1);
    EXPECT_EQ(defaultEditSettings().caretRefresh, 1);
    EditorFixture f;
    f.type("MM");
    const auto left = [&f] { return f.wnd.layoutObject().CharRect(*f.model.CharAt(0), screenDpiX(), screenDpiY(), 100).left(); };
    const int atLeft = left();

    EditSettings().relayout = 0;
    EditSettings().caretRefresh = 0;
    f.wnd.HideCaret(true);
    f.wnd.SetHorzAlignment(1);
    EXPECT_EQ(EditSettings().horzAlignment, 1);
    EXPECT_EQ(left(), atLeft);  // stored, not laid out
    EXPECT_FALSE(f.wnd.caretShown());
    EXPECT_TRUE(f.wnd.caretRect().isNull());

    EditSettings().relayout = 1;
    EditSettings().caretRefresh = 1;
    f.wnd.SetVertAlignment(0);
    EXPECT_EQ(EditSettings().vertAlignment, 0);
    EXPECT_GT(left(), atLeft);  // right-aligned now
    EXPECT_TRUE(f.wnd.caretShown());
    EXPECT_FALSE(f.wnd.caretRect().isNull());
    f.wnd.SetHorzAlignment(0);
    EXPECT_EQ(left(), atLeft);
}

// A format chosen with nothing selected holds for the next keystroke only while the caret stays:
// back on the end mark from elsewhere, the end mark and the typing format are the text's again.
TEST(TapeEditorCaret, TheEndMarkTakesTheFontBeforeItWhenTheCaretComesBack) {
    EditorFixture f;
    f.type("ab\r");
    const int endMark = f.model.count() - 1;
    ASSERT_EQ(f.model.caret(), endMark);
    f.wnd.ApplyFormat({}, 10, 0, 1, MaskSize);
    EXPECT_FLOAT_EQ(f.wnd.typingFormat().SizeReq, 200);
    EXPECT_FLOAT_EQ(f.model.FormatAt(endMark)->SizeReq, 200);
    f.wnd.OnKey(0x25, Qt::NoModifier);
    f.wnd.OnKey(0x27, Qt::NoModifier);
    ASSERT_EQ(f.model.caret(), endMark);
    EXPECT_EQ(f.model.CharAt(endMark)->FontID, f.model.CharAt(endMark - 1)->FontID);
    EXPECT_FLOAT_EQ(f.model.FormatAt(endMark)->SizeReq, 640);
    EXPECT_FLOAT_EQ(f.wnd.typingFormat().SizeReq, 640);
    f.type("c");
    EXPECT_FLOAT_EQ(f.model.FormatAt(endMark)->SizeReq, 640);
}

TEST(TapeEditorFit, StackedLettersAndATextThatCannotShrinkFurther) {
    {
        EditorFixture f;
        f.parent.area = QSize(6000, 6000);
        f.wnd.SetVerticalText(true);
        f.type("AB");
        // A, B and the end mark each on a line of their own
        ASSERT_EQ(f.wnd.layoutObject().lines().size(), 3u);
        EXPECT_LT(f.wnd.layoutObject().lines()[0].Baseline, f.wnd.layoutObject().lines()[1].Baseline);
    }
    {
        EditorFixture f;
        f.type("A");
        const QByteArray accepted = f.text();
        f.parent.area = QSize(6000, 20);  // lower than any font of three points
        f.type("B");
        EXPECT_EQ(f.text(), accepted);  // the text before the change returns
        EXPECT_EQ(f.beeps, 1);
        EXPECT_EQ(f.parent.lastEnding(), editorMessages().ContentChangeCancel);
    }
}

TEST(TapeEditorInput, KeysFromTheWindowSystemReachTheEditor) {
    EditorFixture f;
    f.parent.area = QSize(6000, 6000);
    QTest::keyClicks(&f.wnd, "ab");
    QTest::keyClick(&f.wnd, Qt::Key_V, Qt::ControlModifier);  // the view's paste accelerator, not a letter
    QTest::keyClick(&f.wnd, Qt::Key_Return);
    EXPECT_EQ(f.text(), "ab\r");
    QTest::keyClick(&f.wnd, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&f.wnd, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(f.wnd.selectedCount(), 2);
    QTest::keyClick(&f.wnd, Qt::Key_Delete);
    EXPECT_EQ(f.text(), "a");
    EXPECT_EQ(f.parent.changing().back(), intptr_t(0x80200002));

    f.wnd.SetVerticalText(true);
    QTest::keyClick(&f.wnd, Qt::Key_Return);  // stacked text breaks with a line feed
    EXPECT_EQ(f.text(), "a\n");
}

// Every editor of the process numbers its changes from the one counter, and a text typed before
// anything writes a setting sits at the left and at the bottom of its area.
TEST(TapeEditorInput, EditorsShareTheChangeCounterAndStartBottomLeft) {
    EditorFixture a, b;
    a.parent.area = b.parent.area = QSize(6000, 3000);
    a.type("x");
    b.type("y");
    a.type("z");
    std::vector<uintptr_t> numbers;
    for (const EditorFixture* f : {&a, &b})
        for (const auto& n : f->parent.notices)
            if (n.message == editorMessages().ContentChanging) numbers.push_back(n.wParam);
    ASSERT_EQ(numbers.size(), 3u);  // a's two changes, then b's one
    EXPECT_EQ(numbers[2], numbers[0] + 1);  // b's came between a's
    EXPECT_EQ(numbers[1], numbers[0] + 2);
    EXPECT_EQ(editorMessages().ContentChanging, RegisterWindowMessage("WM_MYRICHEDIT_CONTENT_CHANGING"));

    const auto rect = [](EditorFixture& f) {
        return f.wnd.layoutObject().CharRect(*f.model.CharAt(0), screenDpiX(), screenDpiY(), 100);
    };
    const QRect bottomLeft = rect(a);
    a.wnd.SetVertAlignment(0);
    const QRect top = rect(a);
    EXPECT_GT(bottomLeft.top(), top.top() + 20);  // well below the top of a tall area
    EXPECT_EQ(bottomLeft.left(), top.left());
    a.wnd.SetHorzAlignment(1);
    EXPECT_GT(rect(a).left(), bottomLeft.left());  // the default was the left
}

// F1 and the Help key tell the parent (posted, no arguments) and leave the caret where it was.
TEST(TapeEditorInput, HelpKeysArePostedToTheParent) {
    EditorFixture f;
    f.type("ab");
    f.wnd.OnKey(0x25, Qt::NoModifier);
    const auto helpNotices = [&f] {
        std::vector<RecordingParent::Notice> out;
        for (const auto& n : f.parent.notices)
            if (n.message == editorMessages().F1KeyPressed) out.push_back(n);
        return out;
    };
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Help}) {
        f.parent.notices.clear();
        QTest::keyClick(&f.wnd, key);
        EXPECT_TRUE(helpNotices().empty()) << "posted, not sent";
        QCoreApplication::processEvents();
        ASSERT_EQ(helpNotices().size(), 1u) << key;
        EXPECT_EQ(helpNotices()[0].wParam, 0u);
        EXPECT_EQ(helpNotices()[0].lParam, 0);
        EXPECT_EQ(f.model.caret(), 1);
    }
}
