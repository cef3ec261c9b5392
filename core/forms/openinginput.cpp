#include "core/forms/openinginput.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>

namespace {

// The two forms in which the X server reports a finger or the left button, as the toolkit's
// connection hands them over: the core protocol's press and release, and the input extension's
// (generic events, which the connection lengthens by a sequence word after their first 32 bytes).
struct CoreButtonEvent {
    std::uint8_t responseType, detail;
    std::uint16_t sequence;
    std::uint32_t time, root, event, child;
    std::int16_t rootX, rootY, eventX, eventY;
    std::uint16_t state;
    std::uint8_t sameScreen, pad;
};
struct InputButtonEvent {
    std::uint8_t responseType, extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType, deviceId;
    std::uint32_t time, detail, root, event, child, fullSequence;
    std::int32_t rootX, rootY;  // 16.16 fixed point
};
constexpr std::uint8_t kCorePress = 4, kCoreRelease = 5, kGenericEvent = 35;
constexpr std::uint16_t kInputPress = 4, kInputRelease = 5, kTouchBegin = 18, kTouchEnd = 20;

// The modal window last shown, while it opens: from its showing until the program has gone back to
// its events for kOpeningMs (the touches the window system queued meanwhile are handled then). A
// modal window long on the screen takes no touch aimed elsewhere: one the window manager left
// behind another window must not act unseen.
constexpr qint64 kOpeningMs = 500;
struct Opening {
    QPointer<QWidget> window;
    QElapsedTimer since;  // started when the program handles events again after the showing
};
Opening& opening() {
    static Opening o;
    return o;
}

class ModalShowing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::Show || !target->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(target);
        if (!w->isWindow() || w->windowModality() == Qt::NonModal) return false;
        opening().window = w;
        opening().since.invalidate();
        QTimer::singleShot(0, w, [w] {
            if (opening().window == w) opening().since.start();
        });
        return false;
    }
};

bool stillOpening(const QWidget* front) {
    const Opening& o = opening();
    return o.window == front && (!o.since.isValid() || o.since.elapsed() < kOpeningMs);
}

QWidget* windowOf(std::uint32_t nativeId) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == nativeId) return w;
    return nullptr;
}

class OpeningWindowInput : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !QApplication::activeModalWidget()) return false;
        const auto kind = static_cast<std::uint8_t>(*static_cast<const std::uint8_t*>(message) & 0x7f);
        if (kind == kCorePress || kind == kCoreRelease) {
            const auto* e = static_cast<const CoreButtonEvent*>(message);
            if (e->detail != 1) return false;
            return handToTheWindowInFront(windowOf(e->event), kind == kCorePress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                                          QPoint(e->rootX, e->rootY));
        }
        if (kind != kGenericEvent) return false;
        const auto* e = static_cast<const InputButtonEvent*>(message);
        const bool press = e->eventType == kInputPress || e->eventType == kTouchBegin;
        const bool release = e->eventType == kInputRelease || e->eventType == kTouchEnd;
        if (!press && !release) return false;
        if ((e->eventType == kInputPress || e->eventType == kInputRelease) && e->detail != 1) return false;
        return handToTheWindowInFront(windowOf(e->event), press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                                      QPoint(e->rootX >> 16, e->rootY >> 16));
    }
};

}  // namespace

void installOpeningWindowInput() {
    if (!qApp) return;
    static const bool installed = [] {
        qApp->installEventFilter(new ModalShowing(qApp));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            static OpeningWindowInput filter;
            qApp->installNativeEventFilter(&filter);
        }
        return true;
    }();
    (void)installed;
}

bool handToTheWindowInFront(QWidget* aimed, QEvent::Type type, const QPoint& global) {
    QWidget* front = QApplication::activeModalWidget();
    if (!aimed || !front || !front->isVisible() || !stillOpening(front)) return false;
    QWidget* aimedWindow = aimed->window();
    // The window in front itself, a window of its own (its pop-ups) and a pop-up take their touches.
    if (aimedWindow == front || front->isAncestorOf(aimedWindow) || aimedWindow->windowType() == Qt::Popup) return false;
    if (!front->frameGeometry().contains(global)) return false;
    const QPoint inFront = front->mapFromGlobal(global);
    QWidget* target = front->childAt(inFront);
    if (!target) target = front;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, local, QPointF(inFront), QPointF(global), Qt::LeftButton, held, QApplication::keyboardModifiers());
    QApplication::sendEvent(target, &e);
    return true;
}
