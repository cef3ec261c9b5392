#pragma once
// MarloxLbl's automation objects, reached by other programs through the out-of-process
// transport of platform/com: `MarloxAddIn` ("Marlox.MarloxAddIn"), `MarloxLabels`
// ("Marlox.MarloxLabels") and `PexaEvents` ("Marlox.PexaEvents"), all late bound by name or
// dispatch id. Each method is a thin shell over one operation of the main window
// (labeloperations.cpp). Booleans come back as Variant bools (-1 / 0 as numbers); an exception
// inside a method becomes DISP_E_EXCEPTION with its text as the error information.
#include "platform/com/com.h"

#include <vector>

namespace platform::com {
class LocalClassServer;
}

namespace labeldesigner {

class TMainFrm;

extern const QUuid LIBID_Marlox;
extern const QUuid CLSID_MarloxAddIn, IID_IMarloxAddIn, IID_IMarloxAddIn2, IID_IMarloxAddIn3, IID_IMarloxAddIn4,
    IID_IMarloxAddIn5;
extern const QUuid CLSID_MarloxLabels, IID_IMarloxLabels, IID_IMarloxLabels2;
extern const QUuid CLSID_PexaEvents, IID_IPexaEvents, DIID_IPexaEventsEvents;

// The main window the objects drive (the program's; tests set their own). Without one every
// method fails as when the label editor is not available.
TMainFrm*& automationWindow();

class TMarloxAddIn : public platform::com::ComObject<platform::com::IDispatch> {
public:
    TMarloxAddIn();
    ~TMarloxAddIn() override;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
    bool PrintJobRequested = false;
    bool PrintJobStarted = false;

private:
    platform::com::Variant call(platform::com::DISPID id, const std::vector<platform::com::Variant>& a);
    bool print(int copies, bool showDialog);
    void endPrintJob();
};

class TMarloxLabels : public platform::com::ComObject<platform::com::IDispatch> {
public:
    TMarloxLabels();  // waits up to 30 s for the start-up to finish, then switches to the label editor
    ~TMarloxLabels() override;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
    static constexpr int kReadyWaitMs = 30000;
};

// Tells its advised sinks OnPexaFileSave (201) and OnPexaFileOpen (202) with the current label
// file when the main window reports an open or a save; every sink of every live object is told.
// Each Advise adds a sink (once); Advise(nullptr) removes them all. A live object stands in the
// running-object table under its class (a weak entry), so clients find it by getActiveObject.
class TPexaEvents : public platform::com::ComObject<platform::com::IDispatch, platform::com::IEventSource> {
public:
    TPexaEvents();
    ~TPexaEvents() override;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
    platform::com::HRESULT Advise(platform::com::IDispatch* sink) override;
    static const std::vector<TPexaEvents*>& LiveEventObjects();
    static void notifySaved();
    static void notifyOpened();

private:
    static void notify(platform::com::DISPID id);
    std::vector<platform::com::ComPtr<platform::com::IDispatch>> sinks_;
    std::uint32_t activeCookie_ = 0;  // its entry in the running-object table
};

// Writes the classes, their ProgIDs, the type library and the component categories of the safe
// classes into the class registry, with the program as their local server; and removes them.
platform::com::HRESULT registerAutomationClasses(const QString& programPath);
platform::com::HRESULT unregisterAutomationClasses();

// Registers the class objects with the server (false when another copy serves them).
bool serveAutomationClasses(platform::com::LocalClassServer& server);

}  // namespace labeldesigner
