// The font toolbar's boxes and the Format menu over the in-place editor.
#include <gtest/gtest.h>

#include <QFontDialog>

#include "labeldesigner/dialogs/fontdialog.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "mainframefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

using namespace labeldesigner;

namespace {

struct FontFixture : MainFrmFixture {
    std::unique_ptr<TMainFrm> frm;
    labelengine::Handle h = labelengine::kNoObject;
    explicit FontFixture(const char* text = "Hello", const char* font = "Arial, 12") {
        labelPrinter();
        frm = start();
        frm->SetZoomPercent(100);
        labelengine::TextFormatRec f;
        f.text = text;
        f.firstLineFont = f.otherLinesFont = font;
        h = e.AddObject(labelengine::KindText, "TEXT", 300, 300, 2880, 1000, 0, labelengine::TextObjAttr{f, labelengine::kFalse});
        frm->RefreshLabelView();
        openEditor();
    }
    // A press on the text opens it in place, all of it selected.
    void openEditor() {
        labelengine::LabelObjectInfo info;
        info.handle = h;
        e.GetInfo(info);
        frm->PadMouseDown(Qt::LeftButton, {},
                          QPoint(labelTwipsToPad(info.left + 200, 96, 100), labelTwipsToPad(info.top + 200, 96, 100)));
        frm->RTFEditor()->Edit->selectAll();
    }
    double points() {
        return frm->RTFEditor()->Edit->textCursor().charFormat().doubleProperty(labeldesigner::kLabelPointsProperty);
    }
};

// Format > Font opens on the selection's font: its name, size and style (a bold text: a bold
// style in the style list, not the family's regular one).
TEST(FontCommands, TheFontDialogOpensOnTheSelectionsStyle) {
    for (const char* font : {"Arial, 14, Bold", "Arial, 14, Italic", "Arial, 14, Bold, Italic", "Arial, 14"}) {
        SCOPED_TRACE(font);
        FontFixture f("Hello", font);
        ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
        QFont shown;
        QStringList styleTexts;
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto& dialog = static_cast<QFontDialog&>(d);
            shown = dialog.currentFont();
            // the label editor has no outline or shadow: both boxes off and cleared
            auto& own = static_cast<TMarloxFontDialog&>(d);
            EXPECT_FALSE(own.OutlineBox->isEnabled() || own.OutlineBox->isChecked() || own.ShadowBox->isEnabled() ||
                         own.ShadowBox->isChecked());
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) styleTexts << edit->text();
            return int(QDialog::Rejected);
        };
        f.frm->Font1->trigger();
        const QByteArray description(font);
        EXPECT_EQ(shown.bold(), description.contains("Bold")) << styleTexts.join(" | ").toStdString();
        EXPECT_EQ(shown.italic(), description.contains("Italic")) << styleTexts.join(" | ").toStdString();
        EXPECT_EQ(shown.pointSize(), 14);
        // the style box names the style, not "Normal" for a bold selection
        ASSERT_GE(styleTexts.size(), 2);
        EXPECT_EQ(styleTexts[1].contains("Bold"), description.contains("Bold")) << styleTexts.join(" | ").toStdString();
        EXPECT_EQ(styleTexts[1].contains("Italic") || styleTexts[1].contains("Oblique"), description.contains("Italic"))
            << styleTexts.join(" | ").toStdString();
    }
}

