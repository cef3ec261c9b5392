/*
 * Replaces the window manager's frame of a dialog with a caption strip and border drawn as child
 * widgets. setUpFixedDialog names and titles the dialog, then useOwnTitleBar drops the native
 * frame and attaches a helper object that the dialog owns as its child. The helper works from an
 * event filter: title, polish, resize and show events of the dialog keep the strip up to date, and
 * mouse events of the strip move the window. The dialog's layout may be created after the helper.
 */
#include "labeldesigner/common/dialogparts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

namespace labeldesigner {

namespace {

constexpr int kCaptionHeight = 22;
constexpr int kBorder = 2;

// Keeps the strip and the border over the dialog's width and the strip's text on its title; a
// press on the strip moves the window with the pointer.
class OwnTitleBar : public QObject {
public:
    OwnTitleBar(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        border_ = new QFrame(&dialog);
        border_->setObjectName(QStringLiteral("DialogBorder"));
        border_->setFrameShape(QFrame::WinPanel);
        border_->setFrameShadow(QFrame::Raised);
        border_->setLineWidth(kBorder);
        border_->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar_ = new QFrame(&dialog);
        bar_->setObjectName(QStringLiteral("CaptionBar"));
        bar_->setAutoFillBackground(true);
        QPalette p = bar_->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        bar_->setPalette(p);
        text_ = new QLabel(dialog.windowTitle(), bar_);
        text_->setObjectName(QStringLiteral("CaptionText"));
        QFont f = text_->font();
        f.setBold(true);
        text_->setFont(f);
        auto* row = new QHBoxLayout(bar_);
        row->setContentsMargins(6, 0, 6, 0);
        row->addWidget(text_);
        bar_->installEventFilter(this);
        // Presses on the text must fall through to the strip, since the drag code watches only the
        // strip.
        text_->setAttribute(Qt::WA_TransparentForMouseEvents);
        dialog.installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_) {
            switch (event->type()) {
            case QEvent::WindowTitleChange: text_->setText(dialog_.windowTitle()); break;
            case QEvent::Polish: keepRoomInLayout(); break;
            case QEvent::Resize:
            case QEvent::Show: place(); break;
            default: break;
            }
            return false;
        }
        if (watched == bar_) {
            // m may be read only after a type test has shown that the event is a mouse event, so
            // the type comes first in each condition.
            auto* m = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
                // The pointer's offset inside the window: a press at (130, 60) over a window at
                // (100, 50) stores (30, 10), and a move to (200, 100) then puts the window at
                // (170, 90).
                grab_ = m->globalPosition().toPoint() - dialog_.pos();
                return true;
            }
            if (event->type() == QEvent::MouseMove && grab_) {
                dialog_.move(m->globalPosition().toPoint() - *grab_);
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease) grab_.reset();
        }
        return false;
    }

private:
    void keepRoomInLayout() {
        // The margins are added to, so a second run would widen them again. The flag is set only
        // once a layout exists, because the constructor's call may come before there is one and a
        // later event must try again.
        if (roomKept_ || !dialog_.layout()) return;
        roomKept_ = true;
        const QMargins m = dialog_.layout()->contentsMargins();
        // Margins of 12 all round become 14, 36, 14 and 14.
        dialog_.layout()->setContentsMargins(m.left() + kBorder, m.top() + kBorder + kCaptionHeight, m.right() + kBorder, m.bottom() + kBorder);
    }
    void place() {
        keepRoomInLayout();
        border_->setGeometry(dialog_.rect());
        border_->lower();
        bar_->setGeometry(kBorder, kBorder, dialog_.width() - 2 * kBorder, kCaptionHeight);
        bar_->raise();
    }

    QDialog& dialog_;
    QFrame* border_;
    QFrame* bar_;
    QLabel* text_;
    bool roomKept_ = false;
    std::optional<QPoint> grab_;
};

}  // namespace

void useOwnTitleBar(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    new OwnTitleBar(dialog);
}

void setUpFixedDialog(QDialog& dialog, const char* name, const QString& title) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    useOwnTitleBar(dialog);
}

QPushButton* addTouchButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption, QSize minimum) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(minimum);
    // Without a layout the button only gets its parent, and placing it is left to the caller.
    if (layout) layout->addWidget(b);
    return b;
}

}  // namespace labeldesigner
