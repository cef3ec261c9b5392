#pragma once
// Late-bound calls of the two shell interfaces and of the four event interfaces the plug-in's
// handlers give the host, by the dispatch ids of MarloxLbl's type library "Marlox" 2.0: they work
// where that library is registered (the host's own calls go through the vtables and need none).
// Each interface has a dispatch of its own, as their ids overlap.
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/shellapi/shellcontrols.h"

#include <vector>

namespace tape {

// Whether a type library (version "1.0" and the like) is registered in the class registry.
bool typeLibraryRegistered(const QUuid& libid, const QString& version);
// Whether MarloxLbl's type library is registered in the class registry.
bool marloxTypeLibraryRegistered();

// One call by dispatch id: the arguments in order, the out arguments written back into them, the
// retval into result. The host objects of OnStart and OnStop cannot travel in a Variant.
platform::com::HRESULT invokeShellExtensible(labeldesigner::shellapi::IMarloxShellExtensible& p, platform::com::DISPID id,
                                             std::vector<platform::com::Variant>& args, platform::com::Variant* result);
platform::com::HRESULT invokeTapeShellExt(labeldesigner::shellapi::IMarloxTapeShellExt& p, platform::com::DISPID id,
                                          std::vector<platform::com::Variant>& args, platform::com::Variant* result);

struct ShellExtensibleDispatch : labeldesigner::shellapi::IMarloxShellExtensible {
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
};

struct TapeShellExtDispatch : labeldesigner::shellapi::IMarloxTapeShellExt {
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;
};

#define TAPE_LATE_BOUND                                                                            \
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override; \
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,         \
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;

struct NotifyEventDispatch : labeldesigner::shellapi::IMarloxNotifyEvent {
    TAPE_LATE_BOUND
};
struct TBGroupCtrlEventDispatch : labeldesigner::shellapi::IMarloxTBGroupCtrlEvent {
    TAPE_LATE_BOUND
};
struct TBCmbEventDispatch : labeldesigner::shellapi::IMarloxTBCmbEvent {
    TAPE_LATE_BOUND
};
struct TabStopEventDispatch : labeldesigner::shellapi::IMarloxTabStopEvent {
    TAPE_LATE_BOUND
};

#undef TAPE_LATE_BOUND

}  // namespace tape
