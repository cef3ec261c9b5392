#pragma once
// The module of MarloxSolvex: its exported COM entry points, its class factories (created once
// and cached, aggregation supported) and the registration of its two classes, its type library
// and the shell add-in key by which MarloxLbl finds the plug-in.
#include "platform/com/com.h"

namespace tape {
// HKLM SOFTWARE\Marlox\Nivaro\Shell Add-Ins and the plug-in's sub-key below it.
inline const QString kShellAddInsKey = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Shell Add-Ins");
inline const QString kTapeShellAddInKey = kShellAddInsKey + QStringLiteral("\\ParioKoviObj");
}  // namespace tape

extern "C" {
platform::com::HRESULT DllCanUnloadNow();
platform::com::HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out);
platform::com::HRESULT DllRegisterServer();
platform::com::HRESULT DllUnregisterServer();
}
