#include "core/forms/form.h"

#include "core/forms/formtranslation.h"

#include "core/base/listmodel.h"
#include "core/forms/placeholder.h"

#include "core/base/featuretocome.h"

#include "core/forms/formbackground.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/mainservices.h"
#include "core/forms/modalhost.h"
#include "core/forms/screenbackdrop.h"
#include "core/forms/screenfit.h"
#include "platform/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <QScreen>
#include <algorithm>

#include <QDateEdit>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>


// ----- control properties -----

QString controlTag(const QWidget* w) { return w->property("Tag").toString(); }
void setControlTag(QWidget* w, const QString& tag) { w->setProperty("Tag", tag); }

std::optional<QString> controlCaption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (qobject_cast<const SkinImage*>(w)) return std::nullopt;
        return l->text();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return std::nullopt;
}

bool setControlCaption(QWidget* w, const QString& caption) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(caption);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(caption);
    else if (auto* l = qobject_cast<QLabel*>(w); l && !qobject_cast<SkinImage*>(w)) l->setText(caption);
    else return false;
    return true;
}

void setInitialText(QWidget* w, const QString& text) {
    if (setControlCaption(w, text)) return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) c->setEditText(text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(text);
}

QString controlText(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) return d->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    throw AppError(ctlerr::PropertyMissing, "Object doesn't support this property or method: " + w->objectName());
}

void setControlText(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->setText(text);
    if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // A date picker takes a whole date, day/month/year; a date still being typed leaves it as it is.
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (date.isValid()) d->setDate(date);
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) return c->setEditText(text);
        const int i = c->findText(text);
        if (i < 0) throw AppError(383, "Text property is read-only: " + w->objectName());
        return c->setCurrentIndex(i);
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->setPlainText(text);
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->setPlainText(text);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->setText(text);
    throw AppError(ctlerr::PropertyMissing, "Object doesn't support this property or method: " + w->objectName());
}

void copyControlSettings(const QWidget* from, QWidget* to) {
    // Under one parent a control inherits font, palette, cursor and enabled state: copy only what the
    // template set itself (setting an equal font or palette still resolves it through the children).
    const bool sameParent = from->parentWidget() == to->parentWidget();
    // A control whose own constructor set the same font or palette already has it.
    const bool sameFont = to->testAttribute(Qt::WA_SetFont) && to->font().resolveMask() == from->font().resolveMask() &&
                          to->font() == from->font();
    const bool samePalette = to->testAttribute(Qt::WA_SetPalette) &&
                             to->palette().resolveMask() == from->palette().resolveMask() && to->palette() == from->palette();
    if ((!sameParent || from->testAttribute(Qt::WA_SetFont)) && !sameFont) to->setFont(from->font());
    if ((!sameParent || from->testAttribute(Qt::WA_SetPalette)) && !samePalette) to->setPalette(from->palette());
    // Setting what a new control already has would only allocate its extra data.
    if (to->autoFillBackground() != from->autoFillBackground()) to->setAutoFillBackground(from->autoFillBackground());
    if (to->styleSheet() != from->styleSheet()) to->setStyleSheet(from->styleSheet());
    if (!sameParent)
        to->setEnabled(from->isEnabled());
    else if (from->testAttribute(Qt::WA_ForceDisabled))
        to->setEnabled(false);
    if (!sameParent || from->testAttribute(Qt::WA_SetCursor)) to->setCursor(from->cursor());
    // Dynamic properties only: a look-up by name would first search every declared property.
    for (const QByteArray& p : from->dynamicPropertyNames())
        if (p == "BackColor" || p == "ForeColor" || p == "Tag") to->setProperty(p.constData(), from->property(p.constData()));
    setTwipsGeometry(to, twipsGeometry(from));
}

int controlIndex(const QWidget* w) {
    const QVariant v = w->property("Index");
    return v.isValid() ? v.toInt() : -1;
}

