/*
 * Passes one request line between two processes over a local socket: the client writes ACTIVATE
 * with an optional text, the server runs its callbacks and answers OK. Both ends compute the
 * socket name through the same function, so an override must be set before either end is used. The
 * server reacts to signals, while the client blocks on its waits.
 */
#include "labeldesigner/common/singleinstance.h"

#include "platform/com/localserver.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/stat.h>

namespace labeldesigner {

namespace {
// Empty means no override, and the path in the runtime folder is used.
QString& socketOverride() {
    static QString name;
    return name;
}
// Bounds one request in bytes. The client cuts its text to 4080, so with the 9 bytes of "ACTIVATE
// " and the newline a request is at most 4090.
constexpr qint64 kMaxText = 4096;
}  // namespace

QString instanceSocketName() {
    if (!socketOverride().isEmpty()) return socketOverride();
    const QString dir = platform::com::homeRuntimeFolder(QStringLiteral("marloxlbl"));
    // The folder has to exist before a server can listen in it; mode 0700 then keeps other users
    // out of it.
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    return QDir(dir).filePath(QStringLiteral("MarloxLbl.instance"));
}

void setInstanceSocketName(const QString& name) { socketOverride() = name; }

RunningInstance::RunningInstance(std::function<void()> activate, std::function<void(const QString&)> copyData)
    : server_(std::make_unique<QLocalServer>()) {
    // The access option takes effect only when set before listen().
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = instanceSocketName();
    if (!server_->listen(name)) {
        // a socket left by a copy that died: nobody answers on it
        QLocalSocket probe;
        probe.connectToServer(name);
        // Another copy answered, so its socket is left alone and this object stays without a
        // listening server; listening() tells the caller.
        if (probe.waitForConnected(200)) return;
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this, activate = std::move(activate), copyData = std::move(copyData)] {
                         // One signal may stand for several waiting connections, so the queue is
                         // drained.
                         while (QLocalSocket* s = server_->nextPendingConnection()) {
                             QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                             QObject::connect(s, &QLocalSocket::readyRead, s, [s, activate, copyData] {
                                 // Data can arrive in pieces: wait for the newline or a full
                                 // buffer.
                                 if (!s->canReadLine() && s->bytesAvailable() < kMaxText) return;
                                 const QByteArray line = s->readLine(kMaxText).trimmed();
                                 if (!line.startsWith("ACTIVATE")) {
                                     s->disconnectFromServer();
                                     return;
                                 }
                                 if (activate) activate();
                                 // Skips the 8 letters of ACTIVATE: "ACTIVATE abc" leaves "abc", a
                                 // bare "ACTIVATE" leaves nothing and copyData is not called.
                                 const QString text = QString::fromUtf8(line.mid(8)).trimmed();
                                 if (!text.isEmpty() && copyData) copyData(text);
                                 // Sent after both callbacks have returned, so the client's wait
                                 // for the reply includes their running time.
                                 s->write("OK\n");
                                 s->flush();
                             });
                         }
                     });
}

RunningInstance::~RunningInstance() {
    if (server_) server_->close();
}

bool RunningInstance::listening() const { return server_ && server_->isListening(); }

// The timeout applies to each wait separately, not to the whole exchange.
bool ActivateRunningInstance(const QString& text, int timeoutMs) {
    QLocalSocket s;
    s.connectToServer(instanceSocketName());
    if (!s.waitForConnected(timeoutMs)) return false;
    QString oneLine = text;
    // A newline ends the request, so line breaks inside the text become spaces.
    oneLine.replace('\n', ' ').replace('\r', ' ');
    s.write("ACTIVATE " + oneLine.toUtf8().left(kMaxText - 16) + "\n");
    if (!s.waitForBytesWritten(timeoutMs)) return false;
    while (!s.canReadLine())
        if (!s.waitForReadyRead(timeoutMs)) return false;
    return s.readLine().trimmed() == "OK";
}

}  // namespace labeldesigner
