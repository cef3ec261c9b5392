/*
 * Turns late-bound calls from other programs into operations of the main window, and events of
 * that window into calls back to those programs. An incoming call is checked against its class's
 * name table, run inside guarded and given its arguments by position. Both calling classes reach
 * the window through automationWindow, which must be set before they can do anything useful.
 * Events take the other way: the window's two hooks lead to a static notify, which walks the list
 * of live event objects and their sinks. The last part writes and removes the registry entries and
 * hands the class factories to the local server, so a class has to appear in both places.
 */
#include "labeldesigner/automation/automationobjects.h"

#include "labeldesigner/automation/automationhelpers.h"
#include "labeldesigner/automation/marloxtape.h"

#include "labeldesigner/common/automationstate.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/apperror.h"
#include "platform/com/localserver.h"
#include "platform/com/registration.h"
#include "platform/labelengine/labelengine.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>

namespace labeldesigner {

using namespace platform::com;
using namespace automation;

// Clients and the registry keys written below depend on these values, so they have to stay as they
// are. They also stand above kClasses, which copies them: objects in one source file are
// initialised in the order of their definition.
const QUuid LIBID_Marlox{"{09DAFAE0-8EB0-11D2-8E5D-00A02415E90F}"};
const QUuid CLSID_MarloxAddIn{"{09DAFAE2-8EB0-11D2-8E5D-00A02415E90F}"};
const QUuid IID_IMarloxAddIn{"{09DAFAE1-8EB0-11D2-8E5D-00A02415E90F}"};
const QUuid IID_IMarloxAddIn2{"{BCABF570-E1B4-4D4A-B8B8-C46E632CF0B3}"};
const QUuid IID_IMarloxAddIn3{"{7E449759-5FB0-4CE6-AD4E-D7CD776A995D}"};
const QUuid IID_IMarloxAddIn4{"{BAEE49F8-741A-4D5F-B807-CD60F938C427}"};
const QUuid IID_IMarloxAddIn5{"{A1CD66DC-6A1F-4FD6-A7EF-57D00E28E00A}"};
const QUuid CLSID_MarloxLabels{"{3AAD7661-8F83-11D2-8E5D-00A02415E90F}"};
const QUuid IID_IMarloxLabels{"{3AAD7660-8F83-11D2-8E5D-00A02415E90F}"};
const QUuid IID_IMarloxLabels2{"{C07C156E-123D-415A-9DB6-20E7827044F5}"};
const QUuid CLSID_PexaEvents{"{C04138F7-30B0-458E-873B-D6AB810A923C}"};
const QUuid IID_IPexaEvents{"{C50B5756-3F85-4F26-A2D6-A7AA14E2A553}"};
const QUuid DIID_IPexaEventsEvents{"{35114CAA-117E-479D-9487-FB5E78AD527D}"};

// Returns a reference to the pointer, so the same function serves for reading and for setting the
// window. It is null until someone assigns it.
TMainFrm*& automationWindow() {
    static TMainFrm* w = nullptr;
    return w;
}

namespace {

// Invoke checks ids against this same table, so an id that call handles but that has no entry here
// is refused before call is reached.
const DispatchName kAddInNames[] = {
    {"Open", 1}, {"Save", 2}, {"SaveAs", 3}, {"Print", 4}, {"Hide", 5}, {"Show", 6}, {"SysTray", 7}, {"Quit", 8},
    {"FileName", 9}, {"SelectPrinter", 10}, {"GetMarloxPrinters", 11}, {"GetMRULabelFiles", 301}, {"Open2", 302},
    {"GetMRULabelFileCount", 303}, {"GetMRULabelFileName", 304}, {"OpenMRULabelFile", 305},
    {"OpenMRULabelFileByName", 306}, {"Print2", 401}, {"GetCurrentPaperTray", 402}, {"StartPrintJob", 201},
    {"EndPrintJob", 202}, {"IsHalvexPrinter", 203}, {"GetCurrentPrinterName", 206}, {"TessaroFromClipboard", 601},
    {"TessaroFromFile", 602}, {"TessaroFromString", 603}, {"OpenURL", 604}, {"OpenStream", 605}, {"SaveStream", 606},
};

// Ids count only within their own class: 201 is PasteFromClipboard here and StartPrintJob in the
// table above.
const DispatchName kLabelsNames[] = {
    {"SetAddress", 1}, {"SetField", 2}, {"PostNet", 3}, {"GetText", 4}, {"GetObjectNames", 5},
    {"AddressFieldCount", 6}, {"PasteFromClipboard", 201}, {"SetImageFile", 202}, {"PasteImageFromClipboard", 301},
};


// A missing window and a refused switch both come out as false, so a true result also proves that
// the window exists.
bool switched() { return automationWindow() && automationWindow()->SwitchToLabelEditor(); }

}  // namespace

// ---- MarloxAddIn

TMarloxAddIn::TMarloxAddIn() { enterAutomationObject(); }

TMarloxAddIn::~TMarloxAddIn() {
    // a print job this object started ends with it
    if (PrintJobStarted) endPrintJob();
    // Pairs with the enter call in the constructor and comes last, after endPrintJob has finished
    // with the window.
    leaveAutomationObject();
}

// Whichever of the five interfaces is asked for, answer hands out the same IDispatch pointer. The
// later interfaces therefore add ids to the table and no virtual methods.
HRESULT TMarloxAddIn::QueryInterface(const QUuid& iid, void** out) {
    return answer(this, iid, {IID_IMarloxAddIn, IID_IMarloxAddIn2, IID_IMarloxAddIn3, IID_IMarloxAddIn4, IID_IMarloxAddIn5}, out);
}

HRESULT TMarloxAddIn::GetIDsOfNames(const QString& name, DISPID* id) {
    return findDispId(kAddInNames, std::size(kAddInNames), name, id);
}

// The invoke kind is ignored: reading FileName as a property and calling it as a method do the
// same.
HRESULT TMarloxAddIn::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant* result) {
    if (!hasMember(kAddInNames, id)) return DISP_E_MEMBERNOTFOUND;
    return guarded(result, [&] { return call(id, args); });
}

