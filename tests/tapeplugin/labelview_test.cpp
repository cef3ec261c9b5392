// The label view on a fake tape printer: its defaults and geometry, the tab answers, fitting the
// text to the tape (shrinking, the 60-twip floor, rejection with the text put back), vertical
// text, undo steps, the clipboard, the context menu and printing.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/strings.h"
#include "tapeviewfixture.h"

using namespace tape;
using tapetest::ViewFixture;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

float smallestFontHeight(const CMRichEditCP& m) {
    float least = 1e9f;
    for (int i = 0; i < m.count(); ++i) least = std::min(least, m.CharAt(i)->FontHeight);
    return least;
}

}  // namespace

TEST(TapeLabelView, NewViewDefaultsAndGeometry) {
    ASSERT_EQ(screenDpiX(), 96);
    ViewFixture f(false);
    CParioKoviLabel fresh;
    EXPECT_EQ(fresh.tapeCode(), 3);
    EXPECT_EQ(fresh.orientation(), 0);
    EXPECT_EQ(fresh.lengthMode(), 0);
    EXPECT_EQ(fresh.fixedLength(), 4320);
    EXPECT_EQ(fresh.zoom(), 100);
    EXPECT_EQ(fresh.border(), 0);
    EXPECT_EQ(fresh.tabInterval(), 259);
    EXPECT_EQ(fresh.defaultFormat().name(), "Times New Roman");
    EXPECT_EQ(fresh.defaultFormat().SizeReq, 640);

    CParioKoviLabel& v = f.view;
    EXPECT_EQ(v.DefaultTapeCode(), 4);
    EXPECT_EQ(v.minimumLength(), 1131);  // 2267 less leader and trailer of 568
    EXPECT_EQ(v.GetContentLength(), 1131);
    EXPECT_EQ(v.pageSize(), QSize(1131 + 1136, 1072));
    const QRect r = v.ComputeLabelRect();
    EXPECT_EQ(r, QRect(568, 128, 1131, 1072 - 128 - 128));
    v.SetTapeCode(4);
    EXPECT_EQ(v.ExtentAcrossTape(), 1360 - 256);  // follows the tape before any layout
    v.SetTapeCode(3);

    v.SetFixedLength(40000);
    EXPECT_EQ(v.fixedLength(), 31130);  // the maximum
    int value = 100;
    EXPECT_FALSE(v.ClampLength(value));
    EXPECT_EQ(value, 1131);

    v.SetBorder(5);
    EXPECT_EQ(v.GetBorderThickness(), QPoint(48, 48));  // 6 dots of 8 twips at 180 dpi
    v.SetBorder(2);
    EXPECT_EQ(v.GetBorderThickness(), QPoint(8, 8));
    EXPECT_EQ(v.ComputeLabelRect().topLeft(), QPoint(568 + 8, 128 + 8));

    // switching to fixed takes the text's extent, at least the minimum
    v.OnContentExtent(3000, 500);
    v.SetLengthMode(1);
    EXPECT_EQ(v.fixedLength(), 3000);
    v.SetLengthMode(0);
    v.OnContentExtent(500, 500);
    v.SetLengthMode(1);
    EXPECT_EQ(v.fixedLength(), 1131);

    // the editor's window shows the arrow over the text
    ASSERT_TRUE(v.CreateEditor(nullptr, QRect(0, 0, 400, 120)));
    EXPECT_EQ(v.editor()->cursor().shape(), Qt::ArrowCursor);
}

TEST(TapeLabelView, WithoutAnInformationContextNoEditorIsMade) {
    ViewFixture f(false);
    f.driver.withInfo = false;
    EXPECT_FALSE(f.view.CreateEditor(nullptr, QRect(0, 0, 100, 100)));
    EXPECT_EQ(f.view.editor(), nullptr);
}

