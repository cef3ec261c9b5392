/*
 * Provides the widgets around a plug-in: a key filter for its pane, a vertical strip of clickable
 * icons, and plain backgrounds for toolbar panels. The filter lets a key go on only when the main
 * menu uses it as a shortcut. The strip owns its icon records, and each record owns the frame that
 * holds its picture and caption. A click marks its icon and calls the record's callback, but
 * unmarking the others takes a call to select(). The strip fixes its own height again whenever
 * icons are added, removed or switched in size.
 */
#include "labeldesigner/shell/shellpanels.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace labeldesigner {
namespace {

bool themed = true;  // Qt draws with the desktop's style

bool hasShortcut(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        for (const QKeySequence& s : a->shortcuts())
            if (s == key) return true;
        // Submenus are searched to any depth. Enabled state is not looked at, so the shortcut of a
        // disabled item counts as well.
        if (a->menu() && hasShortcut(a->menu()->actions(), key)) return true;
    }
    return false;
}

constexpr int kPictureTop = 4;

}  // namespace

bool isAppThemed() { return themed; }
void setAppThemed(bool value) { themed = value; }

// --- the plug-in pane

TMarloxShellExtPanel::TMarloxShellExtPanel(QWidget* pane, QMenuBar* menu) : QObject(pane), pane_(pane), menu_(menu) {
    pane->installEventFilter(this);
}

bool TMarloxShellExtPanel::passesToMenu(int key, Qt::KeyboardModifiers modifiers, QMenuBar* menu) {
    // Without a menu, or for a key Qt cannot name, the answer is no and the key stays with the
    // plug-in.
    if (key == 0 || key == Qt::Key_unknown || !menu) return false;
    // Other modifiers are masked out because they would spoil the comparison: Ctrl with 5 on the
    // keypad is looked up as plain Ctrl+5.
    const QKeySequence shortcut(QKeyCombination(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
                                                static_cast<Qt::Key>(key)));
    return hasShortcut(menu->actions(), shortcut);
}

bool TMarloxShellExtPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!passesToMenu(k->key(), k->modifiers(), menu_)) {
            // Accepting keeps the event from travelling to parent widgets, and returning true
            // keeps it from the pane's own handling.
            k->accept();
            return true;  // stays with the plug-in's window
        }
    }
    return false;
}

// --- icons

TShellExtIconRec::TShellExtIconRec(TShellExtIconPanel* strip, bool large, const QString& hint, const QString& caption,
                                   const QPixmap& largePicture, const QPixmap& smallPicture)
    : small_(smallPicture), largePicture_(largePicture), large_(large) {
    frame_ = new QWidget(strip);
    frame_->setObjectName(QStringLiteral("ShellExtIcon"));
    frame_->setToolTip(hint);
    frame_->setAutoFillBackground(true);
    picture_ = new QWidget(frame_);
    picture_->setToolTip(hint);
    caption_ = new QLabel(caption, frame_);
    caption_->setToolTip(hint);
    QFont f = caption_->font();
    f.setBold(true);
    caption_->setFont(f);
    caption_->setAlignment(Qt::AlignHCenter);
    caption_->setVisible(large);
    // The picture and caption cover parts of the frame, so all three are watched and a press on
    // any of them counts as a click on the icon.
    for (QWidget* w : {frame_, picture_, static_cast<QWidget*>(caption_)}) w->installEventFilter(this);
    frame_->move(3, 2);
    layoutFor(strip->width());
    frame_->show();
}

// The picture and caption are children of the frame and go with it.
TShellExtIconRec::~TShellExtIconRec() { delete frame_; }

void TShellExtIconRec::layoutFor(int stripWidth) {
    const int w = std::max(1, stripWidth - 4);
    const int pw = large_ ? 64 : 32, ph = 32;
    picture_->resize(pw, ph);
    if (large_) {
        caption_->adjustSize();
        picture_->move((w - pw - 2) / 2, kPictureTop);
        caption_->move((w - caption_->width() - 2) / 2, kPictureTop + ph + 4);
        frame_->resize(w, 2 * kPictureTop + ph + caption_->height() + 6);
    } else {
        // Centres the picture with a margin of 2. A strip 100 wide gives w = 96 and left = (96 -
        // 34) / 2 = 31; one 36 wide gives w = 32 and left = -1, which becomes 1.
        const int left = (w - (pw + 2)) / 2;
        picture_->move(left > 0 ? left : 1, kPictureTop);
        frame_->resize(w, 2 * kPictureTop + ph);
    }
    caption_->setVisible(large_);
}

