/*
 * Makes a widget reachable by its title over a local socket, and holds the calls that look for
 * such a widget. Both sides work out the same socket path from the title, so the hash and the
 * folder must match between programs. A request opens a connection, sends one word ended by a
 * newline and reads one line back. On the answering side announce() sets up the server, accept()
 * filters the peers and answer() acts on the widget. The finding side goes through ask(), where no
 * connection, no whole line and a timeout all end as an empty result.
 */
#include "platform/windowfinder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Limits a line on both sides: this many bytes waiting without a newline end the wait for more.
constexpr qint64 kMaxLine = 4096;

QString& folderOverride() {
    static QString folder;
    return folder;
}

// A folder that was set is returned as it is, neither created nor given permissions. The default
// one is made when missing and limited to its owner again on each call.
QString windowsFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/ordalis-windows");
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// The kernel supplies the peer's user id, so the peer cannot state it itself. A failed query
// counts as another user.
bool peerIsThisUser(qintptr fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

// A minimised widget still counts as visible in Qt, so hidden is tested first; a widget that is
// both answers HIDDEN.
QByteArray stateWord(const QWidget& w) {
    if (!w.isVisible()) return "HIDDEN";
    return w.isMinimized() ? "MINIMISED" : "NORMAL";
}

// One request and its one-line answer; the events of this thread run meanwhile.
std::optional<QByteArray> ask(const QString& socketName, const QByteArray& request, int timeoutMs) {
    QLocalSocket socket;
    QEventLoop loop;
    QTimer timer;
    // One timer spans connecting and answering: with 1000 ms, a connection that took 300 leaves
    // 700 for the reply.
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // The connection may succeed or fail before any loop runs, and a quit() sent then is lost.
    // Both waits therefore test the state before each exec().
    socket.connectToServer(socketName);
    while (socket.state() == QLocalSocket::ConnectingState && !timedOut) loop.exec();
    if (socket.state() != QLocalSocket::ConnectedState) return std::nullopt;
    socket.write(request + '\n');
    // A wake-up may bring only part of a line, so the conditions are tested again each time.
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !timedOut &&
           socket.bytesAvailable() < kMaxLine)
        loop.exec();
    // A whole line that came just before the peer hung up still counts; a partial one does not.
    if (!socket.canReadLine()) return std::nullopt;
    return socket.readLine(kMaxLine).trimmed();
}

}  // namespace

void setAnnouncedWindowsFolder(const QString& folder) { folderOverride() = folder; }

QString announcedWindowSocket(const QString& title) {
    // 32 hex digits give a short file name of fixed length, whatever slashes or length the title
    // has.
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return windowsFolder() + QLatin1Char('/') + QString::fromLatin1(hash);
}

struct AnnouncedWindow::Impl {
    // Turns null by itself when the widget is destroyed; requests arriving after that get ERROR.
    QPointer<QWidget> window;
    QMetaObject::Connection titleFollower;
    std::unique_ptr<QLocalServer> server;

    void announce() {
        // The old name is given up first, even if the new title is empty. It also keeps the probe
        // below from meeting this object's own server.
        server.reset();
        if (!window || window->windowTitle().isEmpty()) return;
        const QString name = announcedWindowSocket(window->windowTitle());
        auto s = std::make_unique<QLocalServer>();
        s->setSocketOptions(QLocalServer::UserAccessOption);
        // a live window of the title keeps its name (listening with access options would move
        // a new socket over it); a socket left by a program that died answers nobody and goes
        QLocalSocket probe;
        probe.connectToServer(name);
        // Blocks for at most 200 ms. When another window answers, server stays null and
        // announced() is false until a later title change leads here again.
        if (probe.waitForConnected(200)) return;
        QLocalServer::removeServer(name);
        if (!s->listen(name)) return;
        // The server passes itself as a raw pointer, and as context it ends the connection with
        // its own life.
        QObject::connect(s.get(), &QLocalServer::newConnection, s.get(), [this, raw = s.get()] { accept(raw); });
        server = std::move(s);
    }

    void accept(QLocalServer* from) {
        while (QLocalSocket* peer = from->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (!peerIsThisUser(peer->socketDescriptor())) {
                peer->abort();
                continue;
            }
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] { answer(*peer); });
        }
    }

    void answer(QLocalSocket& peer) {
        // An overlong line without a newline is also taken as a request; it matches no word and
        // gets ERROR.
        while (peer.canReadLine() || peer.bytesAvailable() >= kMaxLine) {
            const QByteArray request = peer.readLine(kMaxLine).trimmed();
            QByteArray reply = "ERROR";
            if (window) {
                if (request == "TITLE") {
                    // Percent-encoding keeps the reply on one line even if the title contains a
                    // line break; findTopLevelWindow() decodes it.
                    reply = window->windowTitle().toUtf8().toPercentEncoding();
                } else if (request == "STATE") {
                    reply = stateWord(*window);
                } else if (request == "RESTORE") {
                    // show() keeps the state a hidden window had, such as maximised. A window
                    // already on show is left alone and still answers OK.
                    if (window->isMinimized()) window->showNormal();
                    else if (!window->isVisible()) window->show();
                    reply = "OK";
                } else if (request == "FRONT") {
                    window->raise();
                    window->activateWindow();
                    reply = "OK";
                }
            }
            peer.write(reply + '\n');
            peer.flush();
        }
    }
};

AnnouncedWindow::AnnouncedWindow(QWidget* window) : d_(std::make_unique<Impl>()) {
    d_->window = window;
    if (!window) return;
    d_->titleFollower =
        QObject::connect(window, &QWidget::windowTitleChanged, window, [impl = d_.get()] { impl->announce(); });
    d_->announce();
}

AnnouncedWindow::~AnnouncedWindow() {
    // The title handler holds a bare pointer to the Impl, so it must be cut off before d_ is
    // freed, as the widget may live on.
    QObject::disconnect(d_->titleFollower);
}

bool AnnouncedWindow::announced() const { return d_->server && d_->server->isListening(); }

std::optional<FoundWindow> findTopLevelWindow(const QString& title, int timeoutMs) {
    if (title.isEmpty()) return std::nullopt;
    FoundWindow found{announcedWindowSocket(title), title};
    const auto answered = ask(found.socket, "TITLE", timeoutMs);
    // The name is only part of a hash and the title may just have changed, so the window's own
    // answer decides.
    if (!answered || QString::fromUtf8(QByteArray::fromPercentEncoding(*answered)) != title) return std::nullopt;
    return found;
}

std::optional<FoundWindowState> foundWindowState(const FoundWindow& window, int timeoutMs) {
    const auto answered = ask(window.socket, "STATE", timeoutMs);
    if (!answered) return std::nullopt;
    if (*answered == "MINIMISED") return FoundWindowState::Minimised;
    if (*answered == "HIDDEN") return FoundWindowState::Hidden;
    if (*answered == "NORMAL") return FoundWindowState::Normal;
    // ERROR, sent when the widget is gone but its server still listens, ends up here.
    return std::nullopt;
}

bool restoreFoundWindow(const FoundWindow& window, int timeoutMs) {
    // An empty optional equals no value, so a timeout gives false just as ERROR does.
    return ask(window.socket, "RESTORE", timeoutMs) == QByteArray("OK");
}

bool bringFoundWindowToFront(const FoundWindow& window, int timeoutMs) {
    return ask(window.socket, "FRONT", timeoutMs) == QByteArray("OK");
}

}  // namespace platform
