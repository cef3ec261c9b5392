#include "labeldesigner/commands/fontcommands.h"

#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <cmath>

namespace labeldesigner {

namespace {

bool editorOpen(TMainFrm& frm) { return frm.RTFEditor()->isOpen(); }

// The size box's keys and its leaving; the name box's leaving.
class FontBoxFilter : public QObject {
public:
    explicit FontBoxFilter(TMainFrm& frm) : QObject(&frm), frm_(frm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool size = watched == frm_.FontSizeCmb || watched == frm_.FontSizeCmb->lineEdit();
        if (event->type() == QEvent::KeyPress && size) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!FontSizeKeyAllowed(k->key(), k->text())) return true;  // dropped
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                FontSizeCmbExit(frm_);
                if (editorOpen(frm_)) frm_.RTFEditor()->Edit->setFocus();
                return true;
            }
        }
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

int FontSizeFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    const int n = ok && std::isfinite(v) ? int(std::min(1e6, std::nearbyint(v))) : 0;
    return std::clamp(n, 1, 1638);
}

bool FontSizeKeyAllowed(int key, const QString& text) {
    if (key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    // moving the caret and leaving the box are no typing
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
        key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Delete || key == Qt::Key_Escape ||
        key == Qt::Key_Up || key == Qt::Key_Down)
        return true;
    if (text.isEmpty()) return true;  // modifiers alone
    return text.size() == 1 && (text[0].isDigit() || text[0] == u'.');
}

void FontSizeCmbExit(TMainFrm& frm) {
    const QString text = frm.FontSizeCmb->currentText().trimmed();
    if (text.isEmpty()) {
        if (editorOpen(frm)) frm.RtfSelectionChanged();  // the selection's size back
        return;
    }
    const int size = FontSizeFromText(text);
    frm.FontSizeCmb->setEditText(QString::number(size));
    if (editorOpen(frm)) frm.FormatCommand(QStringLiteral("Font Size"));
}

void FontNameCmbExit(TMainFrm& frm) {
    const QString text = frm.FontNameCmb->currentText().trimmed();
    const int listed = frm.FontNameCmb->findText(text, Qt::MatchFixedString);
    if (listed >= 0) {
        frm.FontNameCmb->setCurrentIndex(listed);  // the list's spelling
        if (editorOpen(frm)) frm.FormatCommand(QStringLiteral("Font Name"));
    } else if (editorOpen(frm)) {
        frm.RtfSelectionChanged();  // the editor's font name back
    }
}

void Format1Click(TMainFrm& frm) {
    const std::pair<QAction*, QToolButton*> pairs[] = {
        {frm.Bold1, frm.BoldToolBtn},          {frm.Italic1, frm.ItalicToolBtn},
        {frm.Underline1, frm.UnderlineToolBtn}, {frm.AlignLeft1, frm.LeftAlignToolBtn},
        {frm.AlignCenter1, frm.CenterAlignToolBtn}, {frm.AlignRight1, frm.RightAlignToolBtn},
        {frm.CenterBlock1, frm.CenterBlockToolBtn}};
    for (const auto& [action, button] : pairs) {
        action->setCheckable(true);
        action->setChecked(button->isChecked());
    }
}

void installFontCommands(TMainFrm& frm) {
    frm.FontSizeCmb->clear();
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) frm.FontSizeCmb->addItem(QString::number(s));
    frm.FontSizeCmb->setCurrentIndex(-1);
    frm.FontSizeCmb->setToolTip(QStringLiteral("Font Size"));
    frm.FontNameCmb->setEditable(true);
    frm.FontNameCmb->setInsertPolicy(QComboBox::NoInsert);
    frm.FontNameCmb->setToolTip(QStringLiteral("Font Type"));
    auto* filter = new FontBoxFilter(frm);
    for (QObject* o : {static_cast<QObject*>(frm.FontSizeCmb), static_cast<QObject*>(frm.FontSizeCmb->lineEdit()),
                       static_cast<QObject*>(frm.FontNameCmb), static_cast<QObject*>(frm.FontNameCmb->lineEdit())})
        o->installEventFilter(filter);
    QObject::connect(frm.FormatMenu, &QMenu::aboutToShow, &frm, [&frm] { Format1Click(frm); });
}

}  // namespace labeldesigner
