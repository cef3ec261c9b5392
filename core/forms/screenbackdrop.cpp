#include "core/forms/screenbackdrop.h"

#include "core/forms/form.h"
#include "core/forms/modalhost.h"
#include "core/forms/twips.h"
#include "core/forms/windowowner.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <memory>

namespace {

// The backdrop's colour: the screen behind a window in use, dimmed.
const QColor kShade(52, 58, 68);

class Backdrop : public QWidget {
public:
    explicit Backdrop(Form& window)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), window_(&window) {
        setObjectName(window.name() + QStringLiteral("Backdrop"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(window.windowTitle());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), kShade);
        if (!window_) return;
        // A soft shadow and a thin light edge set the window off from the shade.
        const QRect at(mapFromGlobal(window_->geometry().topLeft()), window_->size());
        for (int i = 6; i >= 1; --i) p.fillRect(at.translated(i / 2, i).adjusted(-i, -i, i, i), QColor(0, 0, 0, 18));
        p.setPen(QColor(255, 255, 255, 110));
        p.drawRect(at.adjusted(-1, -1, 0, 0));
    }
    // A touch beside the window, or the window system activating the backdrop, is for the window.
    void mousePressEvent(QMouseEvent*) override { handOver(); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) handOver();
        return QWidget::event(e);
    }

private:
    void handOver() {
        if (!window_ || !window_->isVisible() || window_->isMinimized() || QApplication::activeModalWidget()) return;
        modalhost::bringForward(*window_);
    }

    QPointer<Form> window_;
};

// Lives on the window (a plain object among its children) and keeps the backdrop with it.
class BackdropKeeper : public QObject {
public:
    static constexpr const char* kName = "screenBackdropKeeper";
    explicit BackdropKeeper(Form& window) : QObject(&window), window_(window), backdrop_(std::make_unique<Backdrop>(window)) {
        setObjectName(QString::fromLatin1(kName));
        window.installEventFilter(this);
    }
    QWidget& backdrop() { return *backdrop_; }
    // Whether the window stands on the backdrop when it shows (it may have outgrown it).
    bool wanted = false;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &window_) return false;
        switch (e->type()) {
        case QEvent::Hide: backdrop_->hide(); break;
        case QEvent::Show:
            // Shown again by the window system (restored from the taskbar).
            if (wanted && !backdrop_->isVisible() && !window_.isMinimized()) showUnder();
            break;
        case QEvent::WindowStateChange:
            if (window_.isMinimized()) backdrop_->hide();
            else if (wanted && window_.isVisible() && !backdrop_->isVisible()) showUnder();
            break;
        case QEvent::Move:
        case QEvent::Resize: backdrop_->update(); break;
        case QEvent::WindowActivate:
            // A window raised alone (brought forward from behind another) takes its backdrop along.
            if (backdrop_->isVisible()) {
                backdrop_->raise();
                window_.raise();
            }
            break;
        default: break;
        }
        return false;
    }

    void showUnder() {
        backdrop_->show();
        backdrop_->raise();
        keepInFrontOf(window_, backdrop_.get());
        if (window_.isVisible()) window_.raise();
    }

private:
    Form& window_;
    std::unique_ptr<Backdrop> backdrop_;
};

BackdropKeeper* keeperOf(const Form& window) {
    return dynamic_cast<BackdropKeeper*>(
        window.findChild<QObject*>(QString::fromLatin1(BackdropKeeper::kName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void standOnBackdrop(Form& window, const QRect& area) {
    BackdropKeeper* keeper = keeperOf(window);
    if (!keeper) keeper = new BackdropKeeper(window);
    keeper->wanted = true;
    QWidget& backdrop = keeper->backdrop();
    if (backdrop.geometry() != area) backdrop.setGeometry(area);
    const int x = area.x() + std::max(0, (area.width() - window.width()) / 2);
    const int y = area.y() + std::max(0, (area.height() - window.height()) / 2);
    // Placed even where it already stands: a window never moved is placed by the window manager.
    moveWindowTwips(&window, pixelsToTwips(x), pixelsToTwips(y));
    if (!backdrop.isVisible()) keeper->showUnder();
    backdrop.update();
}

void leaveBackdrop(Form& window) {
    if (BackdropKeeper* keeper = keeperOf(window)) {
        keeper->wanted = false;
        keeper->backdrop().hide();
    }
}

QWidget* backdropOf(const Form& window) {
    BackdropKeeper* keeper = keeperOf(window);
    return keeper ? &keeper->backdrop() : nullptr;
}