// The flags are cleared before the window is touched, so they are down even if the switch fails
// and FinishPrintJob is not called.
void TMarloxAddIn::endPrintJob() {
    PrintJobRequested = PrintJobStarted = false;
    if (switched()) automationWindow()->FinishPrintJob();
}

// Opens a requested job as late as possible. StartPrintJob only sets PrintJobRequested; the first
// print calls BeginPrintJob, and later ones join the running job, so three prints after one start
// give one BeginPrintJob and three PrintCurrentLabel calls. The window is used without a null
// test, so callers must have made the switch first.
bool TMarloxAddIn::print(int copies, bool showDialog) {
    TMainFrm* w = automationWindow();
    if (PrintJobRequested && !PrintJobStarted) {
        w->BeginPrintJob();
        PrintJobStarted = true;
    }
    return w->PrintCurrentLabel(copies, showDialog);
}

// Works in three stages: members that need no view switch, members with their own answer for a
// failed switch, and the rest, which answer false in that case. An id not found in one stage falls
// through to the next, so a new member belongs in the stage that matches its failure answer.
Variant TMarloxAddIn::call(DISPID id, const std::vector<Variant>& a) {
    TMainFrm* w = automationWindow();
    // methods that need no view switch
    switch (id) {
    case 5: if (w) w->HideForAutomation(); return {};
    case 6: if (w) w->ShowLabelEditor(); return {};
    case 7: if (w) w->SetSysTrayState(arg(a, 0).toBool()); return {};
    case 8: if (w) w->QuitProgram(); return {};
    case 201:
        // A second start closes the job only if something was printed in it; otherwise the request
        // simply stands.
        if (PrintJobStarted) endPrintJob();
        PrintJobRequested = true;
        return {};
    case 202:
        if (PrintJobStarted) endPrintJob();
        return {};
    case 203: return Variant(w && w->PrinterIsHalvex(arg(a, 0).toString()));
    case 206: return Variant(w ? w->currentPrinter() : QString());
    default: break;
    }
    // When this is true w is not null, because switched tests the window first. The stages below
    // rely on that.
    const bool on = switched();
    switch (id) {
    case 9: return Variant(on ? w->CurrentFile : QString());
    // The client gets one text and has to split it at the bars. An empty text can mean a failed
    // switch as well as no printers.
    case 11: return Variant(on ? w->LabelPrinters.join(u'|') : QString());
    case 301: return Variant(on ? w->GetMRULabelFilesText() : QString());
    case 303: return Variant(std::int32_t(on ? w->GetMRUCount() : 0));
    case 304: return Variant(on ? w->GetMRULabelFileNameAt(arg(a, 0).toInt()) : QString());
    case 402: {
        if (!on) return Variant(std::int32_t(-1));
        const int roll = w->GetRollForLabel();
        // Roll 1 comes back as 1, while roll 3 gives -1, the same answer as a failed switch.
        return Variant(std::int32_t(roll <= 2 ? roll : -1));
    }
    case 606: {
        if (!on) return Variant::null();
        // Engine failures are caught here and not left to guarded, so the client sees a null value
        // and not DISP_E_EXCEPTION.
        try {
            QByteArray bytes = labelengine::engine().WriteStreamLabelFile();
            bytes.append('\0');  // bounds 0..n: n + 1 elements, the last one 0
            return Variant(bytes);
        } catch (...) {
            return Variant::null();
        }
    }
    default: break;
    }
    if (!on) return Variant(false);
    switch (id) {
    case 1: return Variant(w->OpenLabelFile(arg(a, 0).toString()));
    case 2: return Variant(w->SaveCurrentLabel());
    case 3: return Variant(w->SaveCurrentLabelAs(arg(a, 0).toString()));
    case 4: {
        const int copies = arg(a, 0).toInt();
        // Zero copies is answered before print is entered, so it does not open a requested job.
        return Variant(copies != 0 && print(copies, arg(a, 1).toBool()));
    }
    case 10: return Variant(w->SelectLabelPrinter(arg(a, 0).toString()));
    case 302: return Variant(w->OpenLabelOrAsk(arg(a, 0).toString()));
    case 305: return Variant(w->OpenRecentLabel(arg(a, 0).toInt()));
    case 306: return Variant(w->OpenRecentLabelByName(arg(a, 0).toString()));
    case 401: {
        const int copies = arg(a, 0).toInt();
        if (copies == 0) return Variant(false);
        const int tray = arg(a, 2).toInt();
        // Tray 0 selects 0, tray 1 selects 1 and every other number, such as 7 or -1, selects 2.
        // The selection has to be made before the label is printed.
        w->SetRollSelection(tray == 0 ? 0 : tray == 1 ? 1 : 2);
        return Variant(print(copies, arg(a, 1).toBool()));
    }
    case 601:
    case 602:
    // Three members share one operation and differ in the first argument: 601 passes 1, 602 passes
    // 0 and 603 passes 2, so ids and codes do not run in the same order.
    case 603: return Variant(w->PasteAndPrint(id == 601 ? 1 : id == 602 ? 0 : 2, arg(a, 0).toString()));
    case 604: return Variant(w->OpenLabelURL(arg(a, 0).toString()));
    case 605: {
        const Variant buffer = arg(a, 0);
        // Only a byte buffer is accepted. Refusing an empty one keeps the size - 1 below from
        // going negative.
        if (buffer.isNull() || buffer.type() != Variant::Type::Bytes || buffer.toBytes().isEmpty()) return Variant(false);
        try {
            const QByteArray bytes = buffer.toBytes();
            // Drops the last byte, the counterpart of the 0 that SaveStream appends: a buffer of
            // 101 bytes passes 100 to the engine. The byte goes whatever its value, so a client
            // must send one more than the label data has.
            return Variant(labelengine::engine().ReadStreamLabelFile(bytes.left(bytes.size() - 1)) != 0);
        } catch (...) {
            return Variant(false);
        }
    }
    default: return {};
    }
}

