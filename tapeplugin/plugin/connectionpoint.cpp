/*
 * Keeps the sinks advised to one connection point in a map from cookie to sink. Each entry owns
 * one reference, obtained in Advise and given back by Unadvise or, for sinks still connected, by
 * the destructor.
 */
#include "tapeplugin/plugin/connectionpoint.h"

namespace tape {

using namespace platform::com;

ConnectionPoint::~ConnectionPoint() {
    for (auto& [cookie, sink] : sinks_) sink->Release();
}

HRESULT ConnectionPoint::QueryInterface(const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid != IUnknown::iid && iid != IConnectionPoint::iid) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(QUuid* iid) {
    if (!iid) return E_POINTER;
    *iid = sinkIid_;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return E_POINTER;
    void* answered = nullptr;
    if (failed(sink->QueryInterface(sinkIid_, &answered)) || !answered) return hr(0x80040202);  // CONNECT_E_CANNOTCONNECT
    *cookie = nextCookie_++;
    // No AddRef is needed here, because the successful QueryInterface above already returned a
    // counted pointer; that count is the one released later.
    sinks_[*cookie] = static_cast<IUnknown*>(answered);
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(std::uint32_t cookie) {
    const auto it = sinks_.find(cookie);
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    it->second->Release();
    sinks_.erase(it);
    return S_OK;
}

}  // namespace tape
