/*
 * Connects numbered event connections to host sources and passes what arrives to onEvent of the
 * derived sink. Each connection has an Entry, the object the source calls, which adds the
 * connection number. A nonzero cookie marks an entry as connected, and disconnecting or destroying
 * the sink gives that cookie back.
 */
#include "officeaddin/base/eventsink.h"

namespace officeaddin {

using namespace platform::com;

class DispEventSink::Entry : public EventSink {
public:
    Entry(DispEventSink& owner, int connection) : owner_(owner), connection_(connection) {}

    HRESULT Invoke(DISPID id, std::vector<EventArgument>& args) override {
        if (args.size() > kMaxEventArguments) return E_FAIL;
        try {
            owner_.onEvent(connection_, id, args);
        } catch (const ComError&) {
            // the handler ended at the failing call
        }
        return S_OK;
    }

    ConnectionPoint* point = nullptr;
    std::uint32_t cookie = 0;

private:
    DispEventSink& owner_;
    int connection_;
};

DispEventSink::DispEventSink() = default;

DispEventSink::~DispEventSink() {
    // The sources were handed raw Entry pointers, so they are told to let go before the map
    // deletes the entries. The connection points must still exist here.
    for (auto& [connection, entry] : entries_)
        if (entry->cookie) entry->point->Unadvise(entry->cookie);
}

HRESULT DispEventSink::connect(int connection, EventSource* source, const QUuid& iid) {
    auto& entry = entries_[connection];
    if (!entry) entry = std::make_unique<Entry>(*this, connection);
    if (entry->cookie) return E_FAIL;
    ConnectionPoint* point = source ? source->FindConnectionPoint(iid) : nullptr;
    if (!point) return E_FAIL;
    std::uint32_t cookie = 0;
    // Point and cookie are stored only after Advise succeeded; after a failure the entry stays
    // with cookie 0 and connect can be tried again.
    if (const HRESULT h = point->Advise(entry.get(), &cookie); failed(h)) return h;
    entry->point = point;
    entry->cookie = cookie;
    return S_OK;
}

void DispEventSink::disconnect(int connection) {
    auto it = entries_.find(connection);
    if (it == entries_.end() || !it->second->cookie) return;
    it->second->point->Unadvise(it->second->cookie);
    it->second->cookie = 0;
    it->second->point = nullptr;
}

bool DispEventSink::connected(int connection) const {
    auto it = entries_.find(connection);
    return it != entries_.end() && it->second->cookie != 0;
}

}  // namespace officeaddin