// Format > Font opens on the selection's colour, and a colour chosen there goes into the
// selection and so onto the label; Tunga changes nothing.
TEST(FontCommands, TheFontDialogsColourReachesTheLabel) {
    FontFixture f;
    ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
    int shown = -1;
    int pick = 0x0000FF;  // red, 0x00BBGGRR
    QString family;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto& own = static_cast<TMarloxFontDialog&>(d);
        EXPECT_TRUE(own.ColorBox->isVisibleTo(&own));
        shown = own.colour();
        own.showColour(pick);
        if (!family.isEmpty()) own.preset(QFont(family));
        own.accept();
        return int(QDialog::Accepted);
    };
    f.frm->Font1->trigger();
    EXPECT_EQ(shown, 0x000000);  // a text without a colour of its own is black
    const auto selectionColour = [&f] {
        f.frm->RTFEditor()->Edit->selectAll();
        return f.frm->RTFEditor()->Edit->textCursor().charFormat().foreground().color();
    };
    EXPECT_EQ(selectionColour(), QColor(255, 0, 0));
    f.frm->Font1->trigger();
    EXPECT_EQ(shown, 0x0000FF);  // opens on it again
    pick = 0x00FF00;
    family = "Tunga";
    f.frm->Font1->trigger();
    EXPECT_EQ(selectionColour(), QColor(255, 0, 0));
    f.frm->handler().CommitTextEditor();
    labelengine::ObjectAttributes attr;
    f.e.GetAttributesEx(f.h, attr);
    const auto& format = std::get<labelengine::TextObjAttr>(attr).format;
    EXPECT_NE(format.richText, labelengine::kFalse);
    EXPECT_TRUE(format.text.contains("#ff0000", Qt::CaseInsensitive)) << format.text.toStdString();
}

TEST(FontCommands, SizeFromTyping) {
    const std::pair<const char*, int> cases[] = {{"12.6", 13}, {"0", 1}, {"5000", 1638}, {"12.5", 12}, {"13.5", 14},
                                                 {"abc", 1}, {"", 1}, {"1e99", 1638}};
    for (const auto& [text, size] : cases) EXPECT_EQ(FontSizeFromText(text), size) << text;
    EXPECT_TRUE(FontSizeKeyAllowed(Qt::Key_5, "5"));
    EXPECT_TRUE(FontSizeKeyAllowed(Qt::Key_Period, "."));
    EXPECT_TRUE(FontSizeKeyAllowed(Qt::Key_Backspace, "\b"));
    EXPECT_FALSE(FontSizeKeyAllowed(Qt::Key_A, "a"));
    EXPECT_FALSE(FontSizeKeyAllowed(Qt::Key_Minus, "-"));
}

TEST(FontCommands, SizeBoxAppliesTheRoundedSizeWhenLeft) {
    FontFixture f;
    ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
    QLineEdit* edit = f.frm->FontSizeCmb->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, "12x.6");  // the letter is dropped
    EXPECT_EQ(edit->text(), "12.6");
    FontSizeCmbExit(*f.frm);
    EXPECT_EQ(f.frm->FontSizeCmb->currentText(), "13");
    EXPECT_EQ(f.points(), 13.0);
    f.frm->FontSizeCmb->setEditText("5000");
    FontSizeCmbExit(*f.frm);
    EXPECT_EQ(f.frm->FontSizeCmb->currentText(), "1638");
}