// ---- MarloxLabels

TMarloxLabels::TMarloxLabels() {
    enterAutomationObject();
    // Creating the object blocks until start-up is done or the wait runs out. A timeout is no
    // error: the object is still made, and Invoke switches again at each call.
    if (ReadyEvent().wait(kReadyWaitMs) && automationWindow()) automationWindow()->SwitchToLabelEditor();
}

TMarloxLabels::~TMarloxLabels() { leaveAutomationObject(); }

HRESULT TMarloxLabels::QueryInterface(const QUuid& iid, void** out) {
    return answer(this, iid, {IID_IMarloxLabels, IID_IMarloxLabels2}, out);
}

HRESULT TMarloxLabels::GetIDsOfNames(const QString& name, DISPID* id) {
    return findDispId(kLabelsNames, std::size(kLabelsNames), name, id);
}

HRESULT TMarloxLabels::Invoke(DISPID id, InvokeKind, std::vector<Variant>& a, Variant* result) {
    if (!hasMember(kLabelsNames, id)) return DISP_E_MEMBERNOTFOUND;
    // The return type has to be written out, since a lambda cannot deduce one from a return of
    // empty braces.
    return guarded(result, [&]() -> Variant {
        TMainFrm* w = automationWindow();
        // Without a window the answer keeps the type the client expects: an empty text for 4 and
        // 5, the number 0 for 6 and false for the others.
        if (!w) return id == 4 || id == 5 ? Variant(QString()) : id == 6 ? Variant(std::int32_t(0)) : Variant(false);
        w->SwitchToLabelEditor();
        switch (id) {
        case 1: return Variant(w->SetAddressText(arg(a, 0).toInt(), arg(a, 1).toString()));
        case 2: return Variant(w->SetObjectField(arg(a, 0).toString(), arg(a, 1).toString()));
        case 3: w->SetPostNetPosition(arg(a, 0).toInt(), arg(a, 1).toString()); return {};
        case 4: return Variant(w->GetObjectText(arg(a, 0).toString()));
        case 5: return Variant(w->GetObjectNames(arg(a, 0).toBool()));
        case 6: return Variant(std::int32_t(w->CountAddressObjects()));
        case 201: return Variant(w->SetObjectField(arg(a, 0).toString(), QApplication::clipboard()->text()));
        case 202: return Variant(w->SetImageFile(arg(a, 0).toString(), arg(a, 1).toString()));
        case 301: return Variant(w->SetImageFile(arg(a, 0).toString(), QString()));
        default: return {};
        }
    });
}

