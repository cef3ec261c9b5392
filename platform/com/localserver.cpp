/*
 * Lets one process use objects that live in another, over one local socket per class id. On the
 * serving side a factory is registered, its socket listens, and the frames of each client become
 * calls on real objects, whose results go back as replies. On the calling side a proxy turns calls
 * into numbered requests and blocks until the reply with that number comes, passing events to
 * sinks meanwhile. Creating an object first tries a running server, then starts the registered
 * program. A table under a mutex lets objects that already exist be found.
 */
#include "platform/com/localserver.h"

#include "platform/clock.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::com {
namespace {

// The number travels as the first byte of a frame body, so both processes have to agree on it; 0
// is no kind.
enum class Frame : quint8 { Create = 1, Names, Invoke, Advise, Release, Event, Reply, Active };
// Checked by the reader before it sizes its list: a count of 256 is taken, 257 makes the frame
// malformed.
constexpr quint32 kMaxArgs = 256;

// ---- frame bodies

QDataStream& stream(QDataStream& s) {
    // Both ends pin the same stream version, because the encoding of Qt types can differ between
    // versions.
    s.setVersion(QDataStream::Qt_6_4);
    return s;
}

// Writes one type byte, then the value; Empty and Null have no value bytes. An Int32 takes 5
// bytes, 1 for the type and 4 for the number.
void putVariant(QDataStream& s, const Variant& v) {
    // an object lives in its own process: it goes as nothing
    s << quint8(v.type() == Variant::Type::Object ? Variant::Type::Empty : v.type());
    switch (v.type()) {
    case Variant::Type::Object:
    case Variant::Type::Empty:
    case Variant::Type::Null: break;
    case Variant::Type::Bool: s << v.toBool(); break;
    case Variant::Type::Int32: s << qint32(v.toInt()); break;
    case Variant::Type::Double: s << v.toDouble(); break;
    case Variant::Type::String: s << v.toString(); break;
    case Variant::Type::Bytes: s << v.toBytes(); break;
    case Variant::Type::Strings: s << v.toStrings(); break;
    }
}

// Reads what putVariant writes. Object is not among the cases, as its tag is never sent, so that
// tag and unknown ones return false; a value cut short is caught by the stream status at the end.
bool getVariant(QDataStream& s, Variant& v) {
    quint8 type = 0;
    s >> type;
    switch (static_cast<Variant::Type>(type)) {
    case Variant::Type::Empty: v = Variant(); break;
    case Variant::Type::Null: v = Variant::null(); break;
    case Variant::Type::Bool: { bool b = false; s >> b; v = Variant(b); break; }
    case Variant::Type::Int32: { qint32 n = 0; s >> n; v = Variant(std::int32_t(n)); break; }
    case Variant::Type::Double: { double d = 0; s >> d; v = Variant(d); break; }
    case Variant::Type::String: { QString t; s >> t; v = Variant(t); break; }
    case Variant::Type::Bytes: { QByteArray b; s >> b; v = Variant(b); break; }
    case Variant::Type::Strings: { QStringList t; s >> t; v = Variant(t); break; }
    default: return false;
    }
    return s.status() == QDataStream::Ok;
}

void putArgs(QDataStream& s, const std::vector<Variant>& args) {
    s << quint32(args.size());
    for (const Variant& v : args) putVariant(s, v);
}

bool getArgs(QDataStream& s, std::vector<Variant>& args) {
    quint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok || n > kMaxArgs) return false;
    args.resize(n);
    for (Variant& v : args)
        if (!getVariant(s, v)) return false;
    return true;
}

// Puts the body's length in front as four big-endian bytes that do not count themselves. A Release
// body is 1 + 4 + 4 = 9 bytes, so 13 go out.
QByteArray framed(const QByteArray& body) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    return out + body;
}