// A new text object has no text yet: the font boxes show the object's font all the same, also
// once a click has put the cursor in the empty line (whose format names no size).
TEST(FontCommands, EmptyTextShowsTheObjectsFont) {
    FontFixture f("", "Courier New, 14");
    ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
    for (int click = 0; click < 2; ++click) {
        if (click) QTest::mouseClick(f.frm->RTFEditor()->Edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(f.frm->FontSizeCmb->currentText(), "14") << click;
        EXPECT_EQ(f.frm->FontNameCmb->currentText(), "Courier New") << click;
    }

    // made in place by the first press on an empty label: the default font's size
    MainFrmFixture m;
    m.labelPrinter();
    auto frm = m.start();
    frm->SetZoomPercent(150);
    frm->SetDesignerMode(true);
    frm->PadMouseDown(Qt::LeftButton, {}, QPoint(144, 72));
    ASSERT_TRUE(frm->RTFEditor()->isOpen());
    QTest::mouseClick(frm->RTFEditor()->Edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(frm->FontSizeCmb->currentText(), "12");
}

TEST(FontCommands, UnknownFontNameGivesTheEditorsBack) {
    FontFixture f;
    // the text's font is named in the box, also where it is not installed (it showed nothing)
    const QString before = f.frm->FontNameCmb->currentText();
    EXPECT_EQ(before, "Arial");
    f.frm->FontNameCmb->setEditText("No Such Font Family");
    FontNameCmbExit(*f.frm);
    EXPECT_EQ(f.frm->FontNameCmb->currentText(), before);
}

// The toolbar's boxes and its settings button name themselves.
TEST(FontCommands, TheBoxesAndTheSettingsButtonAreNamed) {
    FontFixture f;
    EXPECT_EQ(f.frm->FontNameCmb->toolTip(), "Font Type");
    EXPECT_EQ(f.frm->FontSizeCmb->toolTip(), "Font Size");
    EXPECT_EQ(f.frm->FontSettingsToolBtn->text(), "Font Settings...");
    EXPECT_EQ(f.frm->FontSettingsToolBtn->toolTip(), "Font Settings...");
}

// Bold, Italic and Underline set what their button shows: over a selection of mixed style (the
// button up) whose last letters have the style, a press (the button down) gives the whole
// selection the style; the Format menu turns the button over and does the same.
TEST(FontCommands, AStyleButtonSetsWhatItShows) {
    struct Style {
        QToolButton* TMainFrm::*button;
        QAction* TMainFrm::*menu;
        bool (*has)(const QTextCharFormat&);
    };
    const Style styles[] = {
        {&TMainFrm::BoldToolBtn, &TMainFrm::Bold1, [](const QTextCharFormat& c) { return c.fontWeight() >= QFont::Bold; }},
        {&TMainFrm::ItalicToolBtn, &TMainFrm::Italic1, [](const QTextCharFormat& c) { return c.fontItalic(); }},
        {&TMainFrm::UnderlineToolBtn, &TMainFrm::Underline1, [](const QTextCharFormat& c) { return c.fontUnderline(); }},
    };
    for (const Style& s : styles) {
        for (bool fromMenu : {false, true}) {
            FontFixture f;
            SCOPED_TRACE((f.frm.get()->*s.button)->objectName().toStdString() + (fromMenu ? " menu" : " button"));
            ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
            TRichEdit3* edit = f.frm->RTFEditor()->Edit;
            QTextCursor c = edit->textCursor();
            c.setPosition(2);
            c.setPosition(5, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
            (f.frm.get()->*s.button)->click();  // "llo" takes the style
            c.setPosition(0);
            c.setPosition(5, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
            ASSERT_FALSE((f.frm.get()->*s.button)->isChecked());  // mixed: neither down nor up
            EXPECT_TRUE((f.frm.get()->*s.button)->property("indeterminate").toBool());
            if (fromMenu) (f.frm.get()->*s.menu)->trigger();
            else (f.frm.get()->*s.button)->click();
            EXPECT_TRUE((f.frm.get()->*s.button)->isChecked());
            EXPECT_FALSE((f.frm.get()->*s.button)->property("indeterminate").toBool());
            for (int at = 1; at <= 5; ++at) {
                QTextCursor one(edit->document());
                one.setPosition(at);
                EXPECT_TRUE(s.has(one.charFormat())) << at;
            }
        }
    }
}

// The font boxes follow the text edited in place and are empty and greyed once it is closed, also
// where they showed a name or size typed in the box rather than chosen from the list.
TEST(FontCommands, ClosingTheEditorEmptiesTheFontBoxes) {
    for (const char* font : {"Courier New, 14", "Not Installed Face, 13"}) {
        SCOPED_TRACE(font);
        FontFixture f("Hello", font);
        ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
        ASSERT_FALSE(f.frm->FontNameCmb->currentText().isEmpty());
        ASSERT_FALSE(f.frm->FontSizeCmb->currentText().isEmpty());
        EXPECT_TRUE(f.frm->FontSizeCmb->isEnabled());
        f.frm->handler().CommitTextEditor();
        ASSERT_FALSE(f.frm->RTFEditor()->isOpen());
        for (QComboBox* box : {f.frm->FontNameCmb, f.frm->FontSizeCmb}) {
            EXPECT_EQ(box->currentText(), "") << box->objectName().toStdString();
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        }
    }
}

// Enter in a font box with nothing to format (no text edited in place, no plug-in view) selects
// the box's text.
TEST(FontCommands, EnterWithNothingToFormatSelectsTheBoxsText) {
    MainFrmFixture m;
    auto frm = m.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    ASSERT_FALSE(frm->RTFEditor()->isOpen());
    for (QComboBox* box : {frm->FontSizeCmb, frm->FontNameCmb}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString text = box == frm->FontSizeCmb ? QStringLiteral("14") : frm->FontNameCmb->itemText(0);
        box->setEditText(text);
        box->lineEdit()->setFocus();
        box->lineEdit()->deselect();
        box->lineEdit()->setCursorPosition(1);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->lineEdit()->selectedText(), text);
    }
}

// Enter in the font name box over the in-place editor hands the focus back to the editor, and
// leaving the box applies a listed name or gives an unknown one back.
TEST(FontCommands, EnterInTheNameBoxGoesBackToTheEditor) {
    FontFixture f;
    ASSERT_TRUE(shownAndActive(f.frm.get()));
    f.openEditor();  // the window shown ended the first editing
    ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
    TRichEdit3* edit = f.frm->RTFEditor()->Edit;
    QString listed;
    for (int i = 0; i < f.frm->FontNameCmb->count() && listed.isEmpty(); ++i)
        if (f.frm->FontNameCmb->itemText(i) != "Arial") listed = f.frm->FontNameCmb->itemText(i);
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& typed : {QStringLiteral("No Such Font Family"), listed}) {
        SCOPED_TRACE(typed.toStdString());
        edit->selectAll();
        QLineEdit* box = f.frm->FontNameCmb->lineEdit();
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(edit->hasFocus());
        ASSERT_TRUE(f.frm->RTFEditor()->isOpen());
        const bool known = typed == listed;
        EXPECT_EQ(f.frm->FontNameCmb->currentText(), known ? listed : QStringLiteral("Arial"));
        edit->selectAll();
        EXPECT_EQ(edit->textCursor().charFormat().fontFamilies().toStringList().value(0, "Arial"),
                  known ? listed : QStringLiteral("Arial"));
    }
}

TEST(FontCommands, AlignRightFromTheMenu) {
    FontFixture f;
    // Align Right leaves only its button down, whatever stood before
    f.frm->CenterAlignToolBtn->setChecked(true);
    f.frm->AlignRight1->trigger();
    EXPECT_TRUE(f.frm->RightAlignToolBtn->isChecked());
    for (QToolButton* b : {f.frm->LeftAlignToolBtn, f.frm->CenterAlignToolBtn, f.frm->CenterBlockToolBtn})
        EXPECT_FALSE(b->isChecked());
    emit f.frm->FormatMenu->aboutToShow();
    EXPECT_TRUE(f.frm->AlignRight1->isChecked());
    EXPECT_FALSE(f.frm->AlignCenter1->isChecked());
}

}  // namespace

namespace {

TEST(ZoomCommands, ToFitStaysWithin20And400) {
    struct Case {
        QSize window;
        int atLeast, atMost;
    } cases[] = {{{4000, 3000}, 400, 400}, {{560, 160}, 20, 400}};
    for (const Case& c : cases) {
        MainFrmFixture f;
        auto frm = f.start();
        frm->resize(c.window);
        frm->PadScrollBox->resize(c.window.width() - 30, std::max(10, c.window.height() - 150));
        frm->PadScrollBox->viewport()->resize(frm->PadScrollBox->size());
        frm->ZoomToFitAction->trigger();
        EXPECT_GE(frm->Zoom, c.atLeast) << c.window.width();
        EXPECT_LE(frm->Zoom, c.atMost) << c.window.width();
        EXPECT_TRUE(frm->ZoomToFitAction->isChecked());
    }
    MainFrmFixture f;
    auto frm = f.start();
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{10, 20}, {1000, 400}, {150, 150}}) {
        frm->SetZoomPercent(asked);
        EXPECT_EQ(frm->Zoom, shown) << asked;
    }
}

