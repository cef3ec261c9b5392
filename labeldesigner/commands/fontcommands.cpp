/*
 * Routes font and paragraph formatting from the toolbar, its two font boxes and the Format menu to
 * whichever view is active. With a plug-in active, a handler updates the ShellFontState from
 * pluginFont and then passes it on through tellFontChange with a mask of what changed; alignment
 * goes to the plug-in directly and is not stored. Without one, the font boxes raise FormatCommand
 * on the open in-place editor and the menu items run FormatMenuCommand. installFontCommands does
 * the wiring, including an event filter that turns Enter and loss of focus in the boxes into the
 * two Exit functions.
 */
#include "labeldesigner/commands/fontcommands.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/dialogs/fontdialog.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/main/mainframe.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <array>
#include <cmath>
#include <vector>

namespace labeldesigner {

namespace {

// The low bits of the dialog mask are the six style bits PluginFontDialog can set: 1 + 2 + 4 + 8 +
// 0x200 + 0x400 = 0x60F. Its high bits include both the name and the size mask, so one call
// reports the whole dialog result.
constexpr std::uint32_t kNameMask = 0x20000000u, kSizeMask = 0x80000000u, kDialogMask = 0xE000060Fu;

bool editorOpen(TMainFrm& frm) { return frm.RTFEditor()->isOpen(); }

using Plugin = shellapi::IMarloxShellExtensible;

// The plug-in's font as the host keeps it.
ShellFontState& pluginFont(TMainFrm& frm) {
    // Returned by reference, so callers' writes persist. The static fallback is shared by every
    // window that has no host.
    static ShellFontState standalone;
    ShellHost* host = shellHostOf(frm);
    return host ? host->font : standalone;
}

// Sends the complete stored state whatever the mask says, so callers must write their change into
// pluginFont first; the mask only marks which parts are new.
void tellFontChange(TMainFrm& frm, Plugin* p, std::uint32_t mask) {
    const ShellFontState& s = pluginFont(frm);
    p->OnFontChange(s.name, s.size, s.style, s.type, std::int32_t(s.colour), mask, s.charset);
}

// The size box's keys and its leaving; the name box's leaving.
class FontBoxFilter : public QObject {
public:
    // Owned by the window through the QObject parent, so the stored reference does not outlive it.
    explicit FontBoxFilter(TMainFrm& frm) : QObject(&frm), frm_(frm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An editable combo box and its line edit are separate objects, and both are watched.
        // Whatever is not the size box counts as the name box.
        const bool size = watched == frm_.FontSizeCmb || watched == frm_.FontSizeCmb->lineEdit();
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Enter with nothing to format: the box's text is selected, to be typed over
            if (enter && !editorOpen(frm_) && !activePlugIn(frm_)) {
                QComboBox* box = size ? frm_.FontSizeCmb : frm_.FontNameCmb;
                if (size) FontSizeCmbExit(frm_);
                else FontNameCmbExit(frm_);
                box->lineEdit()->selectAll();
                return true;
            }
            // Enter in the name box over the in-place editor: the editor takes the keys again,
            // and leaving the box applies the name (or gives back one that is not listed)
            if (enter && !size && editorOpen(frm_) && !activePlugIn(frm_)) {
                FontNameCmbExit(frm_);
                frm_.RTFEditor()->Edit->setFocus();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && size) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Returning true swallows the key before the box sees it. Enter passes this test and
            // is handled just below.
            if (!FontSizeKeyAllowed(k->key(), k->text())) return true;  // dropped
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                FontSizeCmbExit(frm_);
                if (editorOpen(frm_)) frm_.RTFEditor()->Edit->setFocus();
                else if (Plugin* p = activePlugIn(frm_)) p->SetFocus();
                return true;
            }
        }
        // The event is not consumed here: the box still needs it for its own focus handling.
        if (event->type() == QEvent::FocusOut) {
            if (size) FontSizeCmbExit(frm_);
            else FontNameCmbExit(frm_);
        }
        return false;
    }

private:
    TMainFrm& frm_;
};

}  // namespace

// Turns typed text into a whole point size from 1 to 1638. "11.6" gives 12, "abc" gives 0 and so
// 1, and "5000" gives 1638. Capping at 1e6 before the cast keeps a huge entry such as "1e12"
// within int.
int FontSizeFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    const int n = ok && std::isfinite(v) ? int(std::min(1e6, std::nearbyint(v))) : 0;
    return std::clamp(n, 1, 1638);
}

bool FontSizeKeyAllowed(int key, const QString& text) {
    // These are let through by key code because Backspace and Enter carry a control character as
    // text, which the digit test at the end would reject.
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    // moving the caret and leaving the box are no typing
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
        key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Delete || key == Qt::Key_Escape ||
        key == Qt::Key_Up || key == Qt::Key_Down)
        return true;
    if (text.isEmpty()) return true;  // modifiers alone
    // The point is accepted because FontSizeFromText reads fractions and rounds them.
    return text.size() == 1 && (text[0].isDigit() || text[0] == u'.');
}

