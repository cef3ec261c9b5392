/*
 * Gives a plug-in counted interfaces to a QToolBar: the host's existing buttons are wrapped, the
 * plug-in's own buttons, separators and controls are added beside them, and the plug-in's share
 * can be taken out again. The toolbar wrapper keeps one reference per item in items_, and new
 * items are also entered in the shell object registry under their identifier. The sign of a
 * widget's shell tag decides ownership: a negative tag marks what belongs to a plug-in and goes
 * with its wrapper. A click runs from the Qt signal through the registry to the button's clicked()
 * and on to the plug-in's sink. Controls need a factory to be set first.
 */
#include "labeldesigner/shell/controls/measurementctrl.h"
#include "labeldesigner/shell/controls/tbcombo.h"
#include "labeldesigner/shell/controls/tbgroups.h"
#include "labeldesigner/shell/controls/tbspinctrl.h"
#include "labeldesigner/shell/controls/toolbarcontrol.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shell/shellobjects.h"
#include "labeldesigner/shell/shellpanels.h"

#include "platform/windowhandles.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QImage>
#include <QToolBar>
#include <QToolButton>

namespace labeldesigner {

using namespace shellapi;
using platform::com::E_POINTER;
using platform::com::IUnknown;
using platform::com::S_FALSE;
using platform::com::S_OK;

// The static starts empty and is handed out by reference, so a caller installs a factory by
// assigning to the result, for example defaultToolbarControls(). While it is empty, addControl
// answers S_FALSE before it creates a panel.
ToolbarControlFactory& toolbarControlFactory() {
    static ToolbarControlFactory f;
    return f;
}

namespace {

// A control object with one reference for the toolbar's items and one for the caller's face.
template <class T, class Face>
ToolbarControlMade makeControl(TMarloxShellToolbarPanel& panel, int32_t id) {
    auto* o = new T;
    o->Attach(&panel);
    o->setIdentifier(id);
    o->AddRef();
    // The face is cast to the exact interface here because its type is lost afterwards: addControl
    // writes it through a void** made from the caller's typed pointer. Any other base of the
    // object could lie at a different address.
    return {o->unknown(), static_cast<Face*>(o), o->innerControl()};
}

// A plug-in's separator: 4 pixels across the toolbar, drawn as the style draws separators.
class PluginSeparator : public QWidget {
public:
    // The 4 pixels must agree with the 4 that AddButton adds to nextLeft_ for a separator, or the
    // next panel would be placed at the wrong offset.
    explicit PluginSeparator(QToolBar* bar) : QWidget(bar), bar_(bar) {
        if (bar->orientation() == Qt::Horizontal) setFixedWidth(4);
        else setFixedHeight(4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOption o;
        o.initFrom(this);
        // The flag describes the toolbar and not the line: on a horizontal toolbar the style draws
        // an upright separator.
        if (bar_->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &o, &p, this);
    }

private:
    QToolBar* bar_;
};

}  // namespace

// Pairs each control class with the interface its Add method promises. A new kind needs a case
// here and an Add method with the same interface, since the compiler cannot check the pairing
// across the void pointer.
ToolbarControlFactory defaultToolbarControls() {
    return [](ToolbarControlKind kind, TMarloxShellToolbarPanel& panel, int32_t id) {
        switch (kind) {
        case ToolbarControlKind::SpinControl: return makeControl<TMarloxTBSpinCtrl, IMarloxTBSpinCtrl>(panel, id);
        case ToolbarControlKind::ComboBox: return makeControl<TMarloxTBCmb, IMarloxTBCmb>(panel, id);
        case ToolbarControlKind::Label: return makeControl<TMarloxTBLabel, IMarloxTBLabel>(panel, id);
        case ToolbarControlKind::RadioButtonGroup:
            return makeControl<TMarloxTBRadioBtnGroup, IMarloxTBRadioBtnGroup>(panel, id);
        case ToolbarControlKind::CheckboxGroup:
            return makeControl<TMarloxTBCheckboxGroup, IMarloxTBCheckboxGroup>(panel, id);
        case ToolbarControlKind::MeasurementCtrl:
            return makeControl<TMarloxMeasurementCtrl, IMarloxMeasurementCtrl>(panel, id);
        }
        // Reached for a value outside the enumeration. The null object in the empty result makes
        // addControl answer S_FALSE and leave items_ unchanged.
        return ToolbarControlMade{};
    };
}

// --- buttons

TMarloxToolBtn::TMarloxToolBtn(QToolBar* tb, QAction* a, QToolButton* b, int32_t ident)
    : id(ident), toolbar(tb), action(a), button(b) {}

// The registry entry goes first, so that a click still on its way finds nothing under this
// identifier. Wrapped host buttons carry their tag as identifier, which is below kFirstPluginId
// for the fixed ones, and their widgets stay on the toolbar.
TMarloxToolBtn::~TMarloxToolBtn() {
    if (id >= kFirstPluginId) removeShellObject(id);
    if (pluginButton()) {  // the plug-in's button goes with its last reference
        // Removing the action takes the button off the toolbar at once, while deleteLater waits
        // for the event loop. The last reference may be released from inside the button's own
        // click handler, where an immediate delete would destroy a widget that is still emitting.
        if (toolbar && action) toolbar->removeAction(action);
        if (button) button->deleteLater();
        if (action) action->deleteLater();
    }
}

// A separator has no QToolButton, so its tag is read from the action; this is why AddButton tags
// both.
bool TMarloxToolBtn::pluginButton() const {
    const QObject* o = button ? static_cast<const QObject*>(button.data()) : action.data();
    return shellTag(o) < 0;
}

HRESULT TMarloxToolBtn::QueryInterface(const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The class has several interface bases, so IUnknown is answered with one fixed face. COM
    // compares IUnknown pointers to tell whether two interfaces belong to the same object.
    if (iid == IUnknown::iid || iid == IMarloxToolBtn::iid) *out = static_cast<IMarloxToolBtn*>(this);
    else if (iid == IMarloxToolbarObject::iid) *out = static_cast<IMarloxToolbarObject*>(this);
    else if (iid == platform::com::IDispatch::iid) *out = static_cast<platform::com::IDispatch*>(this);
    else return platform::com::E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT TMarloxToolBtn::GetBitmapSize(int32_t* Value) {
    if (Value) *Value = toolbar ? toolbar->iconSize().height() : 0;
    return S_OK;
}

// hInstanceValue is a module handle (platform::moduleHandle); the module's bitmap resources are
// its compiled-in Qt resources ":/<module name>/bitmaps/<id>.bmp" (or .png). The top-left pixel's
// colour is transparent. A module or picture that cannot be found leaves the button as it was.
HRESULT TMarloxToolBtn::SetBitmap(int32_t hInstanceValue, int32_t BmpResID) {
    const QString module = platform::modulePathOfHandle(hInstanceValue);
    if (module.isEmpty() || !button) return S_OK;
    // Turns the library's path into the resource folder: "/opt/x/libtape.so" gives "libtape", then
    // "tape", and with picture 101 the name ":/tape/bitmaps/101.bmp". completeBaseName cuts only
    // the last suffix, so "libtape.1.so" would give "tape.1".
    QString base = QFileInfo(module).completeBaseName();
    if (base.startsWith(QStringLiteral("lib"))) base = base.mid(3);
    for (const char* ext : {".bmp", ".png"}) {
        QImage image(QStringLiteral(":/%1/bitmaps/%2%3").arg(base).arg(BmpResID).arg(QLatin1String(ext)));
        if (image.isNull()) continue;
        // the ground colour becomes see-through in the picture's own alpha (a 1-bit mask made from
        // the colour came out inverted for pictures without a palette: the sign vanished)
        QImage face = image.convertToFormat(QImage::Format_ARGB32);
        // A loaded image has at least one pixel, so (0, 0) exists. The comparison below covers all
        // four channels, so a pixel of the same colour but another alpha value stays visible.
        const QRgb ground = face.pixel(0, 0);
        for (int y = 0; y < face.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
            for (int x = 0; x < face.width(); ++x)
                if (line[x] == ground) line[x] = qRgba(0, 0, 0, 0);
        }
        button->setIcon(QIcon(QPixmap::fromImage(face)));
        // AddButton creates text-only buttons, on which an icon would not show. The caption stays
        // stored in the button, so GetCaption still returns it.
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    }
    return S_OK;
}

HRESULT TMarloxToolBtn::GetOnClick(int32_t* EventID, IMarloxNotifyEvent** EventHandler) {
    if (EventID) *EventID = eventId_;
    if (EventHandler) {
        *EventHandler = sink_.get();
        if (*EventHandler) (*EventHandler)->AddRef();
    }
    return S_OK;
}

HRESULT TMarloxToolBtn::SetOnClick(int32_t EventID, IMarloxNotifyEvent* EventHandler) {
    eventId_ = EventID;
    // The reference is taken before the old sink is dropped by the assignment, so setting the same
    // handler again cannot destroy it in between; adopt then takes that reference over without
    // counting again. A null handler clears the sink, and clicks are no longer reported.
    if (EventHandler) EventHandler->AddRef();
    sink_ = platform::com::ComPtr<IMarloxNotifyEvent>::adopt(EventHandler);
    return S_OK;
}

void TMarloxToolBtn::clicked() {
    if (!sink_ || !pluginButton()) return;  // host buttons keep their own commands
    ShellHost::check(sink_->OnEvent(eventId_, id), QStringLiteral("OnEvent"));
}

HRESULT TMarloxToolBtn::GetCaption(QString* Value) {
    if (Value) *Value = button ? button->text() : action ? action->text() : QString();
    return S_OK;
}
HRESULT TMarloxToolBtn::SetCaption(const QString& Value) {
    if (button) {
        button->setText(Value);
        // The minimum only grows here: with a minimum of 24, a caption 40 pixels wide gives
        // max(24, 40 + 28) = 68, and a later one of 10 pixels leaves it at 68.
        if (pluginButton())  // wide enough for its caption
            button->setMinimumWidth(std::max(button->minimumWidth(), button->fontMetrics().horizontalAdvance(Value) + 28));
    }
    return S_OK;
}
HRESULT TMarloxToolBtn::GetToolTipString(QString* Value) {
    if (Value) *Value = button ? button->toolTip() : QString();
    return S_OK;
}
HRESULT TMarloxToolBtn::SetToolTipString(const QString& Value) {
    if (button) button->setToolTip(Value);
    return S_OK;
}
HRESULT TMarloxToolBtn::GetID(int32_t* Value) {
    if (Value) *Value = id;
    return S_OK;
}
HRESULT TMarloxToolBtn::GetVisible(int32_t* Value) {
    if (Value) *Value = action && action->isVisible() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxToolBtn::SetVisible(int32_t Value) {
    // A QToolBar shows and hides its widgets through their actions, so visibility is set on the
    // action and not on the button. RemovePluginItems brings hidden host buttons back the same
    // way.
    if (action) action->setVisible(Value != 0);
    return S_OK;
}
HRESULT TMarloxToolBtn::GetChecked(int32_t* Value) {
    if (Value) *Value = button && button->isChecked() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxToolBtn::SetChecked(int32_t Value) {
    if (button) {
        // Qt ignores setChecked(true) on a button that is not checkable. Clearing the state leaves
        // the button checkable.
        if (Value != 0) button->setCheckable(true);
        button->setChecked(Value != 0);
    }
    return S_OK;
}
HRESULT TMarloxToolBtn::GetEnabled(int32_t* Value) {
    if (Value) *Value = button && button->isEnabled() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxToolBtn::SetEnabled(int32_t Value) {
    if (button) button->setEnabled(Value != 0);
    if (action) action->setEnabled(Value != 0);
    return S_OK;
}

namespace {
using platform::com::DISPID;
using platform::com::InvokeKind;
using platform::com::Variant;
// The numbers must match the cases in Invoke: 101 to 104 are members of the button interface, 201
// to 209 those shared with other toolbar objects.
const platform::com::DispatchName kToolBtnNames[] = {
    {"GetBitmapSize", 101}, {"GetOnClick", 102},       {"SetBitmap", 103},        {"SetOnClick", 104},
    {"GetCaption", 201},    {"SetCaption", 202},       {"GetID", 203},            {"GetToolTipString", 204},
    {"SetToolTipString", 205}, {"GetVisible", 206},    {"SetVisible", 207},       {"GetChecked", 208},
    {"SetChecked", 209},
};
// A late-bound call may bring too few arguments; the missing ones read as an empty Variant instead
// of running past the end of the list.
Variant argAt(const std::vector<Variant>& a, std::size_t i) { return i < a.size() ? a[i] : Variant(); }
}  // namespace

HRESULT TMarloxToolBtn::GetIDsOfNames(const QString& name, DISPID* dispId) {
    return platform::com::findDispId(kToolBtnNames, std::size(kToolBtnNames), name, dispId);
}

// Out arguments come back in their element of the list, retval results as the result. A sink
// cannot cross a late-bound call: SetOnClick keeps the event identifier, GetOnClick gives no sink.
HRESULT TMarloxToolBtn::Invoke(DISPID dispId, InvokeKind, std::vector<Variant>& args, Variant* result) {
    int32_t n = 0;
    QString text;
    HRESULT h = S_OK;
    Variant answer;
    switch (dispId) {
    case 101: h = GetBitmapSize(&n), answer = Variant(n); break;
    case 102:
        // No sink is asked for, so no reference is taken that nobody would release.
        h = GetOnClick(&n, nullptr);
        if (!args.empty()) args[0] = Variant(n);
        break;
    case 103: h = SetBitmap(argAt(args, 0).toInt(), argAt(args, 1).toInt()); break;
    case 104: eventId_ = argAt(args, 0).toInt(); break;
    case 201: h = GetCaption(&text), answer = Variant(text); break;
    case 202: h = SetCaption(argAt(args, 0).toString()); break;
    case 203: h = GetID(&n), answer = Variant(n); break;
    case 204: h = GetToolTipString(&text), answer = Variant(text); break;
    case 205: h = SetToolTipString(argAt(args, 0).toString()); break;
    case 206: h = GetVisible(&n), answer = Variant(n); break;
    case 207: h = SetVisible(argAt(args, 0).toInt()); break;
    case 208: h = GetChecked(&n), answer = Variant(n); break;
    case 209: h = SetChecked(argAt(args, 0).toInt()); break;
    default: return platform::com::DISP_E_MEMBERNOTFOUND;
    }
    // Calls without a return value store an empty Variant. An unknown identifier has returned
    // above and leaves the caller's result untouched.
    if (result) *result = answer;
    return h;
}

// --- toolbars

TMarloxToolbar::TMarloxToolbar(ShellHost& host, QToolBar* tb, int32_t ident) : id(ident), toolbar(tb), host_(host) {
    if (!tb) return;
    for (QAction* a : tb->actions()) {
        auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a));
        // Other widgets, such as a combo box of the host, get no wrapper. They still count in the
        // loop below that finds the right edge.
        if (!b && !a->isSeparator()) continue;
        // The shell tag serves as identifier, so a host button is found under its fixed number.
        // The object's first reference belongs to items_ and is given back by the destructor or
        // RemovePluginItems.
        auto* o = new TMarloxToolBtn(tb, a, b, shellTag(b ? static_cast<QObject*>(b) : a));
        items_.push_back({static_cast<IMarloxToolBtn*>(o), o, {}});
    }
    // QRect::right() is the last pixel inside the item: a button at x 100 that is 24 wide ends at
    // 123, so nextLeft_ becomes 124.
    for (QAction* a : tb->actions())
        if (QWidget* w = tb->widgetForAction(a); w && a->isVisible()) nextLeft_ = std::max(nextLeft_, w->geometry().right() + 1);
}

TMarloxToolbar* TMarloxToolbar::createNew(ShellHost& host, QWidget* parent) {
    auto* tb = new QToolBar(parent);
    tb->setObjectName(QStringLiteral("ShellAddInToolbar"));
    tb->setMovable(false);
    tb->setFloatable(false);
    // The negative tag makes the wrapper's destructor remove this toolbar from the window. The
    // identifier -1 lies below kFirstPluginId, so a wrapper that never got a real one skips the
    // registry.
    setShellTag(tb, kPluginTag);
    return new TMarloxToolbar(host, tb, -1);
}

TMarloxToolbar::~TMarloxToolbar() {
    if (id >= kFirstPluginId) removeShellObject(id);
    RemovePluginItems();
    for (Item& i : items_) i.object->Release();
    items_.clear();
    if (toolbar && shellTag(toolbar) < 0) {
        if (auto* mw = qobject_cast<QMainWindow*>(toolbar->parentWidget())) mw->removeToolBar(toolbar);
        toolbar->deleteLater();
    }
}

HRESULT TMarloxToolbar::QueryInterface(const QUuid& iid, void** out) {
    return platform::com::queryInterface<IMarloxToolbar>(this, iid, out);
}

void TMarloxToolbar::RemovePluginItems() {
    // Runs backwards, since erasing an entry shifts those behind it, which have been visited
    // already.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        // Controls have no button wrapper and are judged by their widget; one whose widget is
        // already gone also counts as the plug-in's.
        const bool plugin = it.button ? it.button->pluginButton() : shellTag(it.control) < 0 || !it.control;
        if (plugin) {
            // The pointer is copied because the reference into items_ is invalid after the erase.
            // Releasing comes last, as it may run the object's destructor.
            IUnknown* o = it.object;
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            o->Release();
        } else if (it.button && it.button->action) {
            it.button->action->setVisible(true);  // a host button the plug-in hid comes back
        }
    }
    // A panel may have gone with its last control, so the next control must start a fresh one.
    panel_ = nullptr;
}

HRESULT TMarloxToolbar::AddButton(int32_t IsSeparator, int32_t* pID, IMarloxToolBtn** ppBtn) {
    if (pID) *pID = -1;
    if (ppBtn) *ppBtn = nullptr;
    // S_FALSE is a success code in COM, so a test for failure does not catch it. Callers recognise
    // it by the identifier -1 or the null pointer set above; exceptions end the same way instead
    // of crossing the interface.
    if (!toolbar) return S_FALSE;
    try {
        panel_ = nullptr;  // the next control starts a new panel
        QToolButton* b = nullptr;
        QAction* a = nullptr;
        if (IsSeparator != 0) {
            a = toolbar->addWidget(new PluginSeparator(toolbar));
        } else {
            b = new QToolButton(toolbar);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setMinimumSize(std::max(0, buttonWidth), std::max(0, buttonHeight));
            a = toolbar->addWidget(b);
        }
        setShellTag(b ? static_cast<QObject*>(b) : a, kPluginTag);
        setShellTag(a, kPluginTag);
        // Keeps a running estimate without waiting for the layout: from 124, a button with a size
        // hint of 30 leads to 154 and a separator after it to 158.
        nextLeft_ += IsSeparator != 0 ? 4 : (b ? b->sizeHint().width() : 0);
        const int32_t newId = nextShellId();
        auto* o = new TMarloxToolBtn(toolbar, a, b, newId);
        // The handler captures the identifier and not the object, so a click after the button's
        // release finds no entry instead of a dead pointer. The ComPtr keeps the object alive
        // while the plug-in's sink runs.
        if (b) QObject::connect(b, &QToolButton::clicked, b, [newId] {
                if (IUnknown* u = findShellObject(newId)) {
                    platform::com::ComPtr<IMarloxToolBtn> t;
                    if (platform::com::succeeded(u->QueryInterface(IMarloxToolBtn::iid, t.out())))
                        static_cast<TMarloxToolBtn*>(t.get())->clicked();
                }
            });
        items_.push_back({static_cast<IMarloxToolBtn*>(o), o, {}});
        enterShellObject(newId, static_cast<IMarloxToolBtn*>(o));
        if (pID) *pID = newId;
        if (ppBtn) {
            o->AddRef();
            *ppBtn = o;
        }
        return S_OK;
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT TMarloxToolbar::addControl(ToolbarControlKind kind, int32_t* pID, void** face) {
    if (pID) *pID = -1;
    if (face) *face = nullptr;
    if (!toolbar) return S_FALSE;
    try {
        if (!toolbarControlFactory()) return S_FALSE;
        // With a theme, a control joins the panel of the one before it; AddButton clears panel_,
        // so a button or separator in between ends the run. Without a theme each control gets its
        // own panel.
        if (!panel_ || !isAppThemed()) {
            auto* p = new TMarloxShellToolbarPanel(toolbar);
            p->resize(1, buttonHeight);  // 1 wide; the controls start as high as the buttons
            setShellTag(p, kPluginTag);
            // resize respects the panel's minimum size, so the panel can come out taller than
            // asked; the stored button height then follows it.
            if (buttonHeight < p->height()) buttonHeight = p->height();
            p->move(nextLeft_, 0);  // after the items already on the toolbar
            QAction* a = toolbar->addWidget(p);
            setShellTag(a, kPluginTag);
            nextLeft_ = p->x() + p->width();
            panel_ = p;
        }
        const int32_t newId = nextShellId();
        ToolbarControlMade made = toolbarControlFactory()(kind, *panel_, newId);
        if (!made.object) return S_FALSE;
        items_.push_back({made.object, nullptr, made.control});
        enterShellObject(newId, made.object);
        if (pID) *pID = newId;
        if (face) *face = made.face;
        // Without an out argument the caller takes no reference: the interface's one goes back.
        else if (made.face) static_cast<platform::com::IUnknown*>(made.face)->Release();
        return S_OK;
    } catch (...) {
        return S_FALSE;
    }
}

HRESULT TMarloxToolbar::AddSpinControl(int32_t* pID, IMarloxTBSpinCtrl** pp) {
    // The kind must name the control class that implements the pointer's interface, because the
    // cast to void** removes the type check. The same holds for the Add methods below.
    return addControl(ToolbarControlKind::SpinControl, pID, reinterpret_cast<void**>(pp));
}
HRESULT TMarloxToolbar::AddComboBox(int32_t* pID, IMarloxTBCmb** pp) {
    return addControl(ToolbarControlKind::ComboBox, pID, reinterpret_cast<void**>(pp));
}
HRESULT TMarloxToolbar::AddLabel(int32_t* pID, IMarloxTBLabel** pp) {
    return addControl(ToolbarControlKind::Label, pID, reinterpret_cast<void**>(pp));
}
HRESULT TMarloxToolbar::AddRadioButtonGroup(int32_t* pID, IMarloxTBRadioBtnGroup** pp) {
    return addControl(ToolbarControlKind::RadioButtonGroup, pID, reinterpret_cast<void**>(pp));
}
HRESULT TMarloxToolbar::AddCheckboxGroup(int32_t* pID, IMarloxTBCheckboxGroup** pp) {
    return addControl(ToolbarControlKind::CheckboxGroup, pID, reinterpret_cast<void**>(pp));
}
HRESULT TMarloxToolbar::AddMeasurementCtrl(int32_t* pID, IMarloxMeasurementCtrl** pp) {
    return addControl(ToolbarControlKind::MeasurementCtrl, pID, reinterpret_cast<void**>(pp));
}

HRESULT TMarloxToolbar::GetButtonHeight(int32_t* Value) {
    if (Value) *Value = buttonHeight;
    return S_OK;
}
HRESULT TMarloxToolbar::SetButtonHeight(int32_t Value) {
    // The value is stored as given and clamped only when applied: -5 is returned as -5 by
    // GetButtonHeight, while the buttons get a minimum of 0.
    buttonHeight = Value;
    sizeButtons();
    return S_OK;
}
HRESULT TMarloxToolbar::GetButtonWidth(int32_t* Value) {
    if (Value) *Value = buttonWidth;
    return S_OK;
}
HRESULT TMarloxToolbar::SetButtonWidth(int32_t Value) {
    buttonWidth = Value;
    sizeButtons();
    return S_OK;
}

// The toolbar's button size holds for every button on it, the host's own included.
void TMarloxToolbar::sizeButtons() {
    if (!toolbar) return;
    const QSize size(std::max(0, buttonWidth), std::max(0, buttonHeight));
    for (QAction* a : toolbar->actions())
        if (auto* b = qobject_cast<QToolButton*>(toolbar->widgetForAction(a))) b->setMinimumSize(size);
}
HRESULT TMarloxToolbar::GetVisible(int32_t* Value) {
    // the toolbar's own setting, also while the window is not on the screen (not shown yet, in the tray)
    if (Value) *Value = toolbar && !toolbar->isHidden() ? 1 : 0;
    return S_OK;
}
HRESULT TMarloxToolbar::SetVisible(int32_t Value) {
    if (toolbar) toolbar->setVisible(Value != 0);
    return S_OK;
}
HRESULT TMarloxToolbar::GetID(int32_t* Value) {
    if (Value) *Value = id;
    return S_OK;
}

HRESULT TMarloxToolbar::GetButton(int32_t ID, IMarloxToolBtn** ppBtn) {
    if (!ppBtn) return E_POINTER;
    *ppBtn = nullptr;
    // Controls are passed over, since they have no button wrapper. An unknown identifier still
    // gives S_OK, so the caller has to test the pointer.
    for (const Item& i : items_)
        if (i.button && i.button->id == ID) {
            i.button->AddRef();
            *ppBtn = i.button;
            break;
        }
    return S_OK;
}

}  // namespace labeldesigner
