// The rich-text control (zoom, shrink-to-fit, undo) and the in-place editor over the label's text
// and address objects, driven through the main window as a person uses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include "labeldesigner/editor/richedit.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/registrystore.h"
#include "tests/support/layoutcheck.h"

using namespace labeldesigner;
using namespace labelengine;

TEST(RichEdit, UndoKeepsSixtyFourSnapshots) {
    TRichEdit3 edit;
    edit.show();
    const QString keys = QString(70, u'x');
    QString typed;
    for (int i = 0; i < 70; ++i) QTest::keyClick(&edit, char('a' + i % 26));
    for (int i = 0; i < 70; ++i) typed += QChar('a' + i % 26);
    EXPECT_EQ(edit.toPlainText(), typed);
    EXPECT_EQ(edit.undoCount(), 64);
    for (int i = 0; i < 64; ++i) edit.Undo();
    EXPECT_EQ(edit.toPlainText(), typed.left(6));  // the state after the sixth key
    EXPECT_FALSE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.toPlainText(), typed.left(6));
    (void)keys;
}

// A Delete types no character but changes the text: it takes its snapshot too, so an undo after
// it brings back just the deleted character and keeps the typing before it.
TEST(RichEdit, UndoAfterDeleteKeepsTheTypingBeforeIt) {
    TRichEdit3 edit;
    edit.show();
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    ASSERT_EQ(edit.toPlainText(), "bc");
    edit.Undo();
    EXPECT_EQ(edit.toPlainText(), "abc");
}

TEST(RichEdit, ShrinkToFitHasAFloor) {
    struct Case {
        QString text;
        int width, height;
        bool fits;
    } const cases[] = {
        {"Hi", 400, 200, true},
        {QString(60, u'W'), 400, 200, false},
        {QString(2000, u'W'), 4, 2, false},  // never below 1 %
    };
    for (const Case& c : cases) {
        TRichEdit3 edit;
        edit.VisibleWidth = c.width;
        edit.VisibleHeight = c.height;
        edit.setZoom(200);
        edit.setPlainTextWithFonts(c.text, "Arial, 12", "Arial, 12");
        edit.setShrinkToFit(true);
        if (c.fits) {
            EXPECT_EQ(edit.shownZoom(), 200) << c.text.size();
        } else {
            EXPECT_LT(edit.shownZoom(), 200);
            EXPECT_GE(edit.shownZoom(), 1);
            if (edit.shownZoom() > 1) EXPECT_LE(edit.textExtent().width(), c.width);
        }
    }
    TRichEdit3 edit;
    edit.VisibleWidth = 4;
    edit.VisibleHeight = 2;
    edit.setPlainTextWithFonts(QString(2000, u'W'), "Arial, 12", "Arial, 12");
    edit.setShrinkToFit(true);
    EXPECT_EQ(edit.shownZoom(), 1);
}

TEST(RichEdit, SizesStayTheLabelsPointsAtAnyZoom) {
    TRichEdit3 edit;
    edit.setPlainTextWithFonts("First\nSecond", "Arial, 10, Bold", "Times New Roman, 20");
    edit.setZoom(50);
    const QString rich = edit.richText();
    TRichEdit3 again;
    again.setZoom(300);
    again.setRichText(rich);
    EXPECT_EQ(again.richText().toStdString(), rich.toStdString());
    EXPECT_EQ(RtfToPlainText(rich), "First\nSecond");
    // a centred block moves right by half the free width
    TRichEdit3 block;
    block.VisibleWidth = 600;
    block.VisibleHeight = 200;
    block.setPlainTextWithFonts("ab", "Arial, 12", "Arial, 12");
    block.setCenterBlock(true);
    block.setVerticalAlignment(TVerticalAlignment::vaBottom);
    EXPECT_EQ(block.blockOffset().x(), (600 - block.textExtent().width()) / 2);
    EXPECT_EQ(block.blockOffset().y(), 200 - block.textExtent().height());
}