TEST(TapeLabelView, TabStopAnswers) {
    ViewFixture f(false);
    CParioKoviLabel& v = f.view;
    struct Case {
        std::vector<TabStop> stops;
        int interval, startX, kind, position;
    };
    const Case cases[] = {
        {{{0, 600, 0}, {1, 1200, 1}}, 259, 100, 1, 632},  // 600 <= 100 + 15 + 568; 1200 applies
        {{}, 259, 300, 0, 518},
        {{}, 259, 244, 0, 518},    // 259 is not above 244 + 15
        {{}, 0, 300, 0, 518},      // an interval of 0 is not a divisor: the default spacing
        {{{2, -1, 0}, {1, 2000, 1}}, 259, 0, 2, 259},  // a stop at -1 ends the search
        {{{3, 900, 0}}, 1440, 0, 3, 332},
    };
    for (const Case& c : cases) {
        CTabStopList list;
        for (const TabStop& s : c.stops) list.append(s);
        v.document().tabStops.CopyFrom(list);
        v.SetTabInterval(c.interval);
        const CParioKoviLabel::TabAnswer a = v.TabPositionFor(c.startX);
        EXPECT_EQ(a.kind, c.kind) << c.startX;
        EXPECT_EQ(a.position, c.position) << c.startX;
    }
}

TEST(TapeLabelView, TabsInTheTextFollowTheirKind) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    CTabStopList stops;
    stops.append({0, 568 + 1000, 0});
    stops.append({1, 568 + 2500, 1});
    stops.append({3, 568 + 4000, 2});
    v.document().tabStops.CopyFrom(stops);
    v.SetLengthMode(1);
    v.SetFixedLength(6000);
    v.UpdateLayout(true);
    f.type("a\tb\t12\t3.50");
    const CMRichEditCP& m = v.document().text;
    // positions count from the line's start, its first character's left bearing
    const float start = m.CharAt(0)->PosX;
    const CCharRec& b = *m.CharAt(2);
    EXPECT_NEAR(b.PosX - start, 1000, 1);  // a left tab: the next character starts at the stop
    const CCharRec& two = *m.CharAt(5);
    EXPECT_NEAR(two.PosX + two.WidthAdv - start, 2500, 2);  // a right tab: the text after it ends at the stop
    EXPECT_GT(m.CharAt(1)->WidthAdv, 0);
    // a decimal tab: the part before the locale's decimal point ends at the stop
    ASSERT_EQ(localeNumberSymbols().decimal, '.');
    const CCharRec& three = *m.CharAt(7);
    EXPECT_NEAR(three.PosX + three.WidthAdv - start, 4000, 2);
}

TEST(TapeLabelView, TypedTextWidensAnAutomaticLabel) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    const int before = v.GetContentLength();
    f.type("Hello tape world");
    settle();
    EXPECT_GT(v.automaticLength(), before);
    EXPECT_EQ(v.GetContentLength(), v.automaticLength());
    EXPECT_EQ(v.contentRect().width(), v.automaticLength());
    EXPECT_EQ(v.wholeText(), "Hello tape world");
    // the whole page fits the view
    EXPECT_GE(v.width(), v.pagePixels().width());
}

TEST(TapeLabelView, TextTallerThanTheTapeShrinksToFitThenIsRejectedAtTheFloor) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    v.SetLengthMode(1);
    v.SetFixedLength(1131);
    v.UpdateLayout(true);
    std::vector<MessageBoxCall> boxes;
    setMessageBoxHook([&](QWidget*, const MessageBoxCall& c) {
        boxes.push_back(c);
        return IDOK;
    });
    // one character fits at the type size the tape allows
    f.type("W");
    EXPECT_TRUE(f.beeps.empty());
    // more characters shrink the sizes until they reach 60 twips; then a keystroke is refused
    QByteArray accepted;
    for (int i = 0; i < 80 && f.beeps.empty(); ++i) {
        accepted = v.wholeText();
        const int entries = v.document().undo.count();
        f.type("W");
        if (!f.beeps.empty()) {
            EXPECT_EQ(v.wholeText(), accepted);                // the text that fitted is back
            EXPECT_EQ(v.document().undo.count(), entries);     // and the refused key left no undo step
        }
    }
    ASSERT_EQ(f.beeps.size(), 1u);
    EXPECT_GE(smallestFontHeight(v.document().text), 60);
    EXPECT_LT(smallestFontHeight(v.document().text), 100);  // shrunk step by step towards the floor
    EXPECT_TRUE(boxes.empty());  // a typed key is refused without a message
    // a pasted text that cannot fit is refused with text 209
    v.InsertTextAt("WWWWWWWWWWWWWWWWWWWW", nullptr, -1, -1, 1);
    EXPECT_EQ(v.wholeText(), accepted);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LoadResString(209));
    setMessageBoxHook({});
}

