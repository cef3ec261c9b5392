/*
 * Plays a finger on the program's windows: it finds a control, judges whether a touch at its
 * centre would reach it, and sends the press and release to whatever lies there. Everything about
 * position rests on windows(), the visible windows from the top down, built from the order an
 * application-wide event filter records. configureTestScreen has to run before the QApplication
 * exists, as it chooses the platform's settings; a TouchScreen has to be made after it. Touches
 * can also be queued for delivery from a running event loop, and screenshots paint the same stack
 * from the bottom up.
 */
#include "touchscreen.h"

#include "core/forms/controlarray.h"
#include "core/forms/listview.h"
#include "core/forms/paintnow.h"
#include "core/forms/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>

namespace {

// The stacking order of top-level windows, bottom first: the platform has none to ask, so the
// harness follows what raises a window (shown, raised, activated).
class StackingOrder : public QObject {
public:
    // Guarded pointers, so a window deleted by the program turns null here instead of dangling.
    QList<QPointer<QWidget>> order;

    // Installed on the application, it sees the events of child controls too; those are ignored,
    // as only a top-level window has a place in the stack. Returning false lets the event go on to
    // its receiver.
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t == QEvent::Show || t == QEvent::ZOrderChange || t == QEvent::WindowActivate) {
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
                order.removeAll(QPointer<QWidget>(w));
                // Pointers to deleted windows compare equal to a null one, so this clears them out
                // and the list does not grow with each dialog opened.
                order.removeAll(QPointer<QWidget>());
                order.append(w);
            }
        }
        return false;
    }
};

// The first call installs the filter and needs the QApplication. Windows raised before that are
// not in the list; windows() puts them at the bottom.
StackingOrder& stacking() {
    static StackingOrder* s = [] {
        auto* o = new StackingOrder;
        qApp->installEventFilter(o);
        return o;
    }();
    return *s;
}

// Modal windows lie above stay-on-top ones, and those above the rest, whatever was raised last.
int layer(const QWidget* w) {
    if (w->windowModality() != Qt::NonModal) return 2;
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) return 1;
    return 0;
}

// "800x600" gives 800 by 600. Text without exactly one 'x' gives an invalid size and a part that
// is no number counts as 0; the caller's isEmpty() catches both.
QSize parseSize(const QString& text) {
    const QStringList p = text.split('x');
    if (p.size() != 2) return {};
    return QSize(p[0].toInt(), p[1].toInt());
}

// A widget contains itself. The walk goes on past window borders, so a dialog whose parent is a
// control of the modal window counts as inside that window.
bool contains(const QWidget* outer, const QWidget* inner) {
    for (const QWidget* w = inner; w; w = w->parentWidget())
        if (w == outer) return true;
    return false;
}

}  // namespace

void configureTestScreen() {
    const QSize s = parseSize(qEnvironmentVariable("ORDALIS_TEST_SCREEN"));
    if (s.isEmpty()) return;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
    // Other platforms bring their own screen, and this configuration is for the offscreen one.
    if (!platform.startsWith("offscreen")) return;
    // A file of this process's own: a file shared by the test processes of one screen went missing
    // for a moment while another process wrote it over, and the platform then failed to start.
    // It goes when the process ends.
    static const QString file = QDir::tempPath() + QString("/ordalis-screen-%1x%2-%3.json")
                                                       .arg(s.width())
                                                       .arg(s.height())
                                                       .arg(QCoreApplication::applicationPid());
    // Registered after the static name is built, so at exit it runs before the name is destroyed.
    std::atexit([] { QFile::remove(file); });
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QString(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [)"
                    R"({"name": "Touch", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96,)"
                    R"( "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(s.width())
                .arg(s.height())
                .toUtf8());
    // The file appears under its name only when the commit succeeds. On failure the platform
    // setting stays as it was, so Qt is never pointed at a missing file.
    if (!f.commit()) return;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toLocal8Bit());
}

TouchScreen::TouchScreen() {
    // Starts following the windows before the test shows any of its own.
    stacking();
    QScreen* s = QGuiApplication::primaryScreen();
    size_ = s ? s->geometry().size() : QSize(1024, 768);
    setScreenTwipsOverride(QSize(size_.width() * kTwipsPerPixel, size_.height() * kTwipsPerPixel));
}

TouchScreen::~TouchScreen() {
    // A queued touch calls back into this object, so those still waiting must go with it.
    for (const QPointer<QObject>& t : waiting_) delete t.data();
    setScreenTwipsOverride({});
}

bool TouchScreen::tapWhileBusy(const QString& name) {
    QWidget* w = find(name);
    if (!w) {
        ADD_FAILURE() << "no control " << name.toStdString() << " on the screen";
        return false;
    }
    if (const QString why = untouchable(w); !why.isEmpty()) {
        ADD_FAILURE() << describe(w).toStdString() << " cannot be touched: " << why.toStdString();
        return false;
    }
    // The control is checked now but only its place is kept: if a window covers that place by the
    // time of delivery, that window gets the touch.
    tapWhileBusy(screenGeometry(w).center());
    return true;
}