// Takes the complete frames off the front of a buffer; false when the next frame's length is
// out of bounds (the connection is then closed).
bool takeFrames(QByteArray& buffer, std::vector<QByteArray>& frames) {
    // With 10 bytes of a 13-byte frame in the buffer, len is 9 and 4 + 9 exceeds 10, so the loop
    // stops and leaves them for the next read. Once all 13 are there, the 9-byte body is cut out
    // and the 13 removed.
    while (buffer.size() >= 4) {
        const quint32 len = qFromBigEndian<quint32>(buffer.constData());
        // Frames taken before a bad length stay in the list, and both callers go through them
        // before closing.
        if (len == 0 || len > quint32(kMaxFrame)) return false;
        if (buffer.size() < qsizetype(4 + len)) break;
        frames.push_back(buffer.mid(4, len));
        buffer.remove(0, 4 + len);
    }
    return true;
}

template <class F>
QByteArray body(Frame kind, quint32 seq, F&& fields) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    stream(s) << quint8(kind) << seq;
    fields(s);
    return b;
}

// Makes a counted reference from a borrowed pointer: adopt takes over a reference without adding
// one, so AddRef has to come first.
template <class T>
ComPtr<T> hold(T* p) {
    if (p) p->AddRef();
    return ComPtr<T>::adopt(p);
}

// Asks the kernel for the user id of the process at the other end and accepts only this process's
// effective user. A failed query counts as a stranger.
bool peerIsOwner(qintptr fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

}  // namespace

// ---- server side (named, as LocalClassServer::Impl holds these)
namespace served {

struct ServerConnection {
    QLocalSocket* socket = nullptr;
    QByteArray buffer;
    std::vector<std::pair<quint32, ComPtr<IDispatch>>> objects;  // creation order
    quint32 nextId = 1;
    // Set at the start of drop. Code still running for this connection checks it before using the
    // socket, which is then due for deletion.
    bool dropped = false;
    IDispatch* find(quint32 id) const {
        for (const auto& [oid, obj] : objects)
            if (oid == id) return obj.get();
        return nullptr;
    }
};

// The client's event sink as the server's objects see it: each event goes out as a frame.
class SinkProxy : public ComObject<IDispatch> {
public:
    // The weak pointer avoids a cycle: the connection holds the object, the object may hold this
    // sink, and a strong pointer back would keep all three alive.
    SinkProxy(std::weak_ptr<ServerConnection> c, quint32 id) : conn_(std::move(c)), id_(id) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return E_NOTIMPL; }
    // One way only: no reply is awaited, so S_OK means the event was written, not that the client
    // handled it. Changes the client's sink makes to args do not come back.
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        auto c = conn_.lock();
        if (!c || c->dropped) return RPC_E_DISCONNECTED;
        c->socket->write(framed(body(Frame::Event, 0, [&](QDataStream& s) {
            s << id_ << qint32(id);
            putArgs(s, args);
        })));
        c->socket->flush();
        return S_OK;
    }

private:
    std::weak_ptr<ServerConnection> conn_;
    quint32 id_;
};

}  // namespace served
using served::ServerConnection;
using served::SinkProxy;

// Gives base/kind/tag. The tag is 16 hex digits, the first 8 bytes of the hash of the home path,
// so its length does not grow with the home's; socket paths have a small fixed limit. Without a
// home the tag is "default".
QString homeRuntimeFolder(const QString& kind) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    // one folder a station home: programs of two homes never serve each other
    const QString home = platform::stationHome();
    const QString tag = home.isEmpty() ? QStringLiteral("default")
                                       : QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(home), QCryptographicHash::Sha1).toHex().left(16));
    return base + u'/' + kind + u'/' + tag;
}

// The running-object table (weak entries).
struct ActiveEntry {
    std::uint32_t cookie;
    QUuid clsid;
    // Not counted: whoever registers the object has to revoke the entry before the object is
    // destroyed, or activeObjectOf would call AddRef on a dead one.
    IUnknown* object;
};
QMutex& activeLock() {
    static QMutex m;
    return m;
}
// Read and changed only under activeLock, as is ownServedClasses.
std::vector<ActiveEntry>& activeTable() {
    static std::vector<ActiveEntry> t;
    return t;
}
// The classes this process serves itself (their live objects are all in its own table).
std::vector<QUuid>& ownServedClasses() {
    static std::vector<QUuid> v;
    return v;
}

