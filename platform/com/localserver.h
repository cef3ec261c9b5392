#pragma once
// Out-of-process servers: class objects served over a local socket, and the proxies a client
// holds for objects living in the server's process.
//
// A server program registers its class objects (`LocalClassServer::registerClassObject`, as
// CoRegisterClassObject does); each listens on an owner-only socket (mode 0600) in the user's
// runtime folder, one folder a station home, `classSocketPath(clsid)`. A client (`createInstance` for a class registered
// with LocalServer32) connects to it; when nothing listens it starts the registered program with
// the one argument "-Embedding" (an argument list, never a shell) and waits a bounded time.
//
// Frames: a 4-byte big-endian length (1 .. kMaxFrame), then a body written with QDataStream:
// kind (quint8), sequence number (quint32) and the kind's fields:
//   Create  clsid, iid                       -> Reply  hr, object id
//   Names   object, name                     -> Reply  hr, dispid
//   Invoke  object, dispid, invoke kind, args -> Reply hr, result, args (written back), error text
//   Advise  object, sink id (0 removes)      -> Reply  hr
//   Release object                              (no reply)
//   Event   sink id, dispid, args               (server to client, no reply)
// Calls are served by the event loop of the thread that owns the server (the GUI thread), so also
// inside a modal dialog's loop. A malformed frame closes its connection, never the server; a
// closed connection releases that client's objects in the reverse order of their creation. A peer
// running as another user is refused.
#include "platform/com/com.h"

#include <functional>
#include <memory>

namespace platform::com {

constexpr int kMaxFrame = 64 * 1024 * 1024;

// The folder of a station home's sockets of one kind in the user's runtime folder
// (".../<kind>/<tag of platform::stationHome()>"), so that the programs of two homes of one user
// never serve each other.
QString homeRuntimeFolder(const QString& kind);
// <runtime folder>/ordalis-com/<home tag>/{CLSID}
QString classSocketPath(const QUuid& clsid);

class LocalClassServer {
public:
    LocalClassServer();
    ~LocalClassServer();  // releases every object still held for a client
    LocalClassServer(const LocalClassServer&) = delete;
    LocalClassServer& operator=(const LocalClassServer&) = delete;

    // Serves a class (takes a reference on the factory). False when another process already
    // serves it or the socket cannot be made.
    bool registerClassObject(const QUuid& clsid, IClassFactory* factory);

    int liveObjects() const;  // objects held for clients
    int clients() const;      // open connections
    // Runs whenever a release or a disconnection leaves no live object and no client connected.
    std::function<void()> onIdle;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// What a client waits: for a started server's socket (on the program's clock), and for the
// answer to one call.
struct LocalServerWaits {
    int startMs = 30000;
    int callMs = 300000;
};
LocalServerWaits& localServerWaits();

// Creates an object of a class served by another process (see above). Results: the server's
// answer, REGDB_E_CLASSNOTREG without LocalServer32, CO_E_SERVER_EXEC_FAILURE when the program
// cannot be started or does not serve the class in time. The proxy answers IDispatch,
// IEventSource and the interface asked for; a failing call leaves the server's error text in
// takeErrorInfo(); RPC_E_DISCONNECTED once the server is gone.
HRESULT createLocalInstance(const QUuid& clsid, const QUuid& iid, void** out);

// The running-object table of this process: live objects entered under their class, weakly (the
// table keeps no reference: an object revokes its entry before it goes). The cookie is never 0.
std::uint32_t registerActiveObject(const QUuid& clsid, IUnknown* object);
void revokeActiveObject(std::uint32_t cookie);
// A live object of the class: this process's own entry, else the one of the program serving the
// class on this station, which is never started for it; MK_E_UNAVAILABLE when there is none.
HRESULT getActiveObject(const QUuid& clsid, const QUuid& iid, void** out);

}  // namespace platform::com
