#pragma once
// The module of MarloxOfficeAddIn: its exported COM entry points and the registration that makes
// Word, Outlook and Excel load the add-in at start.
#include "platform/com/com.h"

namespace officeaddin {
// The Office applications whose add-in keys the module writes, in this order.
inline constexpr const char* kOfficeApplications[] = {"Excel", "Word", "Outlook"};
// Software\Microsoft\Office\<application>\Addins\MarloxOfficeAddIn.NivaroAddIn
QString officeAddinKey(const QString& application);
}  // namespace officeaddin

extern "C" {
platform::com::HRESULT DllCanUnloadNow();
platform::com::HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out);
platform::com::HRESULT DllRegisterServer();
platform::com::HRESULT DllUnregisterServer();
}