void TouchScreen::tapWhileBusy(QPoint at) {
    // A finger meets whatever lies at that place when the touch is handed over.
    auto* queued = new QTimer;
    // An interval of 0 fires on each pass of whichever event loop is running, a modal window's own
    // included. While touches are held the timer simply tries again on the next pass.
    queued->setInterval(0);
    waiting_.append(queued);
    QObject::connect(queued, &QTimer::timeout, queued, [this, queued, at] {
        if (touchesHeld()) return;
        // The timer is stopped and taken off the list before the tap, because the tap may open a
        // modal window whose event loop would fire it a second time. It is running its own slot,
        // hence deleteLater.
        queued->stop();
        queued->deleteLater();
        waiting_.removeAll(QPointer<QObject>(queued));
        tapAt(at);
    });
    queued->start();
}

int TouchScreen::waitingTouches() const {
    return int(std::count_if(waiting_.begin(), waiting_.end(), [](const QPointer<QObject>& t) { return !t.isNull(); }));
}

QString TouchScreen::sizeName() const { return QString("%1x%2").arg(size_.width()).arg(size_.height()); }

void TouchScreen::settle() const {
    // Focus is waited for only under X11, where a separate window manager grants it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Active twice in a row, 10 ms apart: the window manager's focus has come back and stayed. On a
    // busy machine the window manager may answer after a good while: up to a second is waited.
    int steady = 0;
    QTest::qWaitFor([&] {
        QWidget* top = windows().value(0);
        // One miss starts the count again: active, not active, active, active counts 1, 0, 1, 2
        // and ends the wait. With no window shown the count stays 0 and the full second passes;
        // running out of time is not reported as a failure.
        steady = top && QApplication::activeWindow() == top->window() ? steady + 1 : 0;
        return steady >= 2;
    }, 1000);
    QCoreApplication::processEvents();
}

// Works bottom first until the final reverse: recorded windows, unseen ones put below them, then
// layers, then owners.
QList<QWidget*> TouchScreen::windows() const {
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& w : stacking().order)
        if (w && w->isVisible() && !w->isMinimized()) shown.append(w);
    // Any visible window the harness did not see raised goes below the ones it did.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && !shown.contains(w) && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::Desktop)
            shown.prepend(w);
    // The sort must be stable to keep the raising order within a layer. Ordinary A, modal M and
    // ordinary B, raised in that order, become A, B, M.
    std::stable_sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return layer(a) < layer(b); });
    // A window manager keeps a window owned by another (its transient) above its owner.
    for (bool moved = true; moved;) {
        // A move shifts the positions, so the search starts over after each one and ends when a
        // full pass moves nothing.
        moved = false;
        for (qsizetype i = 0; i < shown.size() && !moved; ++i) {
            const QWindow* handle = shown[i]->windowHandle();
            const QWindow* ownerHandle = handle ? handle->transientParent() : nullptr;
            QWidget* owner = nullptr;
            for (QWidget* w : shown)
                if (ownerHandle && w->windowHandle() == ownerHandle) owner = w;
            const qsizetype at = owner ? shown.indexOf(owner) : -1;
            // With a dialog at 0 and its owner at 1, the dialog moves to 1 and the owner slides
            // down to 0. Windows of different layers are left alone, or the move would undo the
            // sort.
            if (at > i && layer(shown[i]) == layer(owner)) {
                shown.move(i, at);
                moved = true;
            }
        }
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

QWidget* TouchScreen::windowAt(QPoint p) const {
    for (QWidget* w : windows())
        if (w->geometry().contains(p)) return w;
    return nullptr;
}

QWidget* TouchScreen::widgetAt(QPoint p) const {
    QWidget* window = windowAt(p);
    if (!window) return nullptr;
    // childAt takes window coordinates and gives null over bare window surface, where the window
    // itself receives the touch.
    QWidget* w = window->childAt(window->mapFromGlobal(p));
    return w ? w : window;
}

QRect TouchScreen::screenGeometry(const QWidget* w) {
    // A child's geometry() is relative to its parent, so the corner is mapped to the screen
    // instead.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Gives names such as "frmPortateComanda.txtCoperti", with the index in brackets for a control of
// an array. The window part is for reading: find() does not split it off.
QString TouchScreen::describe(const QWidget* w) {
    if (!w) return "(none)";
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const int k = controlIndex(w); k >= 0) name += QString("(%1)").arg(k);
    if (!w->isWindow() && w->window()) name = w->window()->objectName() + "." + name;
    return name;
}

QWidget* TouchScreen::find(const QString& name) const {
    QString base = name;
    int index = -1;
    // "Command1(5)" has its bracket at 8, so the base is "Command1" and the index 5. Without
    // brackets the index stays -1 and any control of that name will do.
    if (const int open = name.indexOf('('); open > 0 && name.endsWith(')')) {
        base = name.left(open);
        index = name.mid(open + 1, name.size() - open - 2).toInt();
    }
    QWidget* hidden = nullptr;
    for (QWidget* window : windows()) {
        QList<QWidget*> all = window->findChildren<QWidget*>();
        all.prepend(window);
        for (QWidget* w : all) {
            if (w->objectName().compare(base, Qt::CaseInsensitive) != 0) continue;
            if (index >= 0 && controlIndex(w) != index) continue;
            if (w->isVisible()) return w;
            // A hidden match is kept only as a last resort, so a visible one in a lower window
            // still wins. Returning it lets untouchable() answer "hidden" instead of the control
            // seeming not to exist.
            if (!hidden) hidden = w;
        }
    }
    return hidden;
}

// An empty answer means the touch would arrive; otherwise the first obstacle found is named.
QString TouchScreen::untouchable(const QWidget* w) const {
    if (!w) return "not on the screen";
    if (!w->isVisible()) return "hidden";
    if (!w->isEnabled()) return "disabled";
    if (w->width() <= 0 || w->height() <= 0) return "zero-sized";
    const QRect r = screenGeometry(w);
    const QPoint centre = r.center();
    if (!screenRect().contains(centre)) return QString("outside the screen (centre at %1,%2)").arg(centre.x()).arg(centre.y());
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !contains(modal, w))
        return "behind the modal window " + describe(modal);
    QWidget* hit = widgetAt(centre);
    if (!hit) return "not on the screen";
    // A child of the control at its centre is no obstacle, as it is part of the control; a sibling
    // or another window lying there is.
    if (!contains(w, hit)) return "covered at its centre by " + describe(hit);
    return {};
}