// ---- PexaEvents

namespace {
// Holds plain pointers without a reference. A counted reference here would keep every object alive
// for good, as the entry is removed only by the destructor.
std::vector<TPexaEvents*>& liveEvents() {
    static std::vector<TPexaEvents*> v;
    return v;
}
}  // namespace

TPexaEvents::TPexaEvents() {
    activeCookie_ = registerActiveObject(CLSID_PexaEvents, static_cast<IDispatch*>(this));
    // Only the object that finds the list empty sets the hooks, so the window has to be in place
    // by then. The object adds itself after this test, which otherwise would never succeed.
    if (liveEvents().empty() && automationWindow()) {
        automationWindow()->OnLabelFileSaved = &TPexaEvents::notifySaved;
        automationWindow()->OnLabelFileOpened = &TPexaEvents::notifyOpened;
    }
    liveEvents().push_back(this);
}

TPexaEvents::~TPexaEvents() {
    revokeActiveObject(activeCookie_);
    // The object leaves the list before the test below, so the last one to go finds it empty and
    // takes the hooks down.
    std::erase(liveEvents(), this);
    if (liveEvents().empty() && automationWindow()) {
        automationWindow()->OnLabelFileSaved = nullptr;
        automationWindow()->OnLabelFileOpened = nullptr;
    }
}