TEST(ZoomCommands, ShiftF2ToF6ChooseTheFixedZooms) {
    MainFrmFixture f;
    auto frm = f.start();
    ASSERT_TRUE(shownAndActive(frm.get()));
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_F2, 50}, {Qt::Key_F3, 75}, {Qt::Key_F5, 150}, {Qt::Key_F6, 200}, {Qt::Key_F4, 100}};
    for (const auto& [key, zoom] : keys) {
        QTest::keyClick(frm.get(), key, Qt::ShiftModifier);
        EXPECT_EQ(frm->Zoom, zoom);
    }
    QTest::keyClick(frm.get(), Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(frm->ZoomToFitAction->isChecked());
}

// At 400 % the label outgrows the pad: scrolling it moves each ruler with it, and leaving the
// designer with objects selected drops the selection.
TEST(ZoomCommands, ScrollingMovesTheRulersAndLeavingTheDesignerDropsTheSelection) {
    MainFrmFixture f;
    auto frm = f.start();
    frm->resize(640, 480);
    frm->show();
    labelengine::TextObjAttr t;
    f.e.AddObject(labelengine::KindText, "TEXT", 200, 200, 2000, 500, 0, t);
    frm->RefreshLabelView();
    frm->SetZoomPercent(400);
    QScrollBar* across = frm->PadScrollBox->horizontalScrollBar();
    QScrollBar* down = frm->PadScrollBox->verticalScrollBar();
    QApplication::processEvents();
    ASSERT_GT(across->maximum(), 40);
    ASSERT_GT(down->maximum(), 20);
    across->setValue(40);
    EXPECT_EQ(frm->HRuler->Offset(), -40);
    down->setValue(20);
    EXPECT_EQ(frm->VRuler->Offset(), -20);
    EXPECT_EQ(frm->HRuler->Offset(), -40);

    if (!frm->DesignerMode) frm->DesignerModeMenu->trigger();
    ASSERT_TRUE(frm->DesignerMode);
    frm->handler().SelectAll();
    ASSERT_EQ(frm->handler().SelectedCount(), 1);
    frm->DesignerModeMenu->trigger();
    EXPECT_FALSE(frm->DesignerMode);
    EXPECT_FALSE(frm->DesignerTB->isVisible());
    EXPECT_EQ(frm->handler().SelectedCount(), 0);
}

}  // namespace