// The text's height counts a last empty line after a closing line break, and a line in two sizes
// is as high as its larger one.
TEST(RichEdit, HeightCountsATrailingBreakAndTheLargerSizeOfALine) {
    const auto height = [](const QString& html) {
        TRichEdit3 edit;
        edit.setDefaultFont("Arial, 12");
        edit.VisibleWidth = 2000;
        edit.VisibleHeight = 2000;
        edit.setRichText(html);
        edit.setVerticalAlignment(TVerticalAlignment::vaBottom);
        return edit.textExtent().height();
    };
    const QString small = "<span style=\"font-family:Arial; font-size:12pt\">ab</span>";
    const QString large = "<span style=\"font-family:Arial; font-size:24pt\">ab</span>";
    const QString mixed = "<span style=\"font-family:Arial; font-size:12pt\">a</span>"
                          "<span style=\"font-family:Arial; font-size:24pt\">b</span>";
    const QString twoLines = "<p>" + small + "</p><p>" + small + "</p>";
    const QString trailing = "<p>" + small + "</p><p><span style=\"font-family:Arial; font-size:12pt\"></span></p>";
    EXPECT_GT(height(large), height(small));
    EXPECT_EQ(height(mixed), height(large));
    EXPECT_EQ(height(trailing), height(twoLines));
    EXPECT_GT(height(trailing), height(small));
}

namespace {

struct EditorFixture {
    QTemporaryDir dir;
    platform::RegistryStore store{dir.filePath("Registry")};
    StandInLabelEngine e;
    MainFrmDialogs saved = mainFrmDialogs();
    QStringList shown;
    std::unique_ptr<TMainFrm> frm;
    EditorFixture() {
        setScreenPpi(96);
        setEngine(&e);
        mainFrmDialogs().message = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        };
        mainFrmDialogs().exec = [this](QDialog& d) {
            shown << d.windowTitle();
            return int(QDialog::Rejected);
        };
        MainFrmOptions o;
        o.registry = &store;
        o.documentsFolder = dir.filePath("Marlox Label");
        o.programPath = dir.filePath("MarloxLbl");
        // a label printer of the maker: the label editor is there to work in
        const QString driver = QStringLiteral("SOFTWARE\\Marlox\\Printers\\MARLOX LABELWRITER");
        store.createKey(platform::RegistryRoot::LocalMachine, driver);
        store.setValue(platform::RegistryRoot::LocalMachine, driver, "Category", platform::RegistryValue::dword(1));
        store.setValue(platform::RegistryRoot::LocalMachine, driver, "Attributes", platform::RegistryValue::dword(0));
        o.listPrinters = [] { return std::vector<SystemPrinter>{{"Desk", "Marlox LabelWriter"}}; };
        o.terminate = [] {};
        frm = std::make_unique<TMainFrm>(o);
        frm->SetZoomPercent(100);
    }
    ~EditorFixture() {
        frm.reset();
        mainFrmDialogs() = saved;
        setEngine(nullptr);
        setScreenPpi(0);
    }
    Handle addText(int kind, const QString& text, bool fixed = false) {
        TextFormatRec f;
        f.text = text;
        f.firstLineFont = f.otherLinesFont = "Arial, 12";
        ObjectAttributes attr;
        if (kind == KindAddress) attr = AddrObjAttr{f, 0, 0, fixed ? kTrue : kFalse};
        else attr = TextObjAttr{f, kFalse};
        return e.AddObject(kind, kind == KindAddress ? "ADDRESS" : "TEXT", 300, 300, 2880, 1000, 0, attr);
    }
    TextFormatRec format(Handle h) {
        ObjectAttributes a;
        e.GetAttributesEx(h, a);
        if (auto* t = std::get_if<TextObjAttr>(&a)) return t->format;
        return std::get<AddrObjAttr>(a).format;
    }
    // a press on the object in the simple mode opens the editor over it
    QPoint press(Handle h) {
        LabelObjectInfo info;
        info.handle = h;
        e.GetInfo(info);
        const QPoint at(labelTwipsToPad(info.left + 200, 96, frm->Zoom), labelTwipsToPad(info.top + 200, 96, frm->Zoom));
        frm->PadMouseDown(Qt::LeftButton, {}, at);
        return at;
    }
    TRTFEditFrm& editor() { return *frm->RTFEditor(); }
};

}  // namespace

