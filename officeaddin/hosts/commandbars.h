#pragma once
// The Office command bars and the event connections of the host objects, as small interfaces of
// ours that name only what the add-in uses. Controls and bars belong to their application and stay
// valid while it runs; a deleted control must not be used again. A failing call throws ComError.
#include "platform/com/com.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace officeaddin {

using platform::com::DISPID;
using platform::com::HRESULT;

struct ComError {
    HRESULT hr;
    QString description;
};
[[noreturn]] void raise(HRESULT hr, const QString& description = {});

struct CommandBarControl;
struct OutlookInspector;
struct OutlookExplorer;

// One argument of an event as the host passes it: a value, one of the host's objects, or the
// cancel-default flag passed by reference.
using EventArgument = std::variant<platform::com::Variant, CommandBarControl*, OutlookInspector*, OutlookExplorer*, bool*>;

// The receiving end of one connection; the host calls it with the event's dispatch id.
struct EventSink {
    virtual HRESULT Invoke(DISPID id, std::vector<EventArgument>& args) = 0;
protected:
    ~EventSink() = default;
};
// A source's connection point for one outgoing interface. Cookies are never 0.
struct ConnectionPoint {
    virtual HRESULT Advise(EventSink* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
protected:
    ~ConnectionPoint() = default;
};
struct EventSource {
    virtual ConnectionPoint* FindConnectionPoint(const QUuid& iid) = 0;  // null: no such connection point
protected:
    ~EventSource() = default;
};

// Outgoing interfaces and their events.
inline const QUuid DIID_CommandBarButtonEvents{"{000C0351-0000-0000-C000-000000000046}"};
inline const QUuid DIID_InspectorsEvents{"{00063079-0000-0000-C000-000000000046}"};
inline const QUuid DIID_ExplorersEvents{"{00063078-0000-0000-C000-000000000046}"};
inline const QUuid DIID_InspectorEvents{"{0006307D-0000-0000-C000-000000000046}"};
inline const QUuid DIID_ExplorerEvents{"{0006304F-0000-0000-C000-000000000046}"};
inline constexpr DISPID kClickEvent = 1;
inline constexpr DISPID kNewWindowEvent = 0xF001;  // NewInspector, NewExplorer
inline constexpr DISPID kActivateEvent = 0xF001;
inline constexpr DISPID kFolderSwitchEvent = 0xF002;
inline constexpr DISPID kCloseEvent = 0xF008;

enum MsoControlType { msoControlButton = 1, msoControlPopup = 10 };
enum MsoButtonStyle { msoButtonIcon = 1, msoButtonIconAndCaption = 3 };

struct CommandBarControls;

// A control; its Click events for a button. The button and popup members answer only on a
// control of that kind.
struct CommandBarControl : EventSource {
    virtual void SetCaption(const QString& text) = 0;
    virtual void SetDescriptionText(const QString& text) = 0;
    virtual void SetTag(const QString& text) = 0;
    virtual void SetTooltipText(const QString& text) = 0;
    virtual void SetVisible(bool on) = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void SetBeginGroup(bool on) = 0;
    virtual void Delete(bool temporary) = 0;
    virtual int Index() = 0;
    // CommandBarButton
    virtual bool IsButton() = 0;
    virtual void SetStyle(int style) = 0;
    virtual void SetPicture(const QImage& picture) = 0;
    virtual void SetMask(const QImage& mask) = 0;
    // CommandBarPopup: its controls; null for any other control
    virtual CommandBarControls* PopupControls() = 0;
protected:
    ~CommandBarControl() = default;
};
struct CommandBarControls {
    // Add(Type, Id and Parameter missing, Before (missing when none), Temporary).
    virtual CommandBarControl* Add(int type, std::optional<int> before, bool temporary) = 0;
protected:
    ~CommandBarControls() = default;
};
struct CommandBar {
    virtual QString Name() = 0;
    virtual CommandBarControls* Controls() = 0;
    // FindControl(Type missing, Id (missing when none), Tag (missing when null), Visible missing,
    // Recursive): the first match or null.
    virtual CommandBarControl* FindControl(std::optional<int> id, const QString& tag, bool recursive) = 0;
protected:
    ~CommandBar() = default;
};
struct CommandBars {
    virtual int Count() = 0;
    virtual CommandBar* Item(int index) = 0;
    virtual CommandBar* ActiveMenuBar() = 0;
    // FindControl over every bar of the collection, with the other arguments missing.
    virtual CommandBarControl* FindControl(std::optional<int> id, const QString& tag) = 0;
protected:
    ~CommandBars() = default;
};

// The bar whose name is exactly `name` (case counts; a null name matches only a null name),
// or null. The count is asked again on every pass.
CommandBar* FindCommandBar(CommandBars* bars, const QString& name);

// Removes every control tagged `tag` of the bar (or of the whole collection), searching again
// after each deletion; `hideFirst` makes each invisible before it goes.
void RemoveTaggedControls(CommandBar* bar, const QString& tag);
void RemoveTaggedControls(CommandBars* bars, const QString& tag, bool hideFirst);

// Gives a toolbar button or menu item the add-in's face: a 16 x 16 label printer with its mask,
// set as the button's picture and mask at every host version (the clipboard is never touched).
void SetButtonFace(CommandBarControl* button);
QImage buttonFacePicture();
QImage buttonFaceMask();

}  // namespace officeaddin
