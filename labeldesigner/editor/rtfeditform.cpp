/*
 * Carries one edit of an object's text from `FormShow` to `FormClose`. Opening copies the object's
 * attribute record into `text_` or `address_` and fills `Edit` from it; closing alters the format
 * in that same copy and hands the record back, so attributes the editor does not touch survive.
 * `open_` guards the cycle: while it is false, text changes are ignored and another close returns
 * at once. Keys and mouse presses arrive through an event filter on `Edit` and its viewport, and
 * `cancelled_` and `doubleClicked_` must be set before `FormClose`, which reads them.
 */
#include "labeldesigner/editor/rtfeditform.h"

#include "labeldesigner/common/outsidelibraries.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/labelengine.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace labeldesigner {

using namespace labelengine;

namespace {

// One side of the frame. A plain child widget paints no background of its own, so without the
// automatic fill the line would not show.
QWidget* framePanel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setAutoFillBackground(true);
    p->setBackgroundRole(QPalette::Base);
    return p;
}

// The font description of a character format, sizes in the label's points.
QString descriptionOf(const QTextCharFormat& f, double fallback) {
    FontDescription d;
    const QStringList families = f.fontFamilies().toStringList();
    d.name = families.isEmpty() ? f.font().family() : families.front();
    const QVariant pt = f.property(kLabelPointsProperty);
    // A character without the label-points property takes the caller's fallback, and the size is
    // rounded to whole points: 11.6 becomes 12.
    d.points = qRound(pt.isValid() ? pt.toDouble() : fallback);
    // Lighter weights, demi-bold among them, count as not bold.
    d.bold = f.fontWeight() >= QFont::Bold;
    d.italic = f.fontItalic();
    d.underline = f.fontUnderline();
    d.strikeOut = f.fontStrikeOut();
    d.charSet = 1;
    return fontDescriptionText(d);
}

}  // namespace

TRTFEditFrm::TRTFEditFrm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RTFEditFrm"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    Panel1 = framePanel(this, "Panel1");
    Panel2 = framePanel(this, "Panel2");
    Panel3 = framePanel(this, "Panel3");
    Panel4 = framePanel(this, "Panel4");
    EditPanel = new QWidget(this);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    Edit = new TRichEdit3(EditPanel);
    Edit->setObjectName(QStringLiteral("Edit"));
    // Both need the filter: keys go to the edit itself, mouse events to its viewport.
    Edit->installEventFilter(this);
    Edit->viewport()->installEventFilter(this);
    Edit->setContextMenuPolicy(Qt::NoContextMenu);
    ContextMenu = new QMenu(this);
    ContextMenu->setObjectName(QStringLiteral("ContextMenu"));
    CutItem = ContextMenu->addAction(QStringLiteral("Cu&t"), Edit, &QTextEdit::cut);
    CopyItem = ContextMenu->addAction(QStringLiteral("&Copy"), Edit, &QTextEdit::copy);
    // Unlike Cut and Copy, Paste goes through the form, so that the alignment in force is laid
    // over the pasted paragraphs too.
    PasteItem = ContextMenu->addAction(QStringLiteral("&Paste"), this, [this] {
        Edit->PastePlainText();
        SetAlignment(alignment_);
    });
    ContextMenu->addSeparator();
    connect(Edit, &QTextEdit::textChanged, this, [this] { textChanged(); });
    connect(Edit, &QTextEdit::selectionChanged, this, [this] {
        if (OnSelChange) OnSelChange();
    });
    // Moving the caret without a selection raises only this signal, so both are forwarded; one
    // action may therefore call `OnSelChange` twice.
    connect(Edit, &QTextEdit::cursorPositionChanged, this, [this] {
        if (OnSelChange) OnSelChange();
    });
    hide();
}

void TRTFEditFrm::SetCutCaption(const QString& t) { CutItem->setText(t); }
void TRTFEditFrm::SetCopyCaption(const QString& t) { CopyItem->setText(t); }
void TRTFEditFrm::SetPasteCaption(const QString& t) { PasteItem->setText(t); }

// The menu gets an action of its own that triggers `item`. Its text is copied once, here, while
// the enabled state is read again each time the menu is about to show; `item` must therefore
// outlive the menu's use.
void TRTFEditFrm::AddMenuItem(QAction* item) {
    QAction* mirror = ContextMenu->addAction(item->text());
    mirror->setObjectName(item->objectName() + QStringLiteral("Mirror"));
    connect(mirror, &QAction::triggered, item, &QAction::trigger);
    connect(ContextMenu, &QMenu::aboutToShow, mirror, [mirror, item] { mirror->setEnabled(item->isEnabled()); });
}