void TShellExtIconRec::SetSelected(bool value) {
    selected_ = value;
    frame_->setBackgroundRole(value ? QPalette::Mid : QPalette::Window);  // the lowered bevel
    frame_->update();
}

// Switches only the choice of picture; the sizes follow when layoutFor() is called next.
void TShellExtIconRec::SetLarge(bool value) {
    large_ = value;
    picture_->update();
}

void TShellExtIconRec::mouseDown(Qt::MouseButton button) {
    // Pressing an icon that is already selected does not call the callback again.
    if (button != Qt::LeftButton || selected_) return;
    SetSelected(true);
    if (onClick) onClick(*this);
}

bool TShellExtIconRec::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        mouseDown(static_cast<QMouseEvent*>(event)->button());
        // Presses of every button are used up here, though only the left one selects.
        return true;
    }
    if (watched == picture_ && event->type() == QEvent::Paint) {
        QPainter p(picture_);
        const QPixmap& pm = large_ ? largePicture_ : small_;
        picture_->resize(large_ ? 64 : 32, 32);
        if (!pm.isNull()) p.drawPixmap(0, 0, pm);
        return true;
    }
    return false;
}

TShellExtIconPanel::TShellExtIconPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SidebarTopPanel"));
    setFixedHeight(height_);
}

// The records delete their frames here, before the QWidget base deletes the children that are
// left, so no frame is deleted twice.
TShellExtIconPanel::~TShellExtIconPanel() = default;

int TShellExtIconPanel::AddIcon(const QPixmap& smallPicture, const QPixmap& largePicture, const QString& hint,
                                const QString& caption) {
    auto rec = std::make_unique<TShellExtIconRec>(this, showCaptions_, hint, caption, largePicture, smallPicture);
    const int index = count();
    QWidget* f = rec->frame();
    // Places the frame by its index, taking those above to be equally high. Small frames are 40
    // high, so index 2 lands at 2 * 42 = 84 and the strip becomes 84 + 40 + 2 = 126 high.
    f->move(f->x(), index * (f->height() + 2));
    height_ = f->y() + f->height() + 2;
    setFixedHeight(height_);
    if (showCaptions_) widest_ = std::max({widest_, f->width(), rec->captionLabel()->sizeHint().width()});
    icons_.push_back(std::move(rec));
    return index;
}

TShellExtIconRec* TShellExtIconPanel::Item(int index) const {
    return index >= 0 && index < count() ? icons_[index].get() : nullptr;
}

void TShellExtIconPanel::RemoveIcon(int index) {
    if (index < 0 || index >= count()) return;
    // Read before the erase, which destroys the frame.
    const int h = icons_[index]->frame()->height() + 2;
    icons_.erase(icons_.begin() + index);  // the remaining frames keep their places
    height_ = std::max(0, height_ - h);
    setFixedHeight(height_);
    recomputeWidest();
}

void TShellExtIconPanel::recomputeWidest() {
    if (!showCaptions_) return;
    // Starting over from 32 lets the width shrink again after the widest icon has gone.
    widest_ = 32;
    for (const auto& r : icons_) widest_ = std::max({widest_, r->frame()->width(), r->captionLabel()->sizeHint().width()});
}

void TShellExtIconPanel::SetShowCaptions(bool value) {
    showCaptions_ = value;
    widest_ = 32;
    int bottom = 0;
    for (int i = 0; i < count(); ++i) {
        TShellExtIconRec* r = icons_[i].get();
        // The order matters: layoutFor() sizes the frame by the flag set here, and the move after
        // it needs the new frame height.
        r->SetLarge(value);
        r->layoutFor(width());
        r->frame()->move(r->frame()->x(), i * (r->frame()->height() + 2));
        bottom = r->frame()->y() + r->frame()->height();
    }
    recomputeWidest();
    height_ = icons_.empty() ? 0 : bottom + 2;
    setFixedHeight(height_);
}

// An index outside the range, such as -1, clears the selection. No callback is called from here.
void TShellExtIconPanel::select(int index) {
    for (int i = 0; i < count(); ++i) icons_[i]->SetSelected(i == index);
}

void TShellExtIconPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only widths and centring depend on the strip's width, so the frames keep their vertical
    // places.
    for (const auto& r : icons_) r->layoutFor(width());
}

// --- toolbar panels

TMarloxShellToolbarPanel::TMarloxShellToolbarPanel(QWidget* parent) : QWidget(parent) { resize(1, 1); }

void TMarloxShellToolbarPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is taken from the palette at each paint, so a palette change shows without
    // further work.
    p.fillRect(rect(), palette().button());
}

TTBPanel::TTBPanel(QWidget* parent) : QWidget(parent) {}

void TTBPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().button());
}

}  // namespace labeldesigner