// The class's first live entry, with a reference for the caller.
ComPtr<IUnknown> activeObjectOf(const QUuid& clsid) {
    // AddRef happens under the lock, so a revoke on another thread waits until the reference is
    // taken.
    QMutexLocker lock(&activeLock());
    for (const ActiveEntry& e : activeTable())
        if (e.clsid == clsid) {
            e.object->AddRef();
            return ComPtr<IUnknown>::adopt(e.object);
        }
    return {};
}

QString classSocketPath(const QUuid& clsid) { return homeRuntimeFolder(QStringLiteral("ordalis-com")) + u'/' + guidText(clsid); }

struct LocalClassServer::Impl {
    LocalClassServer* owner = nullptr;
    std::vector<std::unique_ptr<QLocalServer>> servers;
    std::vector<std::pair<QUuid, ComPtr<IClassFactory>>> factories;
    std::vector<std::shared_ptr<ServerConnection>> conns;
    // Ids now handed out over all connections, not distinct objects: one running object given to
    // two clients counts 2.
    int live = 0;

    IClassFactory* factoryFor(const QUuid& clsid) const {
        for (const auto& [id, f] : factories)
            if (id == clsid) return f.get();
        return nullptr;
    }

    void accept(QLocalServer* server) {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            if (!peerIsOwner(socket->socketDescriptor())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto c = std::make_shared<ServerConnection>();
            c->socket = socket;
            conns.push_back(c);
            std::weak_ptr<ServerConnection> weak = c;
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, weak] {
                if (auto conn = weak.lock()) read(conn);
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, weak] {
                if (auto conn = weak.lock()) drop(conn);
            });
            // Bytes that came in before readyRead was connected may raise no further signal, so
            // they are read here.
            if (socket->bytesAvailable() > 0) read(c);
        }
    }

    void read(const std::shared_ptr<ServerConnection>& c) {
        if (c->dropped) return;
        c->buffer += c->socket->readAll();
        std::vector<QByteArray> frames;
        const bool good = takeFrames(c->buffer, frames);
        for (const QByteArray& f : frames) {
            if (c->dropped) return;
            if (!serve(c, f)) return drop(c);
        }
        if (!good) drop(c);
    }

    void reply(ServerConnection& c, quint32 seq, const std::function<void(QDataStream&)>& fields) {
        c.socket->write(framed(body(Frame::Reply, seq, fields)));
        c.socket->flush();
    }

    // An object handed to the client under a new id, when it answers to the interface asked.
    HRESULT handOut(ServerConnection& c, const ComPtr<IUnknown>& obj, const QUuid& iid, quint32& id) {
        // IDispatch is what gets stored, since frames can only ask for dispatch calls; asked
        // merely tests that the object also answers to iid and gives its reference back on return.
        ComPtr<IDispatch> disp = obj.as<IDispatch>();
        ComPtr<IUnknown> asked;
        if (!disp || failed(obj->QueryInterface(iid, asked.out()))) return E_NOINTERFACE;
        id = c.nextId++;
        c.objects.emplace_back(id, disp);
        ++live;
        return S_OK;
    }

    // One frame from a client; false when it is malformed.
    bool serve(const std::shared_ptr<ServerConnection>& c, const QByteArray& frame) {
        QDataStream s(frame);
        stream(s);
        quint8 kind = 0;
        quint32 seq = 0;
        s >> kind >> seq;
        if (s.status() != QDataStream::Ok) return false;
        // Each case reads its fields and then requires atEnd, so extra bytes are as malformed as
        // missing ones. A call that fails is no malformed frame: its HRESULT travels in the reply
        // and the connection stays open.
        switch (static_cast<Frame>(kind)) {
        case Frame::Create: {
            QUuid clsid, iid;
            s >> clsid >> iid;
            if (s.status() != QDataStream::Ok || !s.atEnd()) return false;
            HRESULT h = CLASS_E_CLASSNOTAVAILABLE;
            quint32 id = 0;
            if (IClassFactory* f = factoryFor(clsid)) {
                ComPtr<IUnknown> obj;
                // Made as IUnknown; handOut then asks for iid. If it refuses, obj gives up its
                // reference at the end of the block and nothing is kept.
                h = f->CreateInstance(nullptr, IUnknown::iid, obj.out());
                if (succeeded(h)) h = handOut(*c, obj, iid, id);
            }
            reply(*c, seq, [&](QDataStream& r) { r << qint32(h) << id; });
            return true;
        }
        case Frame::Active: {
            QUuid clsid, iid;
            s >> clsid >> iid;
            if (s.status() != QDataStream::Ok || !s.atEnd()) return false;
            HRESULT h = MK_E_UNAVAILABLE;
            quint32 id = 0;
            // only the class this socket serves
            if (factoryFor(clsid))
                if (ComPtr<IUnknown> obj = activeObjectOf(clsid)) h = handOut(*c, obj, iid, id);
            reply(*c, seq, [&](QDataStream& r) { r << qint32(h) << id; });
            return true;
        }
        case Frame::Names: {
            quint32 id = 0;
            QString name;
            s >> id >> name;
            if (s.status() != QDataStream::Ok || !s.atEnd()) return false;
            DISPID dispid = 0;
            IDispatch* obj = c->find(id);
            const HRESULT h = obj ? obj->GetIDsOfNames(name, &dispid) : E_INVALIDARG;
            reply(*c, seq, [&](QDataStream& r) { r << qint32(h) << qint32(dispid); });
            return true;
        }
        case Frame::Invoke: {
            quint32 id = 0;
            qint32 dispid = 0;
            quint8 how = 0;
            std::vector<Variant> args;
            s >> id >> dispid >> how;
            // PropertyPut is 2, so a how of 3 is refused before the cast.
            if (s.status() != QDataStream::Ok || how > quint8(InvokeKind::PropertyPut) || !getArgs(s, args) || !s.atEnd())
                return false;
            Variant result;
            QString error;
            HRESULT h = E_INVALIDARG;
            if (IDispatch* obj = c->find(id)) {
                const ComPtr<IDispatch> keep = hold(obj);  // the call may release it
                // Clears text left from an earlier call on this thread, so that a failure without
                // a text of its own does not report an old one.
                takeErrorInfo();
                try {
                    h = obj->Invoke(dispid, static_cast<InvokeKind>(how), args, &result);
                    if (failed(h)) error = takeErrorInfo();
                } catch (const std::exception& e) {
                    h = DISP_E_EXCEPTION;
                    error = QString::fromLocal8Bit(e.what());
                }
            }
            if (c->dropped) return true;
            reply(*c, seq, [&](QDataStream& r) {
                r << qint32(h);
                putVariant(r, result);
                putArgs(r, args);
                r << error;
            });
            return true;
        }
        case Frame::Advise: {
            quint32 id = 0, sink = 0;
            s >> id >> sink;
            if (s.status() != QDataStream::Ok || !s.atEnd()) return false;
            HRESULT h = E_INVALIDARG;
            if (IDispatch* obj = c->find(id)) {
                ComPtr<IEventSource> source = hold(obj).as<IEventSource>();
                if (!source) h = E_NOINTERFACE;
                else if (sink == 0) h = source->Advise(nullptr);
                else {
                    // proxy gives up its reference at the end of this block, so the source must
                    // take its own in Advise to keep the sink.
                    auto proxy = ComPtr<IDispatch>::adopt(new SinkProxy(c, sink));
                    h = source->Advise(proxy.get());
                }
            }
            reply(*c, seq, [&](QDataStream& r) { r << qint32(h); });
            return true;
        }
        case Frame::Release: {
            quint32 id = 0;
            s >> id;
            if (s.status() != QDataStream::Ok || !s.atEnd()) return false;
            for (auto it = c->objects.begin(); it != c->objects.end(); ++it)
                if (it->first == id) {
                    // Taken out of the list before the object is let go, since its destructor can
                    // run code that comes back to this list. No reply is sent, and an unknown id
                    // is ignored.
                    ComPtr<IDispatch> gone = std::move(it->second);
                    c->objects.erase(it);
                    gone.reset();
                    released();
                    break;
                }
            return true;
        }
        default: return false;
        }
    }

    void released() {
        --live;
        idleCheck();
    }
    // A connected client that holds no objects still keeps the server from being idle.
    void idleCheck() {
        if (live == 0 && conns.empty() && owner->onIdle) owner->onIdle();
    }

    // Takes its own hold of the connection: the caller's may be the list's element erased below.
    void drop(std::shared_ptr<ServerConnection> c) {
        if (c->dropped) return;
        c->dropped = true;
        QObject::disconnect(c->socket, nullptr, nullptr, nullptr);
        c->socket->abort();
        c->socket->deleteLater();
        std::erase(conns, c);
        // Newest first, so an object goes before the earlier ones it may depend on. Each leaves
        // the list before its release, as that can run other code.
        while (!c->objects.empty()) {
            ComPtr<IDispatch> gone = std::move(c->objects.back().second);
            c->objects.pop_back();
            gone.reset();
            --live;
        }
        idleCheck();
    }
};