#include "fakeshellplugin.h"
#include "labeldesigner/commands/activeplugin.h"

namespace {

// The font toolbar in a plug-in's view: the plug-in hears each change with its mask.
struct FontPlugin : FakeShellPlugin {
    QStringList changes;
    std::int32_t colour = -1;
    HRESULT OnFontChange(const QString& name, std::int32_t size, std::int32_t style, std::int32_t, std::int32_t colourSent,
                         std::uint32_t mask, std::int32_t) override {
        changes << QString("%1 %2 %3 %4").arg(name).arg(size).arg(style).arg(mask, 0, 16);
        colour = colourSent;
        return platform::com::S_OK;
    }
    HRESULT OnSetTextHorzAlignment(std::int32_t value) override {
        changes << QString("align %1").arg(value);
        return platform::com::S_OK;
    }
};

TEST(FontCommands, InAPlugInsView) {
    MainFrmFixture f;
    auto frm = f.start();
    FontPlugin plugin;
    const auto lookup = activePlugInLookup();
    activePlugInLookup() = [&plugin](TMainFrm&) { return &plugin; };
    frm->EnableFormatControls();
    frm->BoldToolBtn->click();                                  // down
    frm->FontSizeCmb->setEditText("12.6");
    FontSizeCmbExit(*frm);
    frm->BoldToolBtn->click();                                  // up
    frm->RightAlignToolBtn->click();
    EXPECT_EQ(plugin.changes, QStringList({" 0 1 1", " 13 1 80000000", " 13 0 1", "align 1"}));
    EXPECT_TRUE(frm->RightAlignToolBtn->isChecked());
    EXPECT_FALSE(frm->LeftAlignToolBtn->isChecked());
    // the Format menu and its keys reach the plug-in as the buttons do
    plugin.changes.clear();
    frm->Italic1->trigger();
    ASSERT_TRUE(shownAndActive(frm.get()));
    QTest::keyClick(frm.get(), Qt::Key_U, Qt::ControlModifier);
    frm->AlignCenter1->trigger();
    EXPECT_EQ(plugin.changes, QStringList({" 13 2 2", " 13 6 4", "align 2"}));
    EXPECT_TRUE(frm->ItalicToolBtn->isChecked());
    EXPECT_TRUE(frm->CenterAlignToolBtn->isChecked());
    EXPECT_FALSE(frm->RightAlignToolBtn->isChecked());
    // Enter in a font box tells the plug-in once and gives its view the keyboard back
    for (QComboBox* box : {frm->FontSizeCmb, frm->FontNameCmb}) {
        SCOPED_TRACE(box->objectName().toStdString());
        plugin.changes.clear();
        plugin.calls.clear();
        box->setEditText(box == frm->FontSizeCmb ? "14" : frm->FontNameCmb->itemText(0));
        box->lineEdit()->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        const QString mask = box == frm->FontSizeCmb ? " 80000000" : " 20000000";
        EXPECT_EQ(plugin.changes.filter(QRegularExpression(mask + "$")).size(), 1) << plugin.changes.join("\n").toStdString();
        EXPECT_TRUE(plugin.calls.contains("SetFocus")) << plugin.calls.join("\n").toStdString();
    }
    // the font dialog opens on the plug-in's colour and tells it the colour chosen
    const MainFrmDialogs dialogs = mainFrmDialogs();
    bool colourShown = false, boxesOn = false;
    mainFrmDialogs().exec = [&colourShown, &boxesOn](QDialog& d) {
        auto& dlg = static_cast<TMarloxFontDialog&>(d);
        colourShown = dlg.ColorBox->isVisibleTo(&dlg) && dlg.colour() == 0;
        dlg.showColour(0x0000FF);  // red
        // the outline and shadow boxes are the plug-in's: usable, on its state (neither yet)
        boxesOn = dlg.OutlineBox->isEnabled() && dlg.ShadowBox->isEnabled() && !dlg.OutlineBox->isChecked() &&
                  !dlg.ShadowBox->isChecked() && dlg.OutlineBox->isVisibleTo(&dlg);
        QTest::mouseClick(dlg.OutlineBox, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    plugin.changes.clear();
    frm->FontSettingsToolBtn->click();
    EXPECT_TRUE(colourShown);
    EXPECT_TRUE(boxesOn);
    ASSERT_EQ(plugin.changes.size(), 1);
    EXPECT_TRUE(plugin.changes[0].endsWith(" e000060f")) << plugin.changes[0].toStdString();
    EXPECT_EQ(plugin.changes[0].section(' ', -2, -2).toInt() & 0x600, 0x200) << plugin.changes[0].toStdString();
    EXPECT_EQ(plugin.colour, 0x0000FF);
    // the next opening shows the outline chosen; Shadow is added
    bool outlineShown = false;
    mainFrmDialogs().exec = [&outlineShown](QDialog& d) {
        auto& dlg = static_cast<TMarloxFontDialog&>(d);
        outlineShown = dlg.OutlineBox->isChecked() && !dlg.ShadowBox->isChecked();
        QTest::mouseClick(dlg.ShadowBox, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    plugin.changes.clear();
    frm->FontSettingsToolBtn->click();
    mainFrmDialogs() = dialogs;
    EXPECT_TRUE(outlineShown);
    ASSERT_EQ(plugin.changes.size(), 1);
    EXPECT_EQ(plugin.changes[0].section(' ', -2, -2).toInt() & 0x600, 0x600) << plugin.changes[0].toStdString();
    activePlugInLookup() = lookup;
}

}  // namespace
