#pragma once
// The Outlook host object: the print commands of the contact window and the main window, and the
// contact record they hand to the print server with its label layouts.
#include "officeaddin/base/eventsink.h"
#include "officeaddin/base/hostobject.h"
#include "officeaddin/outlook/windowsinks.h"

namespace officeaddin {

class COutlookAddIn;

// The application's new inspectors (connection 1) and new explorers (connection 2).
class COutlookEvent1 : public OwnedEventSink<COutlookAddIn> {
public:
    enum { Inspectors = 1, Explorers = 2 };
    using OwnedEventSink::OwnedEventSink;
    EventSource* inspectors = nullptr;
    EventSource* explorers = nullptr;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

// The sink of one open window and its print button (null until it is added).
template <class Window>
class OutlookWindowSink : public OwnedEventSink<COutlookAddIn>, public WindowSink {
public:
    OutlookWindowSink(COutlookAddIn& owner, Window* window) : OwnedEventSink(owner), window(window) {}
    Window* window;
    CommandBarControl* button = nullptr;
};

// A contact window: its closing (connection 1) and its print button (connection 2).
class COutlookEvent2 : public OutlookWindowSink<OutlookInspector> {
public:
    enum { Window = 1, Button = 2 };
    using OutlookWindowSink::OutlookWindowSink;
    void disconnectAll() override;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

// A main window: closing (1), activation (2), folder switch (3) and its print button (4).
class COutlookEvent3 : public OutlookWindowSink<OutlookExplorer> {
public:
    enum { Close = 1, Activate = 2, FolderSwitch = 3, Button = 4 };
    using OutlookWindowSink::OutlookWindowSink;
    void disconnectAll() override;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

// The numbers behind the Outlook buttons' tags, for the whole process.
struct OutlookButtonCounters {
    int inspector = 0;
    int explorer = 0;
};
OutlookButtonCounters& outlookButtonCounters();

// The contact fields in the order they are handed over, with the contact property each comes
// from (empty for the one computed field).
struct ContactField {
    const char* key;
    const char* property;
};
const std::vector<ContactField>& contactFields();

inline constexpr const char* kLayoutSetName = "Outlook AddIn";
struct ContactLayout {
    QString name;
    QString layout;
};
std::vector<ContactLayout> contactLayouts();

class COutlookAddIn : public HostObject {
public:
    COutlookAddIn(OutsideServers& servers, ComPtr<IOutlookApplication> app);

    ~COutlookAddIn() override;

    void setUp() override;  // SetUpOutlook
    void disconnect() override;
    IOutlookApplication* application() const { return app_.get(); }
    COutlookEvent1* applicationSink() const { return appSink_.get(); }

    // The windows' sink handlers.
    void NewInspector(OutlookInspector* inspector);
    void NewExplorer(OutlookExplorer* explorer);
    void FolderSwitched(COutlookEvent3& sink);
    void AddInspectorButton(CommandBars* bars, COutlookEvent2& sink);
    void AddExplorerButton(CommandBars* bars, COutlookEvent3& sink);

    void OnInspectorButtonClick();
    // `selection` is the Selection of the explorer whose button was clicked.
    void OnExplorerButtonClick(OutlookItems* selection);

    bool SendContactFields(OutlookContact* contact);
    static QString ContactAndSpouseName(OutlookContact& contact);
    void RegisterContactLayouts();

private:
    ComPtr<IOutlookApplication> app_;
    std::unique_ptr<COutlookEvent1> appSink_;

public:
    WindowSinkLists inspectorSinks, explorerSinks;
};

}  // namespace officeaddin