namespace {

int& pauseDepth() {
    static int depth = 0;
    return depth;
}

// Windows unloaded while a pause runs, deleted when it ends (never destroyed: outlives the windows).
QList<QPointer<Form>>& heldForms() {
    static auto& held = *new QList<QPointer<Form>>;
    return held;
}

// The window that was active when a window was shown modeless: it comes forward again when that
// window goes while in front.
QHash<const Form*, QPointer<Form>>& openers() {
    static QHash<const Form*, QPointer<Form>> o;
    return o;
}

// The window last activated by the framework (shown modeless, or given back the activation when
// a modal dialog over it returned).
QPointer<Form>& lastActive() {
    static QPointer<Form> f;
    return f;
}

// The window a window in front was opened from, in front and active again.
void returnToOpener(const Form& gone) {
    Form* back = openers().value(&gone);
    if (!back || back == &gone || !back->isLoaded() || !back->isVisible()) return;
    modalhost::bringForward(*back);
    lastActive() = back;
}

}  // namespace

namespace {
// The names (lower case) of the windows that cover the screen when shown modeless.
QSet<QString>& coveringWindows() {
    static QSet<QString> names;
    return names;
}
// Those that cover it shown modally too.
QSet<QString>& coveringModalWindows() {
    static QSet<QString> names;
    return names;
}
}  // namespace

void coverScreenWhenShown(const QString& windowName) { coveringWindows().insert(windowName.toLower()); }
void coverScreenWhenShownModal(const QString& windowName) { coveringModalWindows().insert(windowName.toLower()); }

void fitWindowToScreen(Form& f) {
    QScreen* s = f.screen() ? f.screen() : QGuiApplication::primaryScreen();
    const Qt::WindowType type = f.windowType();
    if (!s || !f.isWindow() || (type != Qt::Window && type != Qt::Dialog) || f.isMinimized()) return;
    // The area is never larger than the screen the station's layout is made for: a station of the
    // 800x600 layout on a larger monitor shows its windows in 800x600 as on its own screen.
    const QRect free = layoutArea(s->availableGeometry());
    constexpr int kFrame = kWindowFramePixels;
    // Windows made only for the larger screen are shrunk on a station of the 800x600 layout; a
    // station of the 1024x768 layout keeps them as made.
    const bool smallLayout = !station().layout1024;
    const QRect area = free;
    if (smallLayout && (f.width() > area.width() || f.height() > area.height())) fitFormToScreen(f);
    else if (!f.isVisible() && f.property(kLeaveRoomForTitleBar).toBool()) leaveRoomForTitleBar(f);
    // A window shrunk to the screen keeps its proportions and so leaves a band of the screen
    // free, as does a window smaller than the screen opened from the main menu: shown modeless,
    // either hides the whole screen, or the main menu's keys would stay there to be touched,
    // opening windows behind it. A modal one (the keyboard) blocks them itself and leaves in view
    // what it is typing into.
    // A window that asks for it covers the screen shown modally too.
    const QString name = f.name().toLower();
    const bool cover = coveringModalWindows().contains(name) ||
                       (f.windowModality() == Qt::NonModal && (shrunkToScreen(f) || coveringWindows().contains(name)));
    // The frame is chosen before the window is shown: changing it later would hide the window.
    const bool wide = f.width() + kFrame > area.width(), tall = f.height() + kFrame > area.height();
    if (!f.isVisible() && (wide || tall || cover) && !(f.windowFlags() & Qt::FramelessWindowHint))
        f.setWindowFlag(Qt::FramelessWindowHint, true);
    // A window within a frame's size of the whole free area (a full-screen window) fills it:
    // nothing of the window behind (a strip of the main window's menu) shows at its edges.
    const bool fullScreen = f.width() + kFrame > area.width() && f.height() + kFrame > area.height();
    // A smaller one stands in the middle of a backdrop that hides the rest: stretched over the
    // screen, it would show bare space beside its controls.
    if (cover && !fullScreen) standOnBackdrop(f, area);
    else leaveBackdrop(f);
    if (fullScreen) {
        const QSize size = f.size().expandedTo(area.size());
        if (size != f.size()) {
            // The window's background picture grows with it when it covered the whole window.
            QWidget* background = f.control(QStringLiteral("ImgSfondo"), kSkinBackground);
            const bool covered = background && background->geometry() == f.rect();
            if (f.minimumSize() == f.maximumSize()) setClientTwips(&f, pixelsToTwips(size.width()), pixelsToTwips(size.height()));
            else f.resize(size);
            if (covered) setTwipsGeometry(background, 0, 0, pixelsToTwips(size.width()), pixelsToTwips(size.height()));
        }
        // Placed even where it already stands: a window never moved is placed by the window manager.
        moveWindowTwips(&f, pixelsToTwips(area.x()), pixelsToTwips(area.y()));
    }
    if (!smallLayout) return;
    const QPoint inside(std::clamp(f.x(), area.left(), std::max(area.left(), area.right() + 1 - f.width())),
                        std::clamp(f.y(), area.top(), std::max(area.top(), area.bottom() + 1 - f.height())));
    if (inside != f.pos()) moveWindowTwips(&f, pixelsToTwips(inside.x()), pixelsToTwips(inside.y()));
}