LocalClassServer::LocalClassServer() : d_(std::make_unique<Impl>()) { d_->owner = this; }

LocalClassServer::~LocalClassServer() {
    {
        // The lock ends with this block, before the drops: releasing an object may lead to
        // revokeActiveObject, which takes the same non-recursive mutex and would deadlock.
        QMutexLocker lock(&activeLock());
        for (const auto& [clsid, f] : d_->factories) {
            auto& own = ownServedClasses();
            if (auto it = std::find(own.begin(), own.end(), clsid); it != own.end()) own.erase(it);
        }
    }
    // Cleared before the drops, or the last one could report idle from a server being destroyed.
    onIdle = nullptr;
    while (!d_->conns.empty()) d_->drop(d_->conns.back());
    for (auto& s : d_->servers) s->close();
}

// Claims the class's socket path and listens on it. Returns false when factory is null, the class
// is already registered here, the folder cannot be made, another process answers or listen fails;
// the factory is then not kept.
bool LocalClassServer::registerClassObject(const QUuid& clsid, IClassFactory* factory) {
    if (!factory || d_->factoryFor(clsid)) return false;
    const QString path = classSocketPath(clsid);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) return false;  // another process serves it
    }
    // Nobody answered the probe, so a socket file still there is taken for a leftover of an ended
    // process; it would make listen fail.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) return false;
    ::chmod(QFile::encodeName(path).constData(), 0600);
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] { d_->accept(raw); });
    d_->servers.push_back(std::move(server));
    factory->AddRef();
    d_->factories.emplace_back(clsid, ComPtr<IClassFactory>::adopt(factory));
    QMutexLocker lock(&activeLock());
    ownServedClasses().push_back(clsid);
    return true;
}