TEST(InPlaceEditor, CommitCancelAndDoubleClick) {
    EditorFixture f;
    const Handle h = f.addText(KindText, "Old");
    f.e.SetModified(kFalse);

    // commit: the typed text goes back as rich text with its font
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    EXPECT_EQ(f.editor().Edit->toPlainText(), "Old");
    EXPECT_TRUE(f.frm->BoldToolBtn->isEnabled());
    QTest::keyClicks(f.editor().Edit, "New text");
    f.frm->FormatCommand("Bold");
    QTest::keyClick(f.editor().Edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(f.editor().isOpen());
    EXPECT_FALSE(f.frm->BoldToolBtn->isEnabled());
    TextFormatRec after = f.format(h);
    EXPECT_EQ(after.richText, kTrue);
    EXPECT_EQ(RtfToPlainText(after.text), "New text");
    EXPECT_TRUE(after.firstLineFont.startsWith("Arial, 12"));

    // cancel: Escape writes nothing
    f.press(h);
    QTest::keyClicks(f.editor().Edit, "gone");
    QTest::keyClick(f.editor().Edit, Qt::Key_Escape);
    EXPECT_EQ(f.format(h), after);

    // closing without a change writes nothing either
    f.e.SetModified(kFalse);
    f.press(h);
    f.frm->handler().CommitTextEditor();
    EXPECT_EQ(f.e.IsModified(), kFalse);

    // a second click at the same place within the double-click time opens the settings
    f.press(h);
    const QPoint click = f.editor().clickPoint;
    ASSERT_NE(click, QPoint(-1, -1));
    f.editor().editMouseDown(Qt::LeftButton, click, f.editor().clickTime + 10);
    EXPECT_FALSE(f.editor().isOpen());
    EXPECT_EQ(f.shown, QStringList{"Text Settings"});
    EXPECT_EQ(f.format(h), after);

    // the same by the mouse: the second press lands on the editor, over the first one's point
    f.frm->show();
    const QPoint at = f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    QWidget* viewport = f.editor().Edit->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(f.frm->Pad->mapToGlobal(at)));
    EXPECT_FALSE(f.editor().isOpen());
    EXPECT_EQ(f.shown, QStringList({"Text Settings", "Text Settings"}));
}

// The editor is one colour behind the text, the button face over an object already there: also the
// band a centred or bottom text leaves above itself.
TEST(InPlaceEditor, TheWholeEditorHasTheLookOfTheObject) {
    EditorFixture f;
    f.frm->show();
    const Handle h = f.addText(KindText, "Old");
    ObjectAttributes a;
    f.e.GetAttributesEx(h, a);
    std::get<TextObjAttr>(a).format.verticalAlignment = 2;  // at the bottom of the box
    f.e.SetAttributesEx(h, a);
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    ASSERT_GT(f.editor().Edit->blockOffset().y(), 4);
    const QImage look = f.editor().grab().toImage();
    const QColor face = f.editor().palette().color(QPalette::Button);
    // just inside the frame, above the text, and beside the text's end on its own line
    const QPoint above(4, 3), beside(look.width() - 6, look.height() - 4);
    EXPECT_EQ(look.pixelColor(above), face);
    EXPECT_EQ(look.pixelColor(beside), face);
}

// While the editor is open the pad shows the picture of the label taken as it opened; the label is
// drawn again once it closes.
TEST(InPlaceEditor, ThePadShowsTheLabelAsItOpened) {
    EditorFixture f;
    const Handle h = f.addText(KindText, "Old");
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    const QImage opened = f.frm->Pad->grab().toImage();
    TextFormatRec other;
    other.text = "Meanwhile";
    other.firstLineFont = other.otherLinesFont = "Arial, 12";
    f.e.AddObject(KindText, "TEXT", 300, 1500, 2880, 600, 0, TextObjAttr{other, kFalse});  // below it, drawn at once
    EXPECT_EQ(f.frm->Pad->grab().toImage(), opened);
    f.frm->handler().CommitTextEditor();
    EXPECT_NE(f.frm->Pad->grab().toImage(), opened);
}

TEST(InPlaceEditor, AlignmentAndEmptiedObjects) {
    EditorFixture f;
    const Handle h = f.addText(KindText, "Line");
    // changing only the alignment writes the text back as rich text with the new justification
    f.press(h);
    f.frm->FormatCommand("Align Right");
    EXPECT_TRUE(f.frm->RightAlignToolBtn->isChecked());
    f.frm->handler().CommitTextEditor();
    EXPECT_EQ(f.format(h).justification & 0xFF, 2);
    EXPECT_EQ(f.format(h).richText, kTrue);
    // an emptied text object keeps an empty plain text
    f.press(h);
    f.editor().Edit->selectAll();
    QTest::keyClick(f.editor().Edit, Qt::Key_Delete);
    f.frm->handler().CommitTextEditor();
    EXPECT_EQ(f.format(h).text, "");
    EXPECT_EQ(f.format(h).richText, kFalse);

    // emptying a fixed address marks the label modified
    const Handle a = f.addText(KindAddress, "Maria Rossi", true);
    f.e.SetModified(kFalse);
    f.press(a);
    f.editor().Edit->selectAll();
    QTest::keyClick(f.editor().Edit, Qt::Key_Delete);
    f.frm->handler().CommitTextEditor();
    EXPECT_EQ(f.e.IsModified(), kTrue);
    ObjectAttributes attr;
    f.e.GetAttributesEx(a, attr);
    EXPECT_EQ(std::get<AddrObjAttr>(attr).fixed, kFalse);
}