// Applies the size box's text. A plug-in takes precedence over the editor; empty text never
// changes a size in either case.
void FontSizeCmbExit(TMainFrm& frm) {
    const QString text = frm.FontSizeCmb->currentText().trimmed();
    Plugin* p = activePlugIn(frm);
    if (p && !text.isEmpty()) {
        pluginFont(frm).size = FontSizeFromText(text);
        frm.FontSizeCmb->setEditText(QString::number(pluginFont(frm).size));
        tellFontChange(frm, p, kSizeMask);
        return;
    }
    if (text.isEmpty()) {
        if (editorOpen(frm)) frm.RtfSelectionChanged();  // the selection's size back
        return;
    }
    const int size = FontSizeFromText(text);
    // The box is rewritten with the limited number before the command is raised, since the command
    // is given only its name and no size.
    frm.FontSizeCmb->setEditText(QString::number(size));
    if (editorOpen(frm)) frm.FormatCommand(QStringLiteral("Font Size"));
}

void FontNameCmbExit(TMainFrm& frm) {
    const QString text = frm.FontNameCmb->currentText().trimmed();
    // MatchFixedString ignores case, so "arial" finds "Arial". A name that is not listed never
    // reaches the plug-in or the editor.
    const int listed = frm.FontNameCmb->findText(text, Qt::MatchFixedString);
    if (listed >= 0) {
        frm.FontNameCmb->setCurrentIndex(listed);  // the list's spelling
        if (Plugin* p = activePlugIn(frm)) {
            pluginFont(frm).name = frm.FontNameCmb->currentText();
            tellFontChange(frm, p, kNameMask);
            return;
        }
        if (editorOpen(frm)) frm.FormatCommand(QStringLiteral("Font Name"));
    } else if (editorOpen(frm)) {
        frm.RtfSelectionChanged();  // the editor's font name back
    }
}

// Sets or clears one style bit and leaves the others: style 1 with bit 2 down becomes 3, and
// releasing bit 1 then leaves 2. The bit itself serves as the change mask.
void PluginStyleButtonClick(TMainFrm& frm, int bit, bool down) {
    Plugin* p = activePlugIn(frm);
    if (!p) return;
    ShellFontState& s = pluginFont(frm);
    s.style = down ? (s.style | bit) : (s.style & ~bit);
    tellFontChange(frm, p, std::uint32_t(bit));
}

void PluginAlignButtonClick(TMainFrm& frm, QToolButton* button) {
    Plugin* p = activePlugIn(frm);
    if (!p) return;
    // The plug-in's alignment numbers do not follow the button order: centre is 2 and right is 1.
    const std::pair<QToolButton*, int> values[] = {
        {frm.LeftAlignToolBtn, 0}, {frm.CenterAlignToolBtn, 2}, {frm.RightAlignToolBtn, 1}, {frm.CenterBlockToolBtn, 3}};
    for (const auto& [b, value] : values) {
        // Makes the four buttons exclusive. A click on the button already down has just released
        // it, and this presses it again.
        b->setChecked(b == button);
        if (b == button) p->OnSetTextHorzAlignment(value);
    }
}

// Presets the dialog from the stored font and writes back only on acceptance, so cancelling leaves
// state, toolbar and text untouched. The plug-in gets the focus back either way.
void PluginFontDialog(TMainFrm& frm) {
    Plugin* p = activePlugIn(frm);
    if (!p) return;
    ShellFontState& s = pluginFont(frm);
    TMarloxFontDialog dlg(&frm);
    QFont preset(s.name);
    // QFont accepts only point sizes above zero; otherwise its default size stays.
    if (s.size > 0) preset.setPointSize(s.size);
    preset.setBold(s.style & 1);
    preset.setItalic(s.style & 2);
    preset.setUnderline(s.style & 4);
    preset.setStrikeOut(s.style & 8);
    dlg.preset(preset);
    dlg.showColour(std::int32_t(s.colour));
    dlg.OutlineBox->setEnabled(true);
    dlg.OutlineBox->setChecked(s.style & 0x200);
    dlg.ShadowBox->setEnabled(true);
    dlg.ShadowBox->setChecked(s.style & 0x400);
    const bool ok = mainFrmDialogs().exec(dlg) == QDialog::Accepted;
    const QFont chosen = dlg.chosen();
    // Choosing the family excluded here has the same effect as cancelling.
    if (ok && chosen.family().compare(QLatin1String("Tunga"), Qt::CaseInsensitive) != 0) {
        s.name = chosen.family();
        // pointSize() is -1 for a font sized in pixels, hence the lower bound of 1.
        s.size = std::max(1, chosen.pointSize());
        s.colour = std::uint32_t(dlg.colour());
        // Built afresh from the dialog instead of merged with the old style: bold with shadow
        // gives 1 | 0x400 = 0x401.
        s.style = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) |
                  (chosen.strikeOut() ? 8 : 0) | (dlg.OutlineBox->isChecked() ? 0x200 : 0) |
                  (dlg.ShadowBox->isChecked() ? 0x400 : 0);
        frm.FontNameCmb->setEditText(s.name);
        frm.FontSizeCmb->setEditText(QString::number(s.size));
        SetButtonState(frm.BoldToolBtn, true, chosen.bold());
        SetButtonState(frm.ItalicToolBtn, true, chosen.italic());
        SetButtonState(frm.UnderlineToolBtn, true, chosen.underline());
        tellFontChange(frm, p, kDialogMask);
    }
    p->SetFocus();
}

