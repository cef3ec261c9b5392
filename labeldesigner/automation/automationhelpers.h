#pragma once
// What every automation object of MarloxLbl shares at its interface boundary: QueryInterface over
// IUnknown, IDispatch and its own interfaces, the arguments by position, exceptions turned into
// DISP_E_EXCEPTION with their text, and the member check by dispatch id.
#include "platform/apperror.h"
#include "platform/com/com.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace labeldesigner::automation {

using namespace platform::com;

// Answers IUnknown, IDispatch and the object's own interfaces.
template <class Self>
HRESULT answer(Self* self, const QUuid& iid, std::initializer_list<QUuid> own, void** out) {
    if (!out) return E_POINTER;
    bool ok = iid == IUnknown::iid || iid == IDispatch::iid;
    for (const QUuid& i : own) ok |= iid == i;
    if (!ok) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IDispatch*>(self);
    self->AddRef();
    return S_OK;
}

inline Variant arg(const std::vector<Variant>& a, std::size_t i) { return i < a.size() ? a[i] : Variant(); }

// The interface boundary: an exception becomes a failing HRESULT with its text.
template <class F>
HRESULT guarded(Variant* result, F&& body) {
    try {
        Variant v = body();
        if (result) *result = std::move(v);
        return S_OK;
    } catch (const AppError& e) {
        setErrorInfo(e.description);
    } catch (const std::exception& e) {
        setErrorInfo(QString::fromLocal8Bit(e.what()));
    }
    return DISP_E_EXCEPTION;
}

template <std::size_t N>
bool hasMember(const DispatchName (&table)[N], DISPID id) {
    return std::any_of(std::begin(table), std::end(table), [id](const DispatchName& n) { return n.id == id; });
}

}  // namespace labeldesigner::automation