// 0 is left, 1 centre and 2 right for every paragraph. Any other value leaves the lines
// left-aligned and centres the text as one block.
void TRTFEditFrm::SetAlignment(int value) {
    alignment_ = value;
    // The blocker also prevents a loop: `textChanged` calls this method when the document is
    // empty, and the format change would signal it again.
    const QSignalBlocker block(Edit);  // a paragraph format is no change of the text
    const QTextCursor keep = Edit->textCursor();
    QTextCursor all(Edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat b;
    b.setAlignment(value == 1 ? Qt::AlignHCenter : value == 2 ? Qt::AlignRight : Qt::AlignLeft);
    all.mergeBlockFormat(b);
    Edit->setCenterBlock(value < 0 || value > 2);
    Edit->setTextCursor(keep);
}

// The event is not used, so `FormShow` can call this with null. The frame takes one pixel on each
// side and the edit is 20 pixels taller than the panel that clips it: a form of 200 x 50 gives a
// panel of 198 x 48 and an edit of 198 x 68, with `VisibleHeight` 48.
void TRTFEditFrm::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    Panel1->setGeometry(0, 0, w, 1);
    Panel4->setGeometry(0, h - 1, w, 1);
    Panel2->setGeometry(0, 1, 1, h - 2);
    Panel3->setGeometry(w - 1, 1, 1, h - 2);
    EditPanel->setGeometry(1, 1, std::max(0, w - 2), std::max(0, h - 2));
    Edit->VisibleWidth = EditPanel->width();
    Edit->VisibleHeight = EditPanel->height();
    Edit->setGeometry(0, 0, Edit->VisibleWidth, Edit->VisibleHeight + 20);
    if (open_) Edit->UpdateLayout();
}