TEST(TapeLabelView, VerticalTextStacksTheCharacters) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    v.SetOrientation(1);
    v.UpdateLayout(true);
    f.type("AB");
    settle();
    CMRichEditLayout& layout = f.editor().layoutObject();
    EXPECT_EQ(layout.lines().size(), 3u);  // A, B and the end mark
    const CMRichEditCP& m = v.document().text;
    EXPECT_LT(m.CharAt(0)->BaselineY, m.CharAt(1)->BaselineY);
    EXPECT_TRUE(m.CharAt(0)->Mask & MaskVertical);
    f.editor().OnChar(13);
    EXPECT_EQ(m.CharAt(2)->Char, 10);  // Enter in vertical text
    EXPECT_GT(v.automaticLength(), v.minimumLength() - 1);
    EXPECT_EQ(v.contentRect().height(), v.GetContentLength());
}

TEST(TapeLabelView, UndoStepsOfTypingAndSpaces) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    f.type("ab");
    f.type(" ");
    f.type("cd");
    EXPECT_EQ(v.wholeText(), "ab cd");
    EXPECT_TRUE(v.isModified());
    v.OnCommand(CParioKoviLabel::CmdUndo);
    EXPECT_EQ(v.wholeText(), "ab ");
    v.OnCommand(CParioKoviLabel::CmdUndo);
    EXPECT_EQ(v.wholeText(), "ab");
    v.OnCommand(CParioKoviLabel::CmdUndo);
    EXPECT_EQ(v.wholeText(), "");
    EXPECT_FALSE(v.OnCommand(CParioKoviLabel::CmdUndo));
    EXPECT_EQ(v.wholeText(), "");
    // typing again after undo starts from the restored text with the caret at its place
    f.type("x");
    EXPECT_EQ(v.wholeText(), "x");
}

TEST(TapeLabelView, ClipboardAndContextMenu) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    QGuiApplication::clipboard()->clear();
    CParioKoviLabel::ContextMenuState empty = v.contextMenuState();
    EXPECT_FALSE(empty.undo || empty.cut || empty.copy || empty.paste || empty.selectAll);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    empty = v.contextMenuState();
    EXPECT_TRUE(empty.paste);
    EXPECT_FALSE(empty.undo || empty.cut || empty.copy || empty.selectAll);

    f.type("Tape 12");
    v.OnCommand(CParioKoviLabel::CmdSelectAll);
    EXPECT_EQ(v.selectedCount(), 7);
    const CParioKoviLabel::ContextMenuState some = v.contextMenuState();
    EXPECT_TRUE(some.undo && some.cut && some.copy && some.selectAll);
    ASSERT_TRUE(v.OnCommand(CParioKoviLabel::CmdCut));
    EXPECT_EQ(v.wholeText(), "");
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text(), QStringLiteral("Tape 12"));  // text and RTF together
    EXPECT_TRUE(d->hasFormat(QStringLiteral("text/rtf")));
    v.OnCommand(CParioKoviLabel::CmdPaste);
    v.OnCommand(CParioKoviLabel::CmdPaste);
    EXPECT_EQ(v.wholeText(), "Tape 12Tape 12");
    // plain text replaces the selection in the typing format
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    v.SelectAll();
    v.OnCommand(CParioKoviLabel::CmdPaste);
    EXPECT_EQ(v.wholeText(), "new");
}

