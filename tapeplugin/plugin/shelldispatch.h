#pragma once
// Late-bound calls of the two shell interfaces, by the dispatch ids of MarloxLbl's type library
// "Marlox" 2.0: they work where that library is registered (the host's own calls go through the
// vtables and need none). Each interface has a dispatch of its own, as their ids overlap.
#include "labeldesigner/shellapi/shellapi.h"

#include <vector>

namespace tape {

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

}  // namespace tape