void drawWhenOnScreen(QWidget& window, int maxMs) {
    if (!window.isVisible()) return;
    QElapsedTimer waited;
    waited.start();
    const auto onScreen = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!onScreen() && waited.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (onScreen()) window.repaint();
}

// ----- Form -----

struct Form::SkinArrays {
    ControlArray<SkinImage> ImgSfondo, ImgPulsante;
    ControlArray<SkinLabel> LblPulsante;
    explicit SkinArrays(Form* f)
        : ImgSfondo(f, "ImgSfondo"), ImgPulsante(f, "ImgPulsante"), LblPulsante(f, "LblPulsante") {}
};

namespace {
// A touch made while a wait runs stays queued until the routine that waited has returned (PauseHold),
// and it is still aimed at the window it was made on. When that routine closed the window (a notice
// shown, then the window hidden or unloaded), the touch reaches a window no longer on screen and
// would start its act there, unseen: every such touch, click or key is dropped here, for every window.
class ClosedWindowInput : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        // Only what the window system delivers: the program's own events (a keyboard typing into its
        // field) and a test's are left alone.
        if (!e->spontaneous() || !target->isWidgetType()) return false;
        const auto* form = qobject_cast<const Form*>(static_cast<QWidget*>(target)->window());
        return form && form->closedAfterShown();
    }
};
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    static const bool watched = [] {
        if (!qApp) return false;
        qApp->installEventFilter(new ClosedWindowInput(qApp));
        return true;
    }();
    (void)watched;
}

Form::~Form() {
    formregistry::forget(this);
    openers().remove(this);
}

QString Form::name() const {
    return objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
}

void Form::Load() {
    if (loaded_) return;
    if (objectName().isEmpty()) setObjectName(name());
    loaded_ = true;
    unloaded_ = false;
    // Who asked is read before the load, which may pump events: a window system answering late
    // (on a busy machine) then hands the activation to a window touched before, which would
    // otherwise pass for the opener. A Show that does not follow in this turn never reads it.
    askedBy_ = modalhost::activeForm();
    if (!askedBy_) askedBy_ = qobject_cast<Form*>(QApplication::activeWindow());
    if (askedBy_ == this) askedBy_ = nullptr;
    Form_Load();
    if (askedBy_) QTimer::singleShot(0, this, [this] { askedBy_ = nullptr; });
    if (!loaded_) return;
    // An editable combo box keeps what is typed in its text and never adds it to its list: Enter
    // in a filter or a picker would otherwise leave the text as an entry of the list, found again
    // by the look-ups that read the list's entries.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setInsertPolicy(QComboBox::NoInsert);
    translateShownWindow(*this);
}

void Form::Show(int modal) {
    ++showCount_;
    if (modal == vbModal) {
        modalhost::showModal(*this);  // loads the window itself
        return;
    }
    // The window in front when it was asked for: the framework's active window, else the one the
    // window system has active (a window made visible without being shown through here). Taken
    // before the load, which may pump events: a window system answering late (on a busy machine)
    // then hands the activation back to a window touched before, and the window would return there
    // when it goes, not to the one that opened it (the planner the hotel shell opens over itself,
    // sent back behind the shell to the table plan whose key opened the shell).
    // A window loaded just before by the caller (formByName) has taken it at its load.
    QPointer<Form> by = takeAskedBy();
    if (!by) by = modalhost::activeForm();
    if (!by) by = qobject_cast<Form*>(QApplication::activeWindow());
    Load();
    if (!loaded_) return;  // unloaded itself while loading
    takeAskedBy();  // taken above, before this load
    if (by && by != this) openers()[this] = by;
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    modalhost::showingModeless(*this);
    show();
    raise();
    activateWindow();
    Activate();
    if (isVisible()) fitWindowToScreen(*this);
}

