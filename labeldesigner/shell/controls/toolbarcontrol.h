#pragma once
// What every toolbar control object shares: the host side the toolbar uses (`ToolbarControl`:
// Attach into a toolbar panel, ArrangeControls, the identifier, the control whose tag -1 marks it
// as a plug-in's), the `IMarloxToolbarObject` members (`ToolbarObject`), the event slots
// (`EventSlot`) and how an event reaches a plug-in's sink (`raiseEvent`: a failure the sink
// returns is shown by the host's error report, what the control did stays done), the left
// margin, the caption font style, and the label object `TMarloxTBLabel`.
//
// The toolbar creates an object (`new TMarloxTBCmb` ...: one reference, the toolbar's), calls
// `Attach` with its current toolbar panel, gives it `setIdentifier(next id)` and enters it in the
// shell's identifier table; the object takes itself out of the table when its last reference goes.
#include "labeldesigner/shellapi/shellcontrols.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace labeldesigner {

// Sizes of the inner controls: the measurement and spin edits and the combo box as a plug-in gets
// them (it sets its own with SetWidth / SetHeight); the group buttons made for a finger.
inline constexpr QSize kMeasurementEditSize{50, 21};
inline constexpr QSize kComboBoxSize{100, 21};
inline constexpr QSize kSpinEditSize{50, 21};
inline constexpr QSize kGroupButtonSize{24, 24};
inline constexpr int kContainerStartHeight = 22;

// What the controls need of the host around them: the shell host sets it while it lives
// (ShellHost), tests replace it.
struct ToolbarControlServices {
    // Shows a failure returned by a plug-in's sink (or by the plug-in's SetFocus) as a host error;
    // `call` names the call. Unset: the shell host's error report (ShellHost::check).
    std::function<void(platform::com::HRESULT, const QString& call)> hostError;
    // The active shell plug-in's SetFocus; S_OK when none is active. Unset: none is active.
    std::function<platform::com::HRESULT()> focusActivePlugin;
    // Takes an identifier out of the shell's identifier table. Unset: the table of shellids.h.
    std::function<void(std::int32_t)> forgetIdentifier;
};
ToolbarControlServices& toolbarControlServices();

// A failing result of a plug-in's sink, raised as a host error (the error report shows it).
void reportHostError(platform::com::HRESULT h, const QString& call);
// Hands the keyboard focus to the active shell plug-in; a failure is a host error.
void focusActivePlugin();
// The designer's error report for an error of the controls themselves (a length that is no number).
void showErrorReport(const QString& text);

// The left margin of a control's layout in its toolbar panel: 8 on a themed desktop when the
// container stands in a TMarloxShellToolbarPanel that holds exactly one object, else 4.
int toolbarControlMargin(const QWidget* container);

// Font style bits of EnumMarloxFontStyle (bold 1, italic 2, underline 4, strike-out 8) on a font;
// other bits are ignored.
void applyCaptionFontStyle(QFont& font, std::int32_t bits);

// Sizes the toolbar panel and stacks its shown children from the left, each as high as the
// panel (the controls' containers sit in it aligned to the left, in the order they came).
void resizeToolbarPanel(QWidget* toolbarPanel, int width, int height);
void alignToolbarPanel(QWidget* toolbarPanel);

// One event of a control: the plug-in's event identifier and its sink (one reference held).
template <class Sink>
struct EventSlot {
    explicit EventSlot(std::int32_t startId) : eventId(startId), startId_(startId) {}
    std::int32_t eventId;
    platform::com::ComPtr<Sink> sink;

    platform::com::HRESULT get(std::int32_t* id, Sink** handler) const {
        if (!id || !handler) return platform::com::E_POINTER;
        *id = eventId;
        *handler = sink.get();
        if (*handler) (*handler)->AddRef();
        return platform::com::S_OK;
    }
    platform::com::HRESULT set(std::int32_t id, Sink* handler) {
        if (handler) handler->AddRef();
        eventId = id;
        sink = platform::com::ComPtr<Sink>::adopt(handler);
        return platform::com::S_OK;
    }
    void clear() {
        sink.reset();
        eventId = startId_;
    }

private:
    std::int32_t startId_;
};

// Calls the slot's sink when it is set (the call gets the sink and the event identifier); a
// failure is raised as a host error.
template <class Sink, class Call>
void raiseEvent(const EventSlot<Sink>& slot, const QString& what, Call call) {
    if (!slot.sink) return;
    const platform::com::ComPtr<Sink> keep = slot.sink;  // the sink may replace itself
    const platform::com::HRESULT h = call(keep.get(), slot.eventId);
    if (platform::com::failed(h)) reportHostError(h, what);
}

// The host's side of a toolbar control object.
class ToolbarControl {
public:
    virtual ~ToolbarControl() = default;
    // Gives the object its controls in the toolbar panel (nullptr: none); returns the inner
    // control (a group's panel). Called once, right after construction.
    virtual QWidget* Attach(QWidget* toolbarPanel) = 0;
    // Lays the controls out and resizes the container and the toolbar panel.
    virtual void ArrangeControls() = 0;
    // The control whose tag tells a plug-in's item from the host's (-1, kept as a property).
    virtual QWidget* innerControl() const = 0;
    // The widget the object put into the toolbar panel.
    virtual QWidget* containerWidget() const = 0;
    virtual platform::com::IUnknown* unknown() = 0;