TEST(InPlaceEditor, FitsTheScreenOverTheLabel) {
    EditorFixture f;
    f.frm->resize(860, 640);  // its design size on a 1024x768 screen: the test screen is smaller
    showAtScreenOrigin(f.frm.get());  // shown, the window gives the keyboard to the recent files
    f.frm->SetDesignerMode(true);
    f.frm->PadMouseDown(Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClicks(f.editor().Edit, "Typed");
    EXPECT_TRUE(f.editor().isVisible());
    EXPECT_EQ(layoutFaults(f.frm.get(), QRect(0, 0, 1024, 768)).join("; ").toStdString(), "");
    EXPECT_FALSE(saveWindowPicture(f.frm.get(), "TRTFEditFrm", QSize(1024, 768)).isEmpty());
}

TEST(InPlaceEditor, TextMadeInPlaceIsTypedAndShown) {
    EditorFixture f;
    f.frm->SetDesignerMode(true);
    // the first press on an empty label makes a text object and opens the editor in the default font
    f.frm->PadMouseDown(Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClicks(f.editor().Edit, "Typed");
    f.frm->show();
    EXPECT_TRUE(f.editor().isVisible());
    // the Edit menu serves the editor while it shows
    f.frm->Edit1Click();
    EXPECT_TRUE(f.frm->Undo1->isEnabled());
    EXPECT_FALSE(f.frm->Redo1->isEnabled());
    saveWindowPicture(f.frm.get(), "MarloxLbl-in-place-text", QSize(1024, 768));
    QTest::keyClick(f.editor().Edit, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    const Handle h = f.e.EnumLabelObjects()[0].handle;
    EXPECT_EQ(RtfToPlainText(f.format(h).text), "Typed");
    // the engine draws it: the label's picture has ink inside the object
    QImage picture(f.frm->Pad->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    f.e.DrawLabel(p);
    p.end();
    const LabelObjectInfo o = f.e.EnumLabelObjects()[0];
    int ink = 0;
    for (int y = labelTwipsToPad(o.top, 96, 100); y < labelTwipsToPad(o.top + o.height, 96, 100) && y < picture.height(); ++y)
        for (int x = labelTwipsToPad(o.left, 96, 100); x < labelTwipsToPad(o.left + o.width, 96, 100) && x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(ink, 20);

    // Escape on a new empty object takes it away again
    f.frm->handler().ClearSelection();
    f.e.DeleteLabelObject(h);
    f.e.SetModified(kFalse);
    f.frm->PadMouseDown(Qt::LeftButton, {}, QPoint(40, 30));
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClick(f.editor().Edit, Qt::Key_Escape);
    EXPECT_TRUE(f.e.EnumLabelObjects().empty());
    EXPECT_EQ(f.e.IsModified(), kFalse);
}

// Undoing the typing brings the text back as it opened: the editor's change rule sees it, so
// closing writes nothing and leaves the label unmodified.
TEST(InPlaceEditor, TypingUndoneIsNoChange) {
    EditorFixture f;
    const Handle h = f.addText(KindText, "Old");
    const TextFormatRec before = f.format(h);
    f.e.SetModified(kFalse);
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClick(f.editor().Edit, Qt::Key_End);
    QTest::keyClicks(f.editor().Edit, "x");
    ASSERT_EQ(f.editor().Edit->toPlainText(), "Oldx");
    QTest::keyClick(f.editor().Edit, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(f.editor().Edit->toPlainText(), "Old");
    bool changed = true;
    const auto owner = f.editor().OnEditorClose;
    f.editor().OnEditorClose = [&changed, owner](const EditorCloseInfo& info) {
        changed = info.changed;
        if (owner) owner(info);
    };
    QTest::keyClick(f.editor().Edit, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(f.editor().isOpen());
    EXPECT_FALSE(changed);
    EXPECT_EQ(f.format(h), before);
    EXPECT_EQ(f.e.IsModified(), kFalse);
}

// Redo has nothing to do under the text being typed (the Edit menu shows it off there): Ctrl+R
// neither redoes the label's last undone step nor ends the typing; the label's redo waits for it.
TEST(InPlaceEditor, RedoWaitsWhileTheTextIsTyped) {
    EditorFixture f;
    const Handle h = f.addText(KindText, "One");
    ASSERT_TRUE(f.e.DeleteLabelObject(h));
    f.frm->EditUndo();
    ASSERT_NE(f.e.CanRedo(), 0);  // the deletion can be done again
    f.frm->show();
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClick(f.editor().Edit, Qt::Key_End);
    QTest::keyClicks(f.editor().Edit, "Mine");
    QTest::keyClick(f.editor().Edit, Qt::Key_R, Qt::ControlModifier);
    f.frm->Redo1->trigger();
    EXPECT_TRUE(f.editor().isOpen());
    EXPECT_EQ(f.editor().Edit->toPlainText(), "OneMine");
    QTest::keyClick(f.editor().Edit, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(f.e.EnumLabelObjects().size(), 1u);
    EXPECT_EQ(RtfToPlainText(f.format(h).text), "OneMine");
    // with the typing done, Redo is the label's again: nothing is left to redo after the new text
    EXPECT_EQ(f.e.CanRedo(), 0);
}

// The text control takes no tabs: Tab goes the window's way. In the designer it commits the text
// typed so far and selects the next object; in the simple mode it types nothing either.
TEST(InPlaceEditor, TabSelectsTheNextObjectAndTypesNoTab) {
    EditorFixture f;
    const Handle a = f.addText(KindText, "One");
    TextFormatRec second;
    second.text = "Two";
    second.firstLineFont = second.otherLinesFont = "Arial, 12";
    const Handle b = f.e.AddObject(KindText, "TEXT2", 3300, 300, 1500, 1000, 0, TextObjAttr{second, kFalse});
    f.frm->SetDesignerMode(true);
    f.press(a);
    f.frm->PadMouseUp(Qt::LeftButton, QPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.editor().isOpen(); }, 3000));
    QTest::keyClicks(f.editor().Edit, "X");
    QTest::keyClick(f.editor().Edit, Qt::Key_Tab);
    EXPECT_FALSE(f.editor().isOpen());
    EXPECT_EQ(RtfToPlainText(f.format(a).text), "X");
    EXPECT_EQ(f.frm->handler().currentObject(), b);
    EXPECT_EQ(f.frm->handler().selection(), std::vector<Handle>{b});

    f.frm->handler().ClearSelection();
    f.frm->SetDesignerMode(false);
    f.press(a);
    ASSERT_TRUE(f.editor().isOpen());
    QTest::keyClick(f.editor().Edit, Qt::Key_End);
    QTest::keyClick(f.editor().Edit, Qt::Key_Tab);
    QTest::keyClick(f.editor().Edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.editor().Edit->toPlainText(), "X");
}

// Centre and Right on the font toolbar move the text in the open editor as they will on the label:
// a short line stands in the middle of the box, or against its right edge.
TEST(InPlaceEditor, CentreAndRightMoveTheTextInTheBox) {
    EditorFixture f;
    f.frm->show();
    const Handle h = f.addText(KindText, "ab");
    f.press(h);
    ASSERT_TRUE(f.editor().isOpen());
    TRichEdit3* edit = f.editor().Edit;
    const auto firstLetterAt = [edit] {
        QCoreApplication::processEvents();
        QTextCursor c(edit->document());
        c.setPosition(0);
        return edit->viewport()->mapTo(edit, edit->cursorRect(c).topLeft()).x();
    };
    const int box = edit->VisibleWidth;
    ASSERT_GT(box, 100);
    const int left = firstLetterAt();
    EXPECT_LT(left, box / 8);
    struct Case {
        QToolButton* key;
        int from, to;
    } const cases[] = {{f.frm->CenterAlignToolBtn, box / 3, box / 2}, {f.frm->RightAlignToolBtn, box * 3 / 4, box},
                       {f.frm->LeftAlignToolBtn, 0, box / 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key->objectName().toStdString());
        c.key->click();
        ASSERT_TRUE(f.editor().isOpen());
        const int at = firstLetterAt();
        EXPECT_GE(at, c.from);
        EXPECT_LE(at, c.to);
    }
}