void Form::Hide() { hide(); }

bool Form::Unload() { return unloadWith(vbFormCode); }

bool Form::unloadWith(int mode) {
    if (!loaded_) return true;
    int cancel = 0;
    guard("Form_QueryUnload", [&] { Form_QueryUnload(cancel, mode); });
    if (cancel) return false;
    guard("Form_Unload", [&] { Form_Unload(cancel); });
    if (cancel) return false;
    loaded_ = false;
    unloaded_ = true;
    closing_ = true;
    hide();
    closing_ = false;
    formregistry::forget(this);
    if (ownedByRegistry_) {
        // Asked from inside its modal showing's loop, the deletion would run at the opener's first
        // wait, before the opener reads its answer: it waits for the showing to return.
        if (modalhost::isShownModally(this)) deleteWhenShowReturns_ = true;
        else if (PauseHold::active()) heldForms().append(this);
        else deleteLater();
    }
    return true;
}

void Form::deleteAfterTheOpenersRoutine() {
    // Asked from the opener's own level: run once the opener's routine has returned to its loop.
    if (std::exchange(deleteWhenShowReturns_, false) && !loaded_) deleteLater();
}

bool Form::pauseOpen(int ms) {
    const QPointer<Form> self(this);
    Pausa(ms);
    return self && loaded_;
}

namespace {
void endPauseHold() {
    if (--pauseDepth() > 0) return;
    // Posted here, at the level of the routine that waited: deleted once it has returned.
    const QList<QPointer<Form>> held = std::exchange(heldForms(), {});
    for (const QPointer<Form>& f : held)
        if (f) f->deleteLater();
}

// Every message-pumping wait holds, also those of the layers below the windows (the station
// locks' waits, the file copies).
const bool pumpHoldRegistered = [] {
    platform::setPumpHold([](bool entering) {
        if (entering) ++pauseDepth();
        else endPauseHold();
    });
    return true;
}();
}  // namespace

PauseHold::PauseHold() { ++pauseDepth(); }

PauseHold::~PauseHold() { endPauseHold(); }

bool PauseHold::active() { return pauseDepth() > 0; }

void Form::Activate() {
    modalhost::noteActivated(this);
    lastActive() = this;
    guard("Form_Activate", [&] { Form_Activate(); });
}

void Form::setVisible(bool visible) {
    const bool was = isVisible();
    const bool inFront = was && !visible && lastActive() == this;
    if (visible && !was && isWindow() && restoredByWindowManager_) {
        // Minimising set the window's hint "map minimised", and the window system keeps it when
        // the window manager (its taskbar) brings the window back: shown again after a hide, the
        // window would come up minimised. A change of state made here, while it is hidden,
        // writes the hint anew.
        restoredByWindowManager_ = false;
        const Qt::WindowStates state = windowState();
        setWindowState(state ^ Qt::WindowMaximized);
        setWindowState(state);
    }
    if (visible && !was && isWindow()) fitWindowToScreen(*this);
    if (visible) shown_ = true;
    QWidget::setVisible(visible);
    if (was && !visible) {
        emit hiddenOrUnloaded();
        if (inFront) returnToOpener(*this);
    }
}


bool Form::event(QEvent* e) {
    // A window the window system activates (a touch on it under a window manager) is the one
    // in front: windows opened from it return to it when they close.
    if (e->type() == QEvent::WindowActivate && isWindow() && isVisible() && loaded_) {
        modalhost::noteActivated(this);
        lastActive() = this;
    }
    if (e->type() == QEvent::WindowStateChange && isWindow()) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        if (!isMinimized()) {
            if (e->spontaneous() && (change->oldState() & Qt::WindowMinimized)) restoredByWindowManager_ = true;
        } else {
            restoredByWindowManager_ = false;
        }
    }
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (closing_ || !loaded_) {
        e->accept();
        return;
    }
    if (unloadWith(vbFormControlMenu)) e->accept();
    else e->ignore();
}

