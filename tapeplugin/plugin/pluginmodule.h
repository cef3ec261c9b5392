#pragma once
// What the plug-in's objects share with its module: the module's lock count (a live object or a
// locked class factory keeps the library loaded), the identities of its classes and type library,
// and the language library KoviLANG, which supplies the plug-in's texts while it is loaded.
#include "platform/com/com.h"

class QWidget;

namespace tape {

inline const QUuid CLSID_ParioKoviObj{"{B2113B6F-760D-49CF-A3DC-F75B108CCA34}"};
inline const QUuid CLSID_ParioKoviEventHandler{"{34E840EA-3B3C-4660-B632-4095BC0354DE}"};
inline const QUuid LIBID_MarloxParioKoviLib{"{F9D023C3-1EDC-4C54-B141-D0EF594CFD88}"};
inline const QUuid APPID_MarloxParioKovi{"{49CB58C9-515D-457A-894F-B7D2FE26E2FA}"};
inline const QUuid IID_IParioKoviObj{"{21A6E6FA-1AB6-4BFC-8CF1-1FD3D256CFB8}"};
inline const QUuid IID_IParioKoviEventHandler{"{421A2718-BC65-4903-9B2A-6CAB5A49E694}"};
inline const QUuid DIID__IParioKoviObjEvents{"{50BD8AEC-3D44-4880-B2CF-137EC8C4BC61}"};
inline constexpr const char* kParioKoviObjProgId = "MarloxParioKovi.ParioKoviObj";
inline constexpr const char* kParioKoviEventHandlerProgId = "MarloxParioKovi.ParioKoviEventHandler";

platform::com::ModuleCount& moduleLocks();

// The language library's file name (tests name a missing one); looked for beside the plug-in,
// then beside the host program, then on the library path.
QString& languageLibraryName();
// Loads the language library and makes it the current resource module. Missing: the error box
// "Kovi Plug-in Error: Could not load "<name>"" and E_FAIL. Each successful load is paired with
// one FreeLanguageDll; the library goes when the last one is freed.
platform::com::HRESULT LoadLanguageDll(QWidget* owner = nullptr);
void FreeLanguageDll();
bool languageLibraryLoaded();
// The loaded language library's module handle (its bitmaps are asked for by it); 0 when none.
std::int32_t languageModuleHandle();

}  // namespace tape
