/*
 * Implements the COM add-in object that connects an Office host to the Excel, Word or Outlook part
 * of the add-in. The host calls the connection methods directly or by dispatch id through Invoke,
 * which checks the arguments and forwards to the same methods. OnConnection only stores the
 * application; OnStartupComplete finds out which host it is and builds the matching object, so it
 * does nothing unless a connection came first. OnDisconnection later disconnects that object. The
 * host objects are built on the shared servers_, and a module-wide count follows the live
 * instances.
 */
#include "officeaddin/addin/nivaroaddin.h"

#include <QStringList>
#include <iterator>



namespace officeaddin {

using namespace platform::com;

const QUuid _IDTExtensibility2::iid{"{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}"};
const QUuid INivaroAddIn::iid{"{3830E328-35F3-4D5A-8D8A-DE6628661A07}"};
const QUuid ISupportErrorInfo::iid{"{DF0B3D60-548F-101B-8E65-08002B2BD119}"};

// The function-local static is created on first use, so the count is ready however early an
// instance is constructed.
ModuleCount& moduleCount() {
    static ModuleCount count;
    return count;
}

// The first non-empty piece decides, read up to its first non-digit. "16.0" gives 1, then 1 * 10 +
// 6 = 16; ".15.2" skips the empty piece and gives 15; "x.9" gives 0, as does an empty string.
int majorVersionOf(const QString& version) {
    for (const QString& piece : version.split(QLatin1Char('.'))) {
        if (piece.isEmpty()) continue;
        int n = 0;
        for (QChar c : piece) {
            if (!c.isDigit()) break;
            n = n * 10 + c.digitValue();
        }
        return n;
    }
    return 0;
}

CNivaroAddIn::CNivaroAddIn(IUnknown* outer) : AggregatableObject(outer) { moduleCount().add(); }

// The host objects go first because they were built on servers_ and on the application. The
// instance leaves the module count only after these references have been dropped.
CNivaroAddIn::~CNivaroAddIn() {
    excel_.reset();
    word_.reset();
    outlook_.reset();
    servers_.contact.reset();
    servers_.print.reset();
    application_.reset();
    moduleCount().remove();
}

// Each cast picks the base or member that carries the requested interface, since a void pointer
// can't be adjusted later. A request for IDispatch gets the connection interface, not own_, which
// is why late-bound calls arrive at Invoke below.
void* CNivaroAddIn::findInterface(const QUuid& iid) {
    if (iid == INivaroAddIn::iid) return static_cast<INivaroAddIn*>(&own_);
    if (iid == IDispatch::iid || iid == _IDTExtensibility2::iid) return static_cast<_IDTExtensibility2*>(this);
    if (iid == ISupportErrorInfo::iid) return static_cast<ISupportErrorInfo*>(this);
    return nullptr;
}

namespace {

// The connection methods by the dispatch ids of the Office add-in designer library.
const DispatchName kConnectionNames[] = {
    {"OnConnection", 1}, {"OnDisconnection", 2}, {"OnAddInsUpdate", 3}, {"OnStartupComplete", 4}, {"OnBeginShutdown", 5},
};

}  // namespace

// The ids handed out here must match the case labels in Invoke.
HRESULT CNivaroAddIn::GetIDsOfNames(const QString& name, DISPID* id) {
    return findDispId(kConnectionNames, std::size(kConnectionNames), name, id);
}

// A late-bound host reaches the connection methods here; OnConnection's application and add-in
// instance come as object references.
HRESULT CNivaroAddIn::Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) {
    const auto arity = [&args](std::size_t n) { return args.size() == n; };
    // Empty and Null pass as a missing object, so a host may leave the reference out.
    const auto object = [](const Variant& v) { return v.type() == Variant::Type::Object || v.isEmpty() || v.isNull(); };
    switch (id) {
    case 1:
        if (!arity(4)) return DISP_E_BADPARAMCOUNT;
        if (!object(args[0]) || !object(args[2])) return DISP_E_TYPEMISMATCH;
        {
            // the objects are lent for the call: their automation faces are asked of them
            const auto dispatchOf = [](const Variant& v) {
                // face stays null when there is no object or it has no IDispatch. Otherwise
                // QueryInterface has already added a reference, which adopt takes over without
                // adding another.
                void* face = nullptr;
                if (IUnknown* o = v.toObject()) o->QueryInterface(IDispatch::iid, &face);
                return ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(face));
            };
            const ComPtr<IDispatch> application = dispatchOf(args[0]);
            const ComPtr<IDispatch> instance = dispatchOf(args[2]);
            // Both pointers hold their references until the call returns; OnConnection takes its
            // own for what it keeps.
            return OnConnection(application.get(), args[1].toInt(), instance.get(), args[3]);
        }
    case 2: return arity(2) ? OnDisconnection(args[0].toInt(), args[1]) : DISP_E_BADPARAMCOUNT;
    case 3: return arity(1) ? OnAddInsUpdate(args[0]) : DISP_E_BADPARAMCOUNT;
    case 4: return arity(1) ? OnStartupComplete(args[0]) : DISP_E_BADPARAMCOUNT;
    case 5: return arity(1) ? OnBeginShutdown(args[0]) : DISP_E_BADPARAMCOUNT;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// Only INivaroAddIn is reported as giving rich error information; any other interface gets
// S_FALSE.
HRESULT CNivaroAddIn::InterfaceSupportsErrorInfo(const QUuid& iid) {
    return iid == INivaroAddIn::iid ? S_OK : S_FALSE;
}

HRESULT CNivaroAddIn::OnConnection(IDispatch* application, std::int32_t, IDispatch*, const Variant&) {
    // The pointer is borrowed and adopt adds no reference, so one is added first. Doing so before
    // the assignment also keeps the object alive if the same application connects twice.
    if (application) application->AddRef();
    application_ = ComPtr<IDispatch>::adopt(application);
    return S_OK;
}

HRESULT CNivaroAddIn::OnDisconnection(std::int32_t, const Variant&) {
    // Takes the first host object that exists and still has an application. The casts give the
    // branches of the conditional one common type.
    HostObject* host = excel_ && excel_->application()       ? static_cast<HostObject*>(excel_.get())
                       : word_ && word_->application()       ? static_cast<HostObject*>(word_.get())
                       : outlook_ && outlook_->application() ? static_cast<HostObject*>(outlook_.get())
                                                             : nullptr;
    if (host) {
        // A ComError while disconnecting is swallowed, so the host still gets S_OK.
        try {
            host->disconnect();
        } catch (const ComError&) {
        }
    }
    return S_OK;
}

HRESULT CNivaroAddIn::OnAddInsUpdate(const Variant&) { return S_OK; }
HRESULT CNivaroAddIn::OnBeginShutdown(const Variant&) { return S_OK; }

HRESULT CNivaroAddIn::OnStartupComplete(const Variant&) {
    if (!application_) return S_OK;
    try {
        // The application is asked for each host's interface in turn and the first match wins, so
        // one call sets up at most one host object.
        if (auto excel = application_.as<IExcelApplication>()) {
            // The object is stored before the version is read, so if a later step throws,
            // OnDisconnection can still find it. The major version is set before setUp runs.
            excel_ = std::make_unique<CExcelAddIn>(servers_, excel);
            excel_->setMajorVersion(majorVersionOf(excel->Version()));
            excel_->setUp();
        } else if (auto word = application_.as<IWordApplication>()) {
            word_ = std::make_unique<CWordAddIn>(servers_, word);
            word_->setMajorVersion(majorVersionOf(word->Version()));
            word_->setUp();
        } else if (auto outlook = application_.as<IOutlookApplication>()) {
            outlook_ = std::make_unique<COutlookAddIn>(servers_, outlook);
            outlook_->setMajorVersion(majorVersionOf(outlook->Version()));
            outlook_->setUp();
        }
    } catch (const ComError&) {
        // a failing object-model call ends the set-up where it happened
    }
    // S_OK is returned for an unknown host and after a failed set-up too.
    return S_OK;
}

}  // namespace officeaddin