int LocalClassServer::liveObjects() const { return d_->live; }
int LocalClassServer::clients() const { return int(d_->conns.size()); }

LocalServerWaits& localServerWaits() {
    static LocalServerWaits w;
    return w;
}

// ---- client side

namespace {

// The client's end of one server socket. Replies and events share the stream, so pump sorts them:
// replies go into a map for call, events into a queue for the sinks.
class ClientConnection {
public:
    explicit ClientConnection(QString path) : path_(std::move(path)) {
        QObject::connect(&socket_, &QLocalSocket::readyRead, &socket_, [this] { pump(); });
    }
    bool connectNow(int ms) {
        socket_.connectToServer(path_);
        return socket_.waitForConnected(ms);
    }
    bool open() const { return socket_.state() == QLocalSocket::ConnectedState && !broken_; }

    void send(const QByteArray& b) {
        // Does nothing on a closed connection. The destructor of a proxy relies on this, as the
        // server lets go of the objects itself when it drops the client.
        if (!open()) return;
        socket_.write(framed(b));
        socket_.flush();
    }

    // Sends a request and waits for its reply; nullopt when the connection failed or the wait ran out.
    std::optional<QByteArray> call(Frame kind, const std::function<void(QDataStream&)>& fields, HRESULT* why) {
        if (!open()) return *why = RPC_E_DISCONNECTED, std::nullopt;
        const quint32 seq = ++seq_;
        send(body(kind, seq, fields));
        QElapsedTimer t;
        t.start();
        while (true) {
            // Looked up before open is tested, so a reply that came just before the connection
            // closed still counts. The map serves nested calls: a sink run by pump may make a call
            // that reads the outer request's reply, which then waits here.
            if (auto it = replies_.find(seq); it != replies_.end()) {
                QByteArray r = std::move(it->second);
                replies_.erase(it);
                return r;
            }
            if (!open()) return *why = RPC_E_DISCONNECTED, std::nullopt;
            const qint64 left = localServerWaits().callMs - t.elapsed();
            if (left <= 0) return *why = RPC_E_TIMEOUT, std::nullopt;
            // Waits in slices of at most 100 ms. With callMs at 250 and nothing arriving, the
            // slices are 100, 100 and 50 ms; then left is 0 and the call times out.
            socket_.waitForReadyRead(int(std::min<qint64>(left, 100)));
            // Called directly because readyRead is not raised again inside its own handler, which
            // is where a call made by a sink may be running.
            pump();
        }
    }