void TRTFEditFrm::FormShow() {
    // 1. look, font, box and zoom
    // one colour behind the text: the form, the panel and the text's own area alike
    const QPalette::ColorRole look = existingLook ? QPalette::Button : QPalette::Base;
    setBackgroundRole(look);
    EditPanel->setAutoFillBackground(true);
    EditPanel->setBackgroundRole(look);
    Edit->viewport()->setBackgroundRole(look);
    {
        // Clearing away the previous edit is no user action, so the owner's callbacks must not
        // hear of it.
        const QSignalBlocker block(Edit);
        Edit->clear();
        Edit->setDefaultFont(defaultFont_);
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the visible size is
    // brought up to date here, before the zoom is set.
    resizeEvent(nullptr);
    Edit->setZoom(Zoom);
    // 2. reset
    doubleClicked_ = cancelled_ = false;
    textAtOpen_.clear();
    alignmentAtOpen_ = 0;
    // From here on `textChanged` is live. A signal raised while the text loads is compared with an
    // empty `textAtOpen_`, which is why `textChanged_` is reset after loading.
    open_ = true;
    show();
    raise();
    // With no object the editor opens empty, and `FormClose` will write nothing back.
    if (object == kNoObject || kind < 0) {
        Edit->ClearUndo();
        return;
    }
    // 3.-5. the object's text
    ObjectAttributes attr = kind == KindAddress ? ObjectAttributes(AddrObjAttr{}) : ObjectAttributes(TextObjAttr{});
    // The alternative held by `attr` selects the record to be read, so it has to match `kind`
    // before the call.
    const bool read = engine().GetAttributesEx(object, attr) != 0;
    TextFormatRec format;
    if (read) {
        if (auto* t = std::get_if<TextObjAttr>(&attr)) text_ = *t, format = t->format;
        else if (auto* a = std::get_if<AddrObjAttr>(&attr)) address_ = *a, format = a->format;
    } else {
        // Otherwise the record of the object edited before would still be here when this edit
        // closes.
        text_ = {};
        address_ = {};
    }
    if (read && format.richText) {
        Edit->setRichText(format.text);
    } else if (read && !format.text.isEmpty()) {
        Edit->setPlainTextWithFonts(format.text, format.firstLineFont, format.otherLinesFont);
    } else if (read && !format.firstLineFont.isEmpty()) {
        Edit->setDefaultFont(format.firstLineFont);
    }
    // 6.
    textAtOpen_ = Edit->toPlainText();
    textChanged_ = false;
    Edit->ClearUndo();
    // 7. justification and layout
    const quint32 j = static_cast<quint32>(format.justification);
    // The low byte is the alignment, bit 31 turns shrinking off and bit 30 turns on
    // `OnEmptyClick`. 0x40000001 thus means centred lines, shrinking on and empty clicks reported.
    alignmentAtOpen_ = static_cast<int>(j & 0xFF);
    // Must follow the loading, since it formats the paragraphs present at the time.
    SetAlignment(alignmentAtOpen_);
    Edit->setVerticalAlignment(format.verticalAlignment == 1   ? TVerticalAlignment::vaCenter
                               : format.verticalAlignment == 2 ? TVerticalAlignment::vaBottom
                                                               : TVerticalAlignment::vaTop);
    Edit->setShrinkToFit((j & 0x80000000u) == 0);
    emptyClick_ = (j & 0x40000000u) != 0;
    // 8.
    if (!Edit->document()->isEmpty()) Edit->SelectAllText();
    if (OnSelChange) OnSelChange();
    Edit->setFocus();
    if (OnEditorShow) {
        // An exception from the owner's handler ends here; the editor is already open and stays
        // so.
        try {
            OnEditorShow();
        } catch (...) {
        }
    }
}

QString TRTFEditFrm::currentText() const { return cancelled_ ? textAtOpen_ : Edit->toPlainText(); }

void TRTFEditFrm::cancel() {
    cancelled_ = true;
    FormClose();
}

void TRTFEditFrm::FormClose() {
    if (!open_) return;
    // Cleared first, so that a close requested again from the calls below finds nothing to do and
    // cannot write twice.
    open_ = false;
    EditorCloseInfo info;
    info.cancelled = cancelled_;
    info.doubleClicked = doubleClicked_;
    info.kind = kind;
    info.handle = object;
    if (!cancelled_ && object != kNoObject && kind >= 0) {
        info.richText = Edit->richText();
        // A font or alignment command counts as a change even when the text is the same as at
        // opening.
        info.changed = textChanged_ || formatChanged || alignment_ != alignmentAtOpen_;
        if (info.changed) {
            TextFormatRec& f = kind == KindAddress ? address_.format : text_.format;
            const quint32 old = static_cast<quint32>(f.justification);
            f.text = info.richText;
            f.richText = kTrue;
            // Only the alignment byte and bit 31 go back: 0x80000001 with alignment 2 becomes
            // 0x80000002.
            f.justification = static_cast<int>((static_cast<quint32>(alignment_) & 0xFF) | (old & 0x80000000u));
            const double fallback = parseFontDescription(Edit->defaultFont()).points;
            QTextCursor all(Edit->document());
            all.select(QTextCursor::Document);
            // With everything selected the cursor stands at the end, so this reads the format of
            // the document's last character.
            f.firstLineFont = f.otherLinesFont = descriptionOf(all.charFormat(), fallback);
            const QTextBlock first = Edit->document()->begin();
            // A block's length includes its paragraph separator, so an empty line has length 1.
            if (first.length() > 1) {
                QTextCursor c(first);
                // `charFormat` looks at the character before the cursor, hence the step past the
                // first one.
                c.movePosition(QTextCursor::NextCharacter);
                f.firstLineFont = descriptionOf(c.charFormat(), fallback);
            }
            const QTextBlock second = first.next();
            if (second.isValid() && second.length() > 1) {
                QTextCursor c(first);
                c.movePosition(QTextCursor::EndOfBlock);
                f.otherLinesFont = descriptionOf(c.charFormat(), fallback);
            }
            if (kind == KindText) {
                if (Edit->document()->isEmpty()) {
                    // The rich form of an empty document is still markup. Stored as empty plain
                    // text, the object next opens by the branch that only sets the default font
                    // from `firstLineFont`.
                    f.text.clear();
                    f.richText = kFalse;
                }
                engine().SetAttributesEx(object, text_);
            } else {
                if (textChanged_) {
                    // Typing text into an address fixes it; leaving only blanks releases it.
                    const bool fixed = !Edit->toPlainText().trimmed().isEmpty();
                    if (fixed != (address_.fixed != 0)) engine().SetModified(kTrue);
                    address_.fixed = fixed ? kTrue : kFalse;
                }
                // Read after a switch of `fixed` has been marked, so that such a switch keeps the
                // drawing modified. Otherwise writing to an address that is not fixed, with no
                // font command given, leaves an unmodified drawing unmodified.
                const bool wasModified = engine().IsModified() != 0;
                engine().SetAttributesEx(object, address_);
                if (!address_.fixed && !wasModified && !formatChanged) engine().SetModified(kFalse);
            }
        }
    }
    info.text = currentText();
    // reset what the owner set
    Zoom = 100;
    object = kNoObject;
    kind = -1;
    clickPoint = QPoint(-1, -1);
    clickTime = 0;
    formatChanged = false;
    hide();
    if (OnEditorClose) OnEditorClose(info);
}

void TRTFEditFrm::editMouseDown(Qt::MouseButton button, QPoint at, qint64 time) {
    if (button == Qt::RightButton) {
        popupMenu(Edit->mapToGlobal(at));
        return;
    }
    if (button != Qt::LeftButton) return;
    // Only the first left press after opening is tested, as `clickTime` is then zeroed. With an
    // interval of 400 ms and an opening click at 1000, a press at the same point at 1300 closes
    // without writing back; one at 1500 does not.
    if (clickTime != 0) {
        const bool again = at == clickPoint && time - clickTime <= QApplication::doubleClickInterval();
        clickTime = 0;
        if (again) {
            cancelled_ = doubleClicked_ = true;
            FormClose();
            return;
        }
    }
    if (emptyClick_ && Edit->document()->isEmpty() && OnEmptyClick) OnEmptyClick(object, at.x(), at.y());
}

void TRTFEditFrm::popupMenu(const QPoint& global) {
    LogMessage(1, QStringLiteral("TRTFEditFrm.ContextMenuPopup"));
    // The owner's handler runs first, so the states of Cut, Copy and Paste set below have the last
    // word.
    if (OnMenuPopup) OnMenuPopup(ContextMenu);
    const bool selected = Edit->textCursor().hasSelection();
    CutItem->setEnabled(selected);
    CopyItem->setEnabled(selected);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    PasteItem->setEnabled(mime && mime->hasText());
    if (!QApplication::platformName().startsWith(QStringLiteral("offscreen"))) ContextMenu->popup(global);
}

void TRTFEditFrm::textChanged() {
    if (!open_) return;
    // Compared with the opening text, so typing a letter and deleting it again leaves no change.
    textChanged_ = Edit->toPlainText() != textAtOpen_;
    // Emptying the document can drop the paragraph format; this restores the alignment for what is
    // typed next.
    if (Edit->document()->isEmpty()) SetAlignment(alignment_);
    if (OnTextChange) OnTextChange();
}

QString TRTFEditFrm::sampleAddress(int which) {
    return which == 0 ? QStringLiteral("Maria Rossi\nVia Roma 12\n00184 Roma RM")
                      : QStringLiteral("John Smith\n42 Harbour Street\nBristol BS1 4RN");
}

bool TRTFEditFrm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers().testFlag(Qt::ControlModifier)) {
            FormClose();
            return true;
        }
        if (k->key() == Qt::Key_Tab && k->modifiers().testFlag(Qt::ControlModifier)) return true;
        if ((k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2) && k->modifiers().testFlag(Qt::AltModifier)) {
            // The snapshot lets Undo bring back the text that the sample replaces.
            Edit->SaveUndo();
            Edit->setPlainText(sampleAddress(k->key() == Qt::Key_F1 ? 0 : 1));
            return true;
        }
    }
    if (watched == Edit->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(e);
        // `clickPoint` is compared in the coordinates of `Edit`, not of its viewport.
        const QPoint at = Edit->viewport()->mapTo(Edit, m->position().toPoint());
        const bool wasOpen = open_;
        editMouseDown(m->button(), at, QDateTime::currentMSecsSinceEpoch());
        // The press has closed the editor, so the now hidden edit must not handle it as well.
        if (!open_ && wasOpen) return true;
        if (m->button() == Qt::RightButton) return true;
    }
    if (watched == Edit->viewport() && e->type() == QEvent::MouseButtonRelease && Edit->document()->isEmpty()) {
        QTextCursor c = Edit->textCursor();
        c.clearSelection();
        Edit->setTextCursor(c);
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace labeldesigner
