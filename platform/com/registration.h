#pragma once
// Class registration in the registry store, as DllRegisterServer and DllUnregisterServer write it:
//
//   HKCR\CLSID\{clsid}                  (default) description
//   HKCR\CLSID\{clsid}\InprocServer32    (default) module path, ThreadingModel
//   HKCR\CLSID\{clsid}\LocalServer32     (default) program path (out-of-process servers)
//   HKCR\CLSID\{clsid}\ProgID            (default) ProgID
//   HKCR\<ProgID>                        (default) description
//   HKCR\<ProgID>\CLSID                  (default) {clsid}
//   HKCR\TypeLib\{libid}\<version>       (default) library name
//
// Controls add Control, MiscStatus, ToolboxBitmap32 and TypeLib below their class key.
#include "platform/com/com.h"
#include "platform/registrystore.h"

#include <optional>

namespace platform::com {

// The store that registration and creation use: the station's.
RegistryStore classRegistry();

struct ClassRegistration {
    QUuid clsid;
    QString progId;           // may be empty
    QString description;
    QString inprocServer;     // module path (in-process server) ...
    QString localServer;      // ... or program path (out-of-process server)
    QString threadingModel = QStringLiteral("Apartment");
    bool control = false;     // an ActiveX control: Control key, misc status, toolbox bitmap, type library
    quint32 miscStatus = 0;
    QString toolboxBitmap;
    QUuid typeLib;
    QString typeLibVersion;
};

// Writes the keys of one class. Returns SELFREG_E_CLASS when the store cannot be written.
HRESULT registerClass(const ClassRegistration& reg);
// Removes the class key and its ProgID key (only when that ProgID names this class).
HRESULT unregisterClass(const QUuid& clsid, const QString& progId);

HRESULT registerTypeLib(const QUuid& libid, const QString& version, const QString& name, const QString& helpDir);
HRESULT unregisterTypeLib(const QUuid& libid, const QString& version);

// "{...}" is read as a class id, anything else as a ProgID looked up under HKCR\<ProgID>\CLSID.
// CO_E_CLASSSTRING for a malformed class id or an unknown ProgID.
HRESULT classIdFrom(const QString& progIdOrClsid, QUuid* clsid);

// The registered module of an in-process server (HKCR\CLSID\{clsid}\InprocServer32), if any.
std::optional<QString> inprocServerPath(const QUuid& clsid);
// The registered program of an out-of-process server (HKCR\CLSID\{clsid}\LocalServer32), if any.
std::optional<QString> localServerPath(const QUuid& clsid);

// The full path of the module (shared library or program) holding the given address.
QString modulePathOf(const void* address);

}  // namespace platform::com