    quint32 addSink(IDispatch* sink) {
        // Ids start at 1, since 0 in an Advise frame means no sink.
        const quint32 id = ++nextSink_;
        sink->AddRef();
        sinks_[id] = ComPtr<IDispatch>::adopt(sink);
        return id;
    }
    void removeSink(quint32 id) { sinks_.erase(id); }

private:
    void pump() {
        buffer_ += socket_.readAll();
        std::vector<QByteArray> frames;
        if (!takeFrames(buffer_, frames)) broken_ = true;
        for (const QByteArray& f : frames) {
            QDataStream s(f);
            stream(s);
            quint8 kind = 0;
            quint32 seq = 0;
            s >> kind >> seq;
            if (s.status() != QDataStream::Ok) {
                broken_ = true;
                break;
            }
            if (static_cast<Frame>(kind) == Frame::Reply) {
                // Skips the header, 1 byte of kind and 4 of seq, so the caller's stream starts at
                // the reply's own fields.
                replies_[seq] = f.mid(5);
            } else if (static_cast<Frame>(kind) == Frame::Event) {
                quint32 sink = 0;
                qint32 dispid = 0;
                std::vector<Variant> args;
                s >> sink >> dispid;
                if (s.status() != QDataStream::Ok || !getArgs(s, args)) {
                    broken_ = true;
                    break;
                }
                events_.push_back({sink, dispid, std::move(args)});
            } else {
                broken_ = true;
                break;
            }
        }
        if (broken_) socket_.abort();
        // A pump nested inside a sink's handler only queues its events; the outer loop delivers
        // them, so sinks get them one at a time in arrival order.
        if (dispatching_) return;
        dispatching_ = true;
        while (!events_.empty()) {
            PendingEvent e = std::move(events_.front());
            events_.erase(events_.begin());
            if (auto it = sinks_.find(e.sink); it != sinks_.end()) {
                // This copy keeps the sink alive if its handler has it removed from sinks_.
                ComPtr<IDispatch> sink = it->second;
                sink->Invoke(e.dispid, InvokeKind::Method, e.args, nullptr);
            }
        }
        dispatching_ = false;
    }