TEST(TapeLabelView, PicturesAndBarcodesGoInAsObjects) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    EXPECT_TRUE(v.InsertPicture(logo));
    EXPECT_EQ(v.wholeText(), QByteArray(1, char(30)));
    EXPECT_FALSE(v.InsertPicture(QString("/no/such/picture.png")));
    EXPECT_TRUE(v.InsertBarcodeRecord("12345678", 1, 1, 0, nullptr));
    ASSERT_EQ(v.textLength(), 2);
    EXPECT_NE(v.barcodeAt(1), nullptr);
    EXPECT_EQ(v.barcodeAt(0), nullptr);
    // data its symbology refuses would print as a blank stretch: not inserted
    EXPECT_FALSE(v.InsertBarcodeRecord("12AB", BcEan13, 1, 0, nullptr));
    EXPECT_EQ(v.textLength(), 2);
    // a picture longer than the longest label even at the smallest size is refused once the
    // layout has put the text back
    QImage wide(10000, 10, QImage::Format_RGB32);
    wide.fill(Qt::black);
    EXPECT_FALSE(v.InsertPicture(wide));
    EXPECT_EQ(v.textLength(), 2);
    EXPECT_EQ(f.beeps.size(), 1u);
    // a fixed label without room for the barcode refuses it
    v.SetLengthMode(1);
    v.SetFixedLength(1131);
    v.UpdateLayout(true);
    EXPECT_FALSE(v.InsertBarcodeRecord("123456789012345678901234567890", 1, 3, 0, nullptr));
    EXPECT_EQ(v.textLength(), 2);
    EXPECT_EQ(CParioKoviLabel::CreateObjectRecord("CCharRecPicture")->className(), "CCharRecPicture");
    EXPECT_EQ(CParioKoviLabel::CreateObjectRecord("CCharRecOther"), nullptr);
}

TEST(TapeLabelView, PrintingDrawsTheTextAndTheBorderInside) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    v.SetBorder(5);
    v.UpdateLayout(true);
    f.type("IIII");
    settle();
    ASSERT_EQ(v.printers().Print(1), 0);
    EXPECT_EQ(v.lastPrintedTape(), 3);
    const QImage& page = f.driver.page;
    // the border's thick frame lies inside the printed rectangle
    int darkRows = 0;
    for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(2, y)) < 128) ++darkRows;
    EXPECT_GT(darkRows, 50);
    int inked = 0;
    for (int x = 20; x < 300; ++x)
        for (int y = 20; y < 100; ++y)
            if (qGray(page.pixel(x, y)) < 128) ++inked;
    EXPECT_GT(inked, 50);  // the text
    // the frame holds the content and the border on both sides, as on the screen: the text does
    // not run into its right side
    int first = -1, last = -1;
    for (int x = 0; x < page.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 128) ++dark;
        if (dark > 50) {
            if (first < 0) first = x;
            last = x;
        }
    }
    const int dots = (v.GetContentLength() + 2 * v.GetBorderThickness().x()) * 180 / 1440;
    EXPECT_NEAR(last - first + 1, dots, 2);
}

TEST(TapeLabelView, DraggingTheEndOfAFixedLabel) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    v.SetLengthMode(1);
    v.SetFixedLength(2000);
    v.UpdateLayout(true);
    v.FitViewWindow(v.geometry());
    v.show();
    QImage shown(v.size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    v.DrawTape(painter);
    const QRect zone = v.endZone();
    ASSERT_FALSE(zone.isEmpty());
    const QPoint end = zone.center();
    QMouseEvent over(QEvent::MouseMove, end, v.mapToGlobal(end), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &over);
    EXPECT_EQ(v.resizeState(), 1);
    QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_EQ(v.resizeState(), 2);
    const QPoint further = end + QPoint(96, 0);  // one inch further at 96 dpi
    QMouseEvent drag(QEvent::MouseMove, further, v.mapToGlobal(further), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &drag);
    EXPECT_NEAR(v.fixedLength(), 2000 + 1440, 40);
    QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, further);
    EXPECT_EQ(v.resizeState(), 0);
}