const std::vector<TPexaEvents*>& TPexaEvents::LiveEventObjects() { return liveEvents(); }

HRESULT TPexaEvents::QueryInterface(const QUuid& iid, void** out) {
    // This interface needs its own branch because answer hands out the IDispatch base. The event
    // source is a second base with its own address, and a caller using the wrong pointer would
    // call through the wrong method table.
    if (out && iid == IEventSource::iid) {
        *out = static_cast<IEventSource*>(this);
        AddRef();
        return S_OK;
    }
    return answer(this, iid, {IID_IPexaEvents}, out);
}

HRESULT TPexaEvents::GetIDsOfNames(const QString&, DISPID*) { return DISP_E_UNKNOWNNAME; }
HRESULT TPexaEvents::Invoke(DISPID, InvokeKind, std::vector<Variant>&, Variant*) { return DISP_E_MEMBERNOTFOUND; }

// Sinks are compared by pointer, so advising the same pointer twice still gives one call per
// event.
HRESULT TPexaEvents::Advise(IDispatch* sink) {
    if (!sink) {
        sinks_.clear();
        return S_OK;
    }
    for (const ComPtr<IDispatch>& s : sinks_)
        if (s.get() == sink) return S_OK;
    // The smart pointer adopts the reference taken here, so the list owns one reference per sink
    // and gives it back when cleared or destroyed.
    sink->AddRef();
    sinks_.push_back(ComPtr<IDispatch>::adopt(sink));
    return S_OK;
}

void TPexaEvents::notify(DISPID id) {
    // Read once before any sink runs, so all are told the same file even if one of them opens
    // another label.
    const QString file = automationWindow() ? automationWindow()->CurrentFile : QString();
    const std::vector<TPexaEvents*> objects = liveEvents();  // a sink may release one
    for (TPexaEvents* o : objects) {
        if (std::find(liveEvents().begin(), liveEvents().end(), o) == liveEvents().end()) continue;  // released meanwhile
        // The copy holds its own references and the object is not touched again in this round, so
        // a sink may release the object while the loop goes on.
        const std::vector<ComPtr<IDispatch>> sinks = o->sinks_;  // a sink may unadvise
        for (const ComPtr<IDispatch>& sink : sinks) {
            // Built anew for each sink, because Invoke takes the arguments by non-const reference
            // and could change them for the next one. The result of the call is dropped, so a sink
            // that returns an error does not keep the others from being told.
            std::vector<Variant> args{Variant(file)};
            sink->Invoke(id, InvokeKind::Method, args, nullptr);
        }
    }
}

void TPexaEvents::notifySaved() { notify(201); }
void TPexaEvents::notifyOpened() { notify(202); }

// ---- class objects and registration

namespace {

template <class T>
using Factory = PlainClassFactory<T>;

struct ClassEntry {
    QUuid clsid;
    const char* progId;
    const char* description;
    bool safe;  // component categories: safe for scripting and for initialising
};
// Drives both registration and removal. A class added here also needs its factory in
// serveAutomationClasses, or clients would find it registered but not served.
const ClassEntry kClasses[] = {
    {CLSID_MarloxAddIn, "Marlox.MarloxAddIn", "MarloxAddIn Object", true},
    {CLSID_MarloxLabels, "Marlox.MarloxLabels", "MarloxLabels Object", true},
    {CLSID_PexaEvents, "Marlox.PexaEvents", "PexaEvents Object", false},
    {CLSID_MarloxTape, "Marlox.MarloxTape", "MarloxTape Object", true},
};
const QString kSafeForScripting = QStringLiteral("{7DD95801-9882-11CF-9FA9-00AA006C42C4}");
const QString kSafeForInitialising = QStringLiteral("{7DD95802-9882-11CF-9FA9-00AA006C42C4}");

}  // namespace