    struct PendingEvent {
        quint32 sink;
        qint32 dispid;
        std::vector<Variant> args;
    };
    QString path_;
    QLocalSocket socket_;
    QByteArray buffer_;
    quint32 seq_ = 0, nextSink_ = 0;
    bool broken_ = false, dispatching_ = false;
    std::map<quint32, QByteArray> replies_;
    std::vector<PendingEvent> events_;
    std::map<quint32, ComPtr<IDispatch>> sinks_;
};

// Connections of this thread, shared by the proxies of one server socket.
std::shared_ptr<ClientConnection> connectionTo(const QString& path) {
    // The entries are weak: the proxies own the connection, and it closes with the last of them. A
    // dead or broken one is replaced by a new one. The map is per thread because a socket belongs
    // to the thread that made it.
    thread_local std::map<QString, std::weak_ptr<ClientConnection>> open;
    if (auto c = open[path].lock(); c && c->open()) return c;
    auto c = std::make_shared<ClientConnection>(path);
    if (!c->connectNow(1000)) return nullptr;
    open[path] = c;
    return c;
}

class RemoteObject : public ComObject<IDispatch, IEventSource> {
public:
    RemoteObject(std::shared_ptr<ClientConnection> c, quint32 id, QUuid iid) : conn_(std::move(c)), id_(id), iid_(iid) {}
    ~RemoteObject() override {
        if (sink_) conn_->removeSink(sink_);
        conn_->send(body(Frame::Release, 0, [&](QDataStream& s) { s << id_; }));
    }

    HRESULT QueryInterface(const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        // The class has two IUnknown bases. A request for IUnknown gets the IDispatch one each
        // time, so comparing pointers still tells whether two references mean the same object.
        if (iid == IEventSource::iid) *out = static_cast<IEventSource*>(this);
        else if (iid == IUnknown::iid || iid == IDispatch::iid || iid == iid_) *out = static_cast<IDispatch*>(this);
        else return *out = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        if (!id) return E_POINTER;
        HRESULT why = S_OK;
        auto r = conn_->call(Frame::Names, [&](QDataStream& s) { s << id_ << name; }, &why);
        if (!r) return why;
        QDataStream s(*r);
        stream(s);
        qint32 h = 0, dispid = 0;
        s >> h >> dispid;
        *id = dispid;
        return s.status() == QDataStream::Ok ? h : RPC_E_DISCONNECTED;
    }

    HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) override {
        HRESULT why = S_OK;
        auto r = conn_->call(Frame::Invoke, [&](QDataStream& s) {
            s << id_ << qint32(id) << quint8(kind);
            putArgs(s, args);
        }, &why);
        if (!r) return why;
        QDataStream s(*r);
        stream(s);
        qint32 h = 0;
        Variant value;
        std::vector<Variant> back;
        QString error;
        s >> h;
        if (!getVariant(s, value) || !getArgs(s, back)) return RPC_E_DISCONNECTED;
        s >> error;
        // In/out values come back this way, and only if the count matches what the caller passed;
        // otherwise the list is left alone.
        if (back.size() == args.size()) args = std::move(back);
        if (result) *result = value;
        // Sets the server's error text on the calling thread, after the wait, since sinks run
        // during it could set their own.
        if (failed(h)) setErrorInfo(error);
        return h;
    }

    HRESULT Advise(IDispatch* sink) override {
        if (sink_) conn_->removeSink(std::exchange(sink_, 0));
        // Entered before the request, because events for it can arrive ahead of the reply; the
        // failure paths below take it out again.
        const quint32 sinkId = sink ? conn_->addSink(sink) : 0;
        HRESULT why = S_OK;
        auto r = conn_->call(Frame::Advise, [&](QDataStream& s) { s << id_ << sinkId; }, &why);
        if (!r) {
            if (sinkId) conn_->removeSink(sinkId);
            return why;
        }
        QDataStream s(*r);
        stream(s);
        qint32 h = 0;
        s >> h;
        if (succeeded(h)) sink_ = sinkId;
        else if (sinkId) conn_->removeSink(sinkId);
        return h;
    }

private:
    std::shared_ptr<ClientConnection> conn_;
    quint32 id_;
    QUuid iid_;
    quint32 sink_ = 0;
};