TEST(TapeLabelView, ShowsTextTypedIntoIt) {
    for (const int orientation : {0, 1}) {
        QWidget window;  // outlives the view it holds
        ViewFixture f;
        CParioKoviLabel& v = f.view;
        v.SetZoom(200);
        v.SetBorder(1);
        v.SetOrientation(orientation);
        v.SetTapeColour(0x50D5FC);  // yellow tape, dark ink
        v.SetInkColour(0x4A4948);
        v.UpdateLayout(true);
        window.resize(1024, 700);
        v.setParent(&window);
        v.move(20, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        f.editor().setFocus();
        QTest::keyClicks(&f.editor(), orientation ? "Tape" : "Tape 19 mm");
        settle();
        v.FitViewWindow(v.geometry());
        EXPECT_EQ(v.wholeText(), orientation ? "Tape" : "Tape 19 mm");
        const QImage shot = window.grab().toImage();
        shot.save(QStringLiteral(ORDALIS_BINARY_DIR "/screenshots/tape-label-view-%1.png").arg(orientation ? "vertical" : "horizontal"));
        const QRect content = v.editor()->geometry().translated(v.pos());
        int ink = 0;
        for (int x = content.left(); x < content.right(); ++x)
            for (int y = content.top(); y < content.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) < 100) ++ink;
        EXPECT_GT(ink, 200) << orientation;
        EXPECT_GE(orientation ? v.height() : v.width(), orientation ? v.pagePixels().height() : v.pagePixels().width());
        // the caret stands after the last character (beside it in stacked text), in the grown area
        const CCharRec& last = *v.document().text.CharAt(v.textLength() - 1);
        const QRect lastBox = f.editor().layoutObject().CharRect(last, screenDpiX(), screenDpiY(), 200);
        EXPECT_NEAR(f.editor().caretRect().left(), lastBox.left() + lastBox.width(), 2) << orientation;
        EXPECT_EQ(f.editor().caretRect().top(), lastBox.top()) << orientation;
    }
}

namespace {
// The pane's side of the view: what the view asks of it.
struct RecordingOwner : CParioKoviLabelOwner {
    QStringList calls;
    QByteArray face;
    int size = 0;
    std::map<bool, std::pair<int, int>> bands;
    void AddInRequestFocus() override { calls << "request focus"; }
    void OnAddInGetFocus() override { calls << "got focus"; }
    void OnAddInLoseFocus() override { calls << "lost focus"; }
    void OnContextHelp(int topic) override { calls << QString("help %1").arg(topic); }
    void ShowBarcodeDialogFor(int index) override { calls << QString("barcode %1").arg(index); }
    void Relayout(bool) override { calls << "relayout"; }
    void UpdateLengthControl() override { calls << "length"; }
    void SetFontAttributes(const QByteArray& f, int points, uint32_t, uint32_t mask) override {
        face = f;
        size = points;
        calls << QString("font %1").arg(mask, 0, 16);
    }
    void OnCaretPositionChange(QPoint, int height) override { calls << (height > 0 ? "caret" : "caret without height"); }
    bool GetRulerBand(bool horizontal, int& from, int& to) override {
        if (!bands.count(horizontal)) return false;
        from = bands[horizontal].first;
        to = bands[horizontal].second;
        return true;
    }
    void SetRulerBand(bool horizontal, int from, int to) override {
        bands[horizontal] = {from, to};
        calls << QString("ruler %1 %2 %3").arg(horizontal).arg(from).arg(to);
    }
};
}  // namespace