// Stops at the first failure and returns its code; classes written before that stay registered.
// The type library comes last, once all classes are in.
HRESULT registerAutomationClasses(const QString& programPath) {
    for (const ClassEntry& c : kClasses) {
        ClassRegistration r;
        r.clsid = c.clsid;
        r.progId = QString::fromLatin1(c.progId);
        r.description = QString::fromLatin1(c.description);
        r.localServer = programPath;
        if (const HRESULT h = registerClass(r); failed(h)) return h;
        try {
            platform::RegistryStore store = classRegistry();
            const QString key = "CLSID\\" + guidText(c.clsid);
            store.createKey(platform::RegistryRoot::ClassesRoot, key + "\\TypeLib");
            store.setValue(platform::RegistryRoot::ClassesRoot, key + "\\TypeLib", {},
                           platform::RegistryValue::text(guidText(LIBID_Marlox)));
            // the ProgIDs carry no version: the version-independent one is the same name
            store.createKey(platform::RegistryRoot::ClassesRoot, key + "\\VersionIndependentProgID");
            store.setValue(platform::RegistryRoot::ClassesRoot, key + "\\VersionIndependentProgID", {},
                           platform::RegistryValue::text(r.progId));
            if (c.safe) {
                store.createKey(platform::RegistryRoot::ClassesRoot, key + "\\Implemented Categories\\" + kSafeForScripting);
                store.createKey(platform::RegistryRoot::ClassesRoot, key + "\\Implemented Categories\\" + kSafeForInitialising);
            }
        } catch (const AppError&) {
            // A registry exception must not leave this function, whose callers expect an HRESULT.
            return SELFREG_E_CLASS;
        }
    }
    return registerTypeLib(LIBID_Marlox, QStringLiteral("2.0"), QStringLiteral("Marlox"), {});
}

HRESULT unregisterAutomationClasses() {
    for (const ClassEntry& c : kClasses) {
        try {
            platform::RegistryStore store = classRegistry();
            const QString cats = "CLSID\\" + guidText(c.clsid) + "\\Implemented Categories";
            // Absent categories are passed over, so removing a class that has none left does not
            // fail here.
            if (c.safe && store.keyExists(platform::RegistryRoot::ClassesRoot, cats)) {
                // The keys go from the deepest upwards, and all of them before unregisterClass
                // deals with the class key they lie under.
                store.deleteKey(platform::RegistryRoot::ClassesRoot, cats + "\\" + kSafeForInitialising);
                store.deleteKey(platform::RegistryRoot::ClassesRoot, cats + "\\" + kSafeForScripting);
                store.deleteKey(platform::RegistryRoot::ClassesRoot, cats);
            }
        } catch (const AppError&) {
            return SELFREG_E_CLASS;
        }
        if (const HRESULT h = unregisterClass(c.clsid, QString::fromLatin1(c.progId)); failed(h)) return h;
    }
    return unregisterTypeLib(LIBID_Marlox, QStringLiteral("2.0"));
}

bool serveAutomationClasses(LocalClassServer& server) {
    auto addIn = ComPtr<IClassFactory>::adopt(new Factory<TMarloxAddIn>);
    auto labels = ComPtr<IClassFactory>::adopt(new Factory<TMarloxLabels>);
    auto events = ComPtr<IClassFactory>::adopt(new Factory<TPexaEvents>);
    auto tape = ComPtr<IClassFactory>::adopt(new Factory<TMarloxTape>);
    // The chain stops at the first class the server refuses: if the labels class fails, events and
    // tape are not tried, and the result is false.
    return server.registerClassObject(CLSID_MarloxAddIn, addIn.get()) &&
           server.registerClassObject(CLSID_MarloxLabels, labels.get()) &&
           server.registerClassObject(CLSID_PexaEvents, events.get()) &&
           server.registerClassObject(CLSID_MarloxTape, tape.get());
}

}  // namespace labeldesigner