// Connects to the class's socket, starting its registered program when nothing listens.
HRESULT connectOrStart(const QUuid& clsid, std::shared_ptr<ClientConnection>& conn) {
    const QString path = classSocketPath(clsid);
    if ((conn = connectionTo(path))) return S_OK;
    const auto program = localServerPath(clsid);
    if (!program) return REGDB_E_CLASSNOTREG;
    // the program serves this station: it finds its classes in the same registry
    QProcess start;
    start.setProgram(*program);
    start.setArguments({QStringLiteral("-Embedding")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!platform::stationHome().isEmpty()) env.insert(QStringLiteral("ORDALIS_HOME"), platform::stationHome());
    start.setProcessEnvironment(env);
    if (!start.startDetached()) return CO_E_SERVER_EXEC_FAILURE;
    const QDateTime until = platform::now().addMSecs(localServerWaits().startMs);
    // A started program is not yet a listening one, so connecting is retried about every 50 ms
    // until startMs has passed.
    while (platform::now() < until) {
        platform::sleepBlocking(50);
        if ((conn = connectionTo(path))) return S_OK;
    }
    return CO_E_SERVER_EXEC_FAILURE;
}

}  // namespace

// The server's answer to a request for an object of the class (a new one, or the one it has
// running): the proxy of the object it names, or the failure it gives.
static HRESULT remoteObject(const std::shared_ptr<ClientConnection>& conn, Frame frame, const QUuid& clsid, const QUuid& iid,
                            void** out) {
    HRESULT why = S_OK;
    auto r = conn->call(frame, [&](QDataStream& s) { s << clsid << iid; }, &why);
    if (!r) return why;
    QDataStream s(*r);
    stream(s);
    qint32 h = 0;
    quint32 id = 0;
    s >> h >> id;
    if (s.status() != QDataStream::Ok) return RPC_E_DISCONNECTED;
    if (failed(h)) return h;
    // The proxy is born with one reference, which passes to the caller through out; from here its
    // destructor is what releases the server's object.
    auto* proxy = new RemoteObject(conn, id, iid);
    *out = static_cast<IDispatch*>(proxy);
    return S_OK;
}

HRESULT createLocalInstance(const QUuid& clsid, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::shared_ptr<ClientConnection> conn;
    if (const HRESULT h = connectOrStart(clsid, conn); failed(h)) return h;
    return remoteObject(conn, Frame::Create, clsid, iid, out);
}

std::uint32_t registerActiveObject(const QUuid& clsid, IUnknown* object) {
    static std::uint32_t next = 0;
    QMutexLocker lock(&activeLock());
    // Cookie 0 is skipped when the counter wraps: after 4294967295 comes 1.
    if (++next == 0) ++next;
    activeTable().push_back({next, clsid, object});
    return next;
}

void revokeActiveObject(std::uint32_t cookie) {
    QMutexLocker lock(&activeLock());
    std::erase_if(activeTable(), [cookie](const ActiveEntry& e) { return e.cookie == cookie; });
}

HRESULT getActiveObject(const QUuid& clsid, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (ComPtr<IUnknown> own = activeObjectOf(clsid)) return own->QueryInterface(iid, out);
    {
        // served here: this process's table is the whole answer
        QMutexLocker lock(&activeLock());
        // Asking over the socket could make the process wait for itself: call blocks without
        // running the event loop in which its own server accepts clients.
        const auto& own = ownServedClasses();
        if (std::find(own.begin(), own.end(), clsid) != own.end()) return MK_E_UNAVAILABLE;
    }
    // Only connects: unlike createLocalInstance it starts no program, as a class nobody serves has
    // no running object.
    const std::shared_ptr<ClientConnection> conn = connectionTo(classSocketPath(clsid));
    if (!conn) return MK_E_UNAVAILABLE;
    return remoteObject(conn, Frame::Active, clsid, iid, out);
}

}  // namespace platform::com