namespace {

// The Format menu's commands beside the toolbar buttons they stand for.
std::array<std::pair<QAction*, QToolButton*>, 7> formatButtons(TMainFrm& frm) {
    return {{{frm.Bold1, frm.BoldToolBtn},
             {frm.Italic1, frm.ItalicToolBtn},
             {frm.Underline1, frm.UnderlineToolBtn},
             {frm.AlignLeft1, frm.LeftAlignToolBtn},
             {frm.AlignCenter1, frm.CenterAlignToolBtn},
             {frm.AlignRight1, frm.RightAlignToolBtn},
             {frm.CenterBlock1, frm.CenterBlockToolBtn}}};
}

}  // namespace

// Runs each time the menu is about to show. The buttons hold the real state, so a check mark that
// an action toggled by itself when triggered is overwritten here.
void Format1Click(TMainFrm& frm) {
    for (const auto& [action, button] : formatButtons(frm)) {
        action->setCheckable(true);
        action->setChecked(button->isChecked());
    }
}

// Only the wiring: the window's creation has already shown in the boxes the font of the view it
// starts in (a plug-in's view shows its text's font at once).
void installFontCommands(TMainFrm& frm) {
    auto* filter = new FontBoxFilter(frm);
    for (QObject* o : {static_cast<QObject*>(frm.FontSizeCmb), static_cast<QObject*>(frm.FontSizeCmb->lineEdit()),
                       static_cast<QObject*>(frm.FontNameCmb), static_cast<QObject*>(frm.FontNameCmb->lineEdit())})
        o->installEventFilter(filter);
    QObject::connect(frm.FormatMenu, &QMenu::aboutToShow, &frm, [&frm] { Format1Click(frm); });
    // in a plug-in's view the toolbar changes the plug-in's text
    const std::pair<QToolButton*, int> styles[] = {{frm.BoldToolBtn, 1}, {frm.ItalicToolBtn, 2}, {frm.UnderlineToolBtn, 4}};
    // clicked arrives after a checkable button has changed, so isChecked() is already the new
    // state. The pointer and bit are captured by value because the loop variables are gone when
    // the click comes.
    for (const auto& [button, bit] : styles)
        QObject::connect(button, &QToolButton::clicked, &frm, [&frm, b = button, bit = bit] { PluginStyleButtonClick(frm, bit, b->isChecked()); });
    for (QToolButton* b : {frm.LeftAlignToolBtn, frm.CenterAlignToolBtn, frm.RightAlignToolBtn, frm.CenterBlockToolBtn})
        QObject::connect(b, &QToolButton::clicked, &frm, [&frm, b] { PluginAlignButtonClick(frm, b); });
    QObject::connect(frm.FontSettingsToolBtn, &QToolButton::clicked, &frm, [&frm] { PluginFontDialog(frm); });
    // the Format menu in a plug-in's view clicks the button it stands for; Font opens the font
    // dialog (over the label editor the commands run as before)
    auto commands = std::vector<std::pair<QAction*, QToolButton*>>{std::pair<QAction*, QToolButton*>{frm.Font1, nullptr}};
    for (const auto& pair : formatButtons(frm)) commands.push_back(pair);
    for (const auto& [action, button] : commands) {
        // Drops every earlier receiver of triggered; otherwise a command would run once for the
        // old connection and again for the new one. The command text is read from the action once,
        // at installation.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, &frm, [&frm, b = button, command = action->data().toString()] {
            if (!activePlugIn(frm)) {
                frm.FormatMenuCommand(command);
                return;
            }
            if (!b) {
                PluginFontDialog(frm);
                return;
            }
            b->click();  // turns the button over; an alignment's click puts it down again
        });
    }
    // activated fires only for a user's choice, so the setCurrentIndex in FontNameCmbExit does not
    // come back through here.
    QObject::connect(frm.FontNameCmb, QOverload<int>::of(&QComboBox::activated), &frm, [&frm] {
        if (Plugin* p = activePlugIn(frm)) {
            pluginFont(frm).name = frm.FontNameCmb->currentText();
            tellFontChange(frm, p, kNameMask);
            p->SetFocus();
        }
    });
    QObject::connect(frm.FontSizeCmb, QOverload<int>::of(&QComboBox::activated), &frm, [&frm] {
        if (Plugin* p = activePlugIn(frm)) {
            bool ok = false;
            const int size = frm.FontSizeCmb->currentText().toInt(&ok);
            // Text that is not a whole number is stored as size 1.
            pluginFont(frm).size = ok ? size : 1;
            tellFontChange(frm, p, kSizeMask);
            p->SetFocus();
        }
    });
}

}  // namespace labeldesigner