    std::int32_t identifier() const { return id_; }
    void setIdentifier(std::int32_t id) { id_ = id; }
    // True when the inner control carries a negative tag.
    bool isPluginItem() const;
    // The objects counted on a TMarloxShellToolbarPanel (0 for any other panel).
    static int objectsIn(const QWidget* toolbarPanel);

protected:
    // The members of IMarloxToolbarObject, per kind of object.
    virtual QString captionText() const = 0;
    virtual void setCaptionText(const QString& text) = 0;
    virtual QString toolTipText() const = 0;
    virtual void setToolTipText(const QString& text) = 0;
    virtual bool shown() const = 0;
    virtual void setShown(bool on) = 0;
    virtual bool enabledState() const = 0;
    virtual void setEnabledState(bool on) = 0;

    // A new container (a flat TTBPanel, 1 pixel wide, aligned to the left of its toolbar panel).
    static QWidget* newContainer();
    // Puts the container into the toolbar panel (nullptr: none): as high as the panel, counted in
    // when it is a TMarloxShellToolbarPanel, and its starting width added to the panel's, so that
    // the panel holds all its containers.
    static void placeInPanel(QWidget* container, QWidget* toolbarPanel);
    // Counts the object out of its toolbar panel (destruction), and takes its identifier out of the
    // shell's identifier table; the object that empties a TMarloxShellToolbarPanel frees it.
    void leavePanel(QWidget* toolbarPanel);

    std::int32_t id_ = -1;
};

// A COM object with the interface Own and IMarloxToolbarObject over the host side Base.
template <class Own, class Base>
class ToolbarObject : public platform::com::ComObject<Own, shellapi::IMarloxToolbarObject>, public Base {
public:
    using HRESULT = platform::com::HRESULT;
    using OwnInterface = Own;

    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (!out) return platform::com::E_POINTER;
        if (iid == platform::com::IUnknown::iid || iid == Own::iid) *out = static_cast<Own*>(this);
        else if (iid == shellapi::IMarloxToolbarObject::iid) *out = static_cast<shellapi::IMarloxToolbarObject*>(this);
        else {
            *out = nullptr;
            return platform::com::E_NOINTERFACE;
        }
        this->AddRef();
        return platform::com::S_OK;
    }
    platform::com::IUnknown* unknown() override { return static_cast<Own*>(this); }

    HRESULT GetCaption(QString* v) override { return put(v, nullIfEmpty(this->captionText())); }
    HRESULT SetCaption(const QString& v) override { return done([&] { this->setCaptionText(v); }); }
    HRESULT GetToolTipString(QString* v) override { return put(v, nullIfEmpty(this->toolTipText())); }
    HRESULT SetToolTipString(const QString& v) override { return done([&] { this->setToolTipText(v); }); }
    HRESULT GetID(std::int32_t* v) override { return put(v, this->id_); }
    HRESULT GetVisible(std::int32_t* v) override { return put(v, this->shown() ? 1 : 0); }
    HRESULT SetVisible(std::int32_t v) override { return done([&] { this->setShown(v != 0); }); }
    HRESULT GetChecked(std::int32_t* v) override { return put(v, 0); }
    HRESULT SetChecked(std::int32_t) override { return platform::com::S_OK; }
    HRESULT GetEnabled(std::int32_t* v) override { return put(v, this->enabledState() ? 1 : 0); }
    HRESULT SetEnabled(std::int32_t v) override { return done([&] { this->setEnabledState(v != 0); }); }

protected:
    template <class T, class V>
    static HRESULT put(T* out, const V& value) {
        if (!out) return platform::com::E_POINTER;
        *out = value;
        return platform::com::S_OK;
    }
    template <class F>
    static HRESULT done(F f) {
        f();
        return platform::com::S_OK;
    }
    static QString nullIfEmpty(const QString& s) { return s.isEmpty() ? QString() : s; }
};

// The host side of the label object: a caption label alone in its container.
class LabelControl : public ToolbarControl {
public:
    LabelControl();
    ~LabelControl() override;
    QWidget* Attach(QWidget* toolbarPanel) override;
    void ArrangeControls() override;
    QWidget* innerControl() const override;
    QWidget* containerWidget() const override { return container_; }
    QLabel* label() const { return label_; }

protected:
    QString captionText() const override;
    void setCaptionText(const QString& text) override;
    QString toolTipText() const override { return {}; }
    void setToolTipText(const QString&) override {}
    bool shown() const override { return true; }
    void setShown(bool) override {}
    bool enabledState() const override { return true; }
    void setEnabledState(bool) override {}
    void setFontStyle(std::int32_t bits);

private:
    QPointer<QWidget> container_;  // gone with its toolbar panel
    QPointer<QLabel> label_;
};

// `IMarloxTBLabel`: a caption on the toolbar.
class TMarloxTBLabel : public ToolbarObject<shellapi::IMarloxTBLabel, LabelControl> {
public:
    HRESULT SetCaptionFontStyle(std::int32_t Value) override;
};

}  // namespace labeldesigner
