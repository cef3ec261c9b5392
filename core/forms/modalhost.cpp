#include "core/forms/modalhost.h"

#include "core/forms/form.h"
#include "core/forms/screenfit.h"
#include "core/forms/windowowner.h"
#include "core/base/messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

struct HostState {
    ModalDriver* driver = nullptr;
    std::vector<QPointer<Form>> stack;  // modal dialogs open, innermost last
    QPointer<Form> lastActivated;
    QString returningFrom;  // the dialog whose return activates its owner, while it does
};

HostState& host() {
    static HostState h;
    return h;
}

// A dialog opens above the window that asked: the window system keeps it over its owner while
// it is open. The link goes when the dialog returns.
void keepAbove(Form& dialog, const QPointer<Form>& owner) {
    QWidget* top = owner ? owner->window() : QApplication::activeWindow();
    if (top && top->windowHandle()) keepInFrontOf(dialog, top);
}

// The window system is asked to make the window active whatever the toolkit takes it to be: a
// dialog kept above an active window counts as active itself before it is even on the screen, so
// a plain activation asks nothing, and the window manager may then leave the focus on the window
// below (or give it to no window once the dialog goes), with the toolkit and the window system
// each holding a different active window.
void requestActivation(Form& f) {
    f.activateWindow();
    if (QWindow* handle = f.windowHandle(); handle && QGuiApplication::focusWindow() != handle) handle->requestActivate();
}

// A window manager that moves the focus itself when a window goes (to the next in its own order)
// may do so after the program asked for the activation of the window coming back, and the X
// server then refuses the program's request as older than that move: the window is in front but
// no window of the program has the focus. The request is made again a little later, while the
// window is still the one in front and the window system has given the focus to none of ours.
void askAgainIfLeftWithoutFocus(Form& f, int attempt = 0) {
    static constexpr int kDelaysMs[] = {60, 250, 1000};
    if (attempt >= int(std::size(kDelaysMs))) return;
    QPointer<Form> p(&f);
    QTimer::singleShot(kDelaysMs[attempt], &f, [p, attempt] {
        if (!p || !p->isLoaded() || !p->isVisible() || p->isMinimized()) return;
        if (QApplication::activeWindow() || modalhost::activeForm() != p) return;
        if (QWindow* handle = p->windowHandle()) handle->requestActivate();
        askAgainIfLeftWithoutFocus(*p, attempt + 1);
    });
}

// The window that asked comes back in front and active, for the window system too: left to
// itself, a window manager gives the focus to whichever window it last had (the main menu behind
// the hotel shell).
void activateOwner(const QPointer<Form>& owner) {
    if (!owner || !owner->isLoaded() || !owner->isVisible()) return;
    modalhost::bringForward(*owner);
    owner->Activate();
}

}  // namespace

namespace modalhost {

ModalDriver* driver() { return host().driver; }
void setDriver(ModalDriver* d) { host().driver = d; }
int depth() { return static_cast<int>(host().stack.size()); }

Form* activeForm() {
    auto& st = host().stack;
    for (auto it = st.rbegin(); it != st.rend(); ++it)
        if (*it && (*it)->isVisible()) return *it;
    Form* last = host().lastActivated;
    return last && last->isLoaded() && last->isVisible() ? last : nullptr;
}

void noteActivated(Form* f) { host().lastActivated = f; }

void bringForward(Form& f) {
    f.raise();
    requestActivation(f);
    noteActivated(&f);
    askAgainIfLeftWithoutFocus(f);
}

void showModal(Form& dialog) {
    const QString name = dialog.name();
    QPointer<Form> owner = dialog.takeAskedBy();
    if (!owner) owner = activeForm();
    if (owner == &dialog) owner = nullptr;
    QPointer<Form> d(&dialog);
    dialog.Load();
    dialog.takeAskedBy();
    if (!d || !dialog.isLoaded()) {
        activateOwner(owner);
        return;
    }
    host().stack.push_back(d);
    dialog.setWindowModality(Qt::ApplicationModal);
    keepAbove(dialog, owner);
    dialog.show();
    dialog.raise();
    requestActivation(dialog);
    dialog.Activate();
    if (d && d->isVisible()) fitWindowToScreen(dialog);
    if (ModalDriver* drv = host().driver) {
        if (d) drv->drive(dialog);
        if (d && d->isVisible()) {
            drv->leftOpen(*d);
            d->hide();
        }
    } else if (d && d->isVisible()) {
        QEventLoop loop;
        QObject::connect(d, &Form::hiddenOrUnloaded, &loop, &QEventLoop::quit);
        QObject::connect(d, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    auto& st = host().stack;
    for (auto it = st.begin(); it != st.end();)
        if (it->isNull() || *it == d) it = st.erase(it);
        else ++it;
    if (d) d->setWindowModality(Qt::NonModal);
    if (d) releaseFromOwner(*d);
    if (d) d->deleteAfterTheOpenersRoutine();
    const QString previous = std::exchange(host().returningFrom, name);
    activateOwner(owner);
    host().returningFrom = previous;
}

QString returningFrom() { return host().returningFrom; }

bool isShownModally(const Form* f) {
    const auto& st = host().stack;
    return f && std::any_of(st.begin(), st.end(), [f](const QPointer<Form>& p) { return p.data() == f; });
}

// The window system reads the modal hint only when a window is mapped: a window shown modally,
// then hidden and shown again while its modal showing waits to return, would keep the hint for
// good, and a window manager would then keep it above every other window of the program. The hint
// is dropped while the window is still hidden, so that it is mapped without.
void showingModeless(Form& f) {
    if (f.isVisible() || f.windowModality() == Qt::NonModal) return;
    const auto& st = host().stack;
    if (std::find(st.begin(), st.end(), QPointer<Form>(&f)) != st.end()) f.setWindowModality(Qt::NonModal);
}

int plainMessage(const QString& text, int buttons, const QString& title) {
    QPointer<Form> owner = activeForm();
    const int answer = host().driver ? host().driver->plainMessage(text, buttons, title)
                                     : systemMsgBox(text, buttons, title);
    activateOwner(owner);
    return answer;
}

}  // namespace modalhost
