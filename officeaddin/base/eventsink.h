#pragma once
// A sink of host events with numbered connections, each attached to one source's connection point
// for one outgoing interface. An event arrives as (connection, dispatch id) and goes to onEvent,
// which routes it by the sink's event map; pairs outside the map are answered with S_OK. A
// connection not connected holds the empty cookie 0.
#include "officeaddin/hosts/commandbars.h"

#include <map>
#include <memory>

namespace officeaddin {

class DispEventSink {
public:
    static constexpr std::size_t kMaxEventArguments = 8;

    DispEventSink();
    DispEventSink(const DispEventSink&) = delete;
    DispEventSink& operator=(const DispEventSink&) = delete;
    virtual ~DispEventSink();  // disconnects what is still connected

    // E_FAIL when the connection is already connected or the source has no connection point for
    // `iid`; the connection then stays as it was.
    HRESULT connect(int connection, EventSource* source, const QUuid& iid);
    void disconnect(int connection);
    bool connected(int connection) const;

protected:
    // A failing host call inside a handler ends that handler (ComError is caught by the caller).
    virtual void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) = 0;

private:
    class Entry;
    std::map<int, std::unique_ptr<Entry>> entries_;
};

// A sink whose handlers are members of the host object that owns it.
template <class Owner>
class OwnedEventSink : public DispEventSink {
public:
    explicit OwnedEventSink(Owner& owner) : owner_(owner) {}

protected:
    Owner& owner_;
};

// The object an event argument holds, or null.
template <class T>
T* eventObject(const std::vector<EventArgument>& args, std::size_t index) {
    if (index >= args.size()) return nullptr;
    if (auto* p = std::get_if<T*>(&args[index])) return *p;
    return nullptr;
}

}  // namespace officeaddin
