#pragma once
// Creating objects by ProgID or class id. In-process servers are shared libraries loaded through
// their registered InprocServer32 path; their exported entry points are those of COM:
//
//   extern "C" HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out);
//   extern "C" HRESULT DllCanUnloadNow();
//   extern "C" HRESULT DllRegisterServer();
//   extern "C" HRESULT DllUnregisterServer();
//
// A loaded module stays loaded until freeUnusedLibraries() finds DllCanUnloadNow answering S_OK.
#include "platform/com/com.h"

namespace platform::com {

// Results: REGDB_E_CLASSNOTREG for a class without a server key, CO_E_CLASSSTRING for an unknown
// ProgID, CO_E_DLLNOTFOUND when the module cannot be loaded, CO_E_ERRORINDLL when it lacks
// DllGetClassObject, else what the server's factory answers (CLASS_E_CLASSNOTAVAILABLE,
// E_NOINTERFACE, ...).
// A class registered only with LocalServer32 is created in its server's process
// (`createLocalInstance`, localserver.h).
HRESULT createInstance(const QString& progIdOrClsid, const QUuid& iid, void** out);
HRESULT createInstance(const QUuid& clsid, const QUuid& iid, void** out);
HRESULT getClassObject(const QUuid& clsid, const QUuid& iid, void** out);

// Calls DllRegisterServer or DllUnregisterServer of a module file (what regsvr32 does).
HRESULT registerServerModule(const QString& path);
HRESULT unregisterServerModule(const QString& path);

// Unloads every loaded module whose DllCanUnloadNow answers S_OK; returns how many.
int freeUnusedLibraries();

}  // namespace platform::com