QList<QWidget*> Form::controls() const {
    QList<QWidget*> out;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_"))) continue;
        out << w;
    }
    return out;
}

QWidget* Form::control(const QString& name, int index) const {
    for (QWidget* w : controls()) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (index >= 0 && controlIndex(w) != index) continue;
        return w;
    }
    return nullptr;
}

void Form::createSkinArrays() {
    if (skin_) return;
    skin_ = std::make_unique<SkinArrays>(this);
    // A skin acts only while it is shown and enabled (mode 2 shows a disabled skin); the window
    // background (element 41) is no button.
    const auto acts = [this](QWidget* e, int i) { return i != kSkinBackground && e->isEnabled() && e->isVisibleTo(this); };
    skin_->ImgSfondo.onCreate = [this, acts](SkinImage* e, int i) {
        connect(e, &SkinImage::clicked, this, [this, acts, e, i] { if (acts(e, i)) ImgSfondo_Click(i); });
    };
    skin_->ImgPulsante.onCreate = [this, acts](SkinImage* e, int i) {
        connect(e, &SkinImage::clicked, this, [this, acts, e, i] { if (acts(e, i)) ImgPulsante_Click(i); });
    };
    skin_->LblPulsante.onCreate = [this, acts](SkinLabel* e, int i) {
        connect(e, &SkinLabel::clicked, this, [this, acts, e, i] { if (acts(e, i)) LblPulsante_Click(i); });
    };
    auto* bg = skin_->ImgSfondo.place(0, new SkinImage(this));
    auto* icon = skin_->ImgPulsante.place(0, new SkinImage(this));
    auto* caption = skin_->LblPulsante.place(0, new SkinLabel(this));
    caption->setText("Label Pulsante");
    for (QWidget* w : {static_cast<QWidget*>(bg), static_cast<QWidget*>(icon), static_cast<QWidget*>(caption)}) {
        setTwipsGeometry(w, 0, 0, 1400, 600);
        w->hide();
    }
}

ControlArray<SkinImage>& Form::ImgSfondo() {
    if (!skin_) throw AppError(ctlerr::ObjectRequired, "Object required: " + name() + ".ImgSfondo");
    return skin_->ImgSfondo;
}
ControlArray<SkinImage>& Form::ImgPulsante() {
    if (!skin_) throw AppError(ctlerr::ObjectRequired, "Object required: " + name() + ".ImgPulsante");
    return skin_->ImgPulsante;
}
ControlArray<SkinLabel>& Form::LblPulsante() {
    if (!skin_) throw AppError(ctlerr::ObjectRequired, "Object required: " + name() + ".LblPulsante");
    return skin_->LblPulsante;
}

bool Form::guard(const QString& procedure, const std::function<void()>& step) {
    return runStep(name(), procedure, step);
}

bool Form::loadList(const QString& procedure, ListModel& list, const std::function<void()>& load) {
    list.clear();
    if (runStep(name(), procedure, load)) return true;
    list.clear();
    return false;
}

PlaceholderForm::PlaceholderForm(const QString& name) {
    featureToCome(name);
    setObjectName(name);
    setWindowTitle(name);
    auto* l = new QLabel(this);
    l->setObjectName("lblPlaceholder");
    l->setText(name);
    setTwipsGeometry(l, 240, 240, 4500, 600);
    setClientTwips(this, 5000, 1200);
}

void PlaceholderForm::Form_Activate() {
    if (!isVisible()) return;
    hide();
    tellFeatureToCome(name());
}

QComboBox* namedCombo(QWidget* parent, const QString& name, bool editable) {
    auto* c = namedControl<QComboBox>(parent, name);
    c->setEditable(editable);
    return c;
}

QDateEdit* namedDatePicker(QWidget* parent, const QString& name) {
    auto* d = namedControl<QDateEdit>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QLabel* figureLabel(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* x = placedControl<QLabel>(parent, name, QString(), left, top, width, height);
    x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x->setFrameShape(QFrame::Panel);
    x->setFrameShadow(QFrame::Sunken);
    return x;
}