TEST(TapeLabelView, NoticesReachThePane) {
    ViewFixture f;
    RecordingOwner owner;
    CParioKoviLabel& v = f.view;
    v.setOwner(&owner);
    const EditorMessages& m = editorMessages();
    f.type("abcdefgh");
    settle();
    EXPECT_TRUE(owner.calls.contains("font a800060f"));
    EXPECT_EQ(owner.face, tapetest::bundledFace().toLatin1());
    EXPECT_EQ(owner.size, 32);
    EXPECT_TRUE(owner.calls.contains("caret"));
    EXPECT_TRUE(owner.calls.contains("length"));    // the automatic length grew
    EXPECT_TRUE(owner.calls.contains("relayout"));  // and the pane sized itself again
    owner.calls.clear();
    v.OnEditorMessage(m.FocusChanged, 1, 0);
    v.OnEditorMessage(m.FocusChanged, 0, 1);
    v.OnEditorMessage(m.FocusChanged, 0, 0);
    v.OnEditorMessage(m.F1KeyPressed, 0, 0);
    v.OnEditorMessage(m.ObjDoubleclick, 0, 0);  // a letter: no barcode dialog
    ASSERT_TRUE(v.InsertBarcodeRecord("1234", 1, 1, 0, nullptr));
    v.OnEditorMessage(m.ObjDoubleclick, uintptr_t(v.textLength() - 1), 0);
    EXPECT_EQ(owner.calls.filter(QRegularExpression("focus|help|barcode")),
              QStringList({"request focus", "got focus", "lost focus", "help 2007", "barcode 8"}));
    // the rulers get the printable band once, and again only when it changes
    owner.calls.clear();
    owner.bands.clear();
    QImage img(v.size(), QImage::Format_RGB32);
    QPainter p(&img);
    v.DrawTape(p);
    v.DrawTape(p);
    const QStringList rulers = owner.calls.filter("ruler");
    ASSERT_EQ(rulers.size(), 2) << owner.calls.join(", ").toStdString();
    EXPECT_EQ(rulers[0], QString("ruler 1 568 %1").arg(v.pageSize().width() - 568));
    EXPECT_EQ(rulers[1], QString("ruler 0 128 %1").arg(1072 - 128));
    int size[2] = {0, 0};
    v.OnEditorMessage(m.CalcSizeRequest, 0, reinterpret_cast<intptr_t>(size));
    EXPECT_EQ(QSize(size[0], size[1]), v.contentRect().size());
    int max[2] = {0, 0};
    v.OnEditorMessage(m.GetmaxRequest, 0, reinterpret_cast<intptr_t>(max));
    EXPECT_EQ(max[0], 31130);
    EXPECT_EQ(max[1], 1072 - 256);
    v.setOwner(nullptr);
}

// RTF from other programs ends with a paragraph mark: the pasted one is dropped before the end
// mark, never a line break the text had already.
TEST(TapeLabelView, PastedRtfDropsItsOwnFinalLineBreakOnly) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    CClipboardHelper clip;
    f.type("ab\r");
    ASSERT_EQ(v.wholeText(), "ab\r");
    f.editor().OnKey(0x24, Qt::ControlModifier);  // Ctrl+Home
    ASSERT_TRUE(clip.SetClipboardRtf("{\\rtf1 x}"));
    ASSERT_TRUE(v.OnCommand(CParioKoviLabel::CmdPaste));
    EXPECT_EQ(v.wholeText(), "xab\r");
    EXPECT_EQ(f.editor().model().caret(), 1);
    f.editor().OnKey(0x23, Qt::ControlModifier);  // Ctrl+End
    ASSERT_TRUE(clip.SetClipboardRtf("{\\rtf1 y\\par }"));
    ASSERT_TRUE(v.OnCommand(CParioKoviLabel::CmdPaste));
    EXPECT_EQ(v.wholeText(), "xab\ry");
    EXPECT_EQ(f.editor().model().caret(), 5);
}

// A selected character is drawn in the highlight text colour on the highlight colour: a white
// picture turns to the highlight, never to black.
TEST(TapeLabelView, ASelectedPictureShowsOnTheHighlight) {
    ViewFixture f;
    CParioKoviLabel& v = f.view;
    ASSERT_TRUE(v.InsertPicture(tapetest::solidImage(40, 20, Qt::white)));
    v.UpdateLayout(true);
    v.SelectAll();
    ASSERT_EQ(v.selectedCount(), 1);
    const QImage shot = f.editor().grab().toImage();
    const QRect box = f.editor().layoutObject().CharRect(*f.editor().model().CharAt(0), screenDpiX(), screenDpiY(),
                                                         EditSettings().zoom) & shot.rect();
    ASSERT_FALSE(box.isEmpty());
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    int dark = 0, lit = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y)
        for (int x = box.left() + 1; x < box.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            if (qGray(c) < 40) ++dark;
            if (c == highlight.rgb()) ++lit;
        }
    EXPECT_EQ(dark, 0);
    EXPECT_GT(lit, box.width() * box.height() / 2);
}
