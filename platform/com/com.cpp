/*
 * Defines the ids that QueryInterface compares, a per-thread error text and the late-binding
 * helpers: findDispId turns a member name into an id from a table, and invokeByName asks the
 * object for that id before invoking it.
 */
#include "platform/com/com.h"

namespace platform::com {

const QUuid IUnknown::iid{"{00000000-0000-0000-C000-000000000046}"};
const QUuid IDispatch::iid{"{00020400-0000-0000-C000-000000000046}"};
const QUuid IClassFactory::iid{"{00000001-0000-0000-C000-000000000046}"};
const QUuid IEventSource::iid{"{6C1F3E52-0B1A-4F3D-9E57-2D4A8B90C611}"};

namespace {
thread_local QString errorInfo;
}

void setErrorInfo(const QString& description) { errorInfo = description; }
QString takeErrorInfo() { return std::exchange(errorInfo, QString()); }

QString guidText(const QUuid& id) { return id.toString(QUuid::WithBraces).toUpper(); }

// The first match wins; with no match *id is left untouched.
HRESULT findDispId(const DispatchName* table, std::size_t count, const QString& name, DISPID* id) {
    if (!id) return E_POINTER;
    for (std::size_t i = 0; i < count; ++i)
        if (name.compare(QLatin1String(table[i].name), Qt::CaseInsensitive) == 0) {
            *id = table[i].id;
            return S_OK;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT invokeByName(IDispatch* object, const QString& name, InvokeKind kind, std::vector<Variant>& args,
                     Variant* result) {
    if (!object) return E_POINTER;
    DISPID id = 0;
    // A failed lookup ends the call here, so args and *result stay as they were.
    if (const HRESULT h = object->GetIDsOfNames(name, &id); failed(h)) return h;
    return object->Invoke(id, kind, args, result);
}

}  // namespace platform::com