bool TouchScreen::tap(const QString& name) {
    QWidget* w = find(name);
    if (!w) {
        ADD_FAILURE() << "no control " << name.toStdString() << " on the screen";
        return false;
    }
    return tap(w);
}

// The failure recorded here does not end the test, so a caller that depends on the touch has to
// look at the result.
bool TouchScreen::tap(QWidget* w) {
    const QString why = untouchable(w);
    if (!why.isEmpty()) {
        ADD_FAILURE() << describe(w).toStdString() << " cannot be touched: " << why.toStdString();
        return false;
    }
    tapAt(screenGeometry(w).center());
    return true;
}

QWidget* TouchScreen::tapAt(QPoint p) {
    QPointer<QWidget> target = widgetAt(p);
    if (!target) return nullptr;
    // A touch outside the active modal window is dropped silently and gives null; tap() has
    // already reported that case as a failure.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !contains(modal, target)) return nullptr;
    if (QWidget* window = target->window()) window->activateWindow();
    // Activating the window runs the program's handlers, which may have deleted the target; the
    // press can do the same before the release.
    if (!target) return nullptr;
    // Tells the caller which widget was pressed. The click may have deleted it, so the result is
    // fit for comparing, not for use.
    QWidget* pressed = target;
    const QPoint local = target->mapFromGlobal(p);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    if (target) QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
    return pressed;
}

void TouchScreen::type(const QString& text) {
    // Keys go where the program has put the focus, or to the active window when no control has it;
    // the text is not steered to a named control.
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) {
        ADD_FAILURE() << "no control has the focus to type \"" << text.toStdString() << "\"";
        return;
    }
    QTest::keyClicks(w, text);
}

void TouchScreen::press(int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) {
        ADD_FAILURE() << "no control has the focus for key " << qtKey;
        return;
    }
    QTest::keyClick(w, static_cast<Qt::Key>(qtKey), modifiers);
}

QImage TouchScreen::screenshot() const {
    QImage image(size_, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QList<QWidget*> shown = windows();
    std::reverse(shown.begin(), shown.end());
    // Each window is drawn whole and those above are painted over it, so the covered parts vanish
    // as on a real screen. Places without a window stay black.
    for (QWidget* w : shown) painter.drawPixmap(w->geometry().topLeft(), w->grab());
    return image;
}

QString TouchScreen::screenshotFolder(QSize size) {
#ifdef ORDALIS_BINARY_DIR
    const QString root = QString(ORDALIS_BINARY_DIR) + "/screenshots";
#else
    const QString root = QDir::currentPath() + "/screenshots";
#endif
    return root + QString("/%1x%2").arg(size.width()).arg(size.height());
}

QString TouchScreen::saveScreenshot(const QString& name) const {
    const QString folder = screenshotFolder(size_);
    if (!QDir().mkpath(folder)) return {};
    const QString file = folder + "/" + name + ".png";
    // Gives the file's path, or an empty text when the folder or the image could not be written.
    // An earlier picture of the same name is replaced.
    return screenshot().save(file, "PNG", kScreenshotQuality) ? file : QString();
}

// Row and column count from 0, as in the model. The cell's rectangle is in the viewport's
// coordinates, so the viewport does the mapping; through the list itself the header would shift
// the point. The row has to be scrolled into view for a touch there to meet it.
QPoint rowCentre(ListView* list, int row, int column) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, column));
    return list->viewport()->mapToGlobal(r.center());
}
