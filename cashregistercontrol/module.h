#pragma once
// The module of ZelmoControl: its live-object count and the exported COM entry points.
#include "platform/com/com.h"

namespace zelmo {
platform::com::ModuleCount& moduleCount();
}

extern "C" {
platform::com::HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out);
platform::com::HRESULT DllCanUnloadNow();
platform::com::HRESULT DllRegisterServer();
platform::com::HRESULT DllUnregisterServer();
}
