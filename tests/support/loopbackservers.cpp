/*
 * Runs two small TCP servers on loopback ports, each with one worker thread started in its
 * constructor and joined in its destructor. Each thread waits in acceptWhile and serves one
 * connection to its end before taking the next. Input passes through readLine, which keeps
 * leftover bytes in a buffer per connection, and output through sendAll. The atomic stop flag is
 * polled during the waits, so destruction does not hang on an idle client. Received mails cross to
 * the test thread under a mutex, while the HTTP replies are set before the thread starts.
 */
#include "loopbackservers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int listenLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers
    // running side by side do not collide.
    a.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Waits for a connection while the flag allows; -1 when stopping.
int acceptWhile(int listenFd, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd p{listenFd, POLLIN, 0};
        // The 50 ms timeout bounds how long a stop request goes unnoticed.
        if (::poll(&p, 1, 50) > 0) return ::accept(listenFd, nullptr, nullptr);
    }
    return -1;
}

void sendAll(int fd, const QByteArray& b) {
    qsizetype at = 0;
    while (at < b.size()) {
        // A send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, b.constData() + at, static_cast<size_t>(b.size() - at), MSG_NOSIGNAL);
        if (n <= 0) return;
        at += n;
    }
}

// Reads one CR LF line (without it); false when the peer closed or the server stops.
bool readLine(int fd, QByteArray& buffer, QByteArray& line, const std::atomic<bool>& stop) {
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            // Bytes after the line stay for the next call: "a\r\nb" yields "a" and leaves "b".
            buffer.remove(0, end + 2);
            return true;
        }
        if (stop) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, n);
    }
}

}  // namespace

FakeSmtpServer::FakeSmtpServer() {
    listen_ = listenLoopback(port_);
    thread_ = std::thread([this] { run(); });
}

FakeSmtpServer::~FakeSmtpServer() {
    // The flag comes first so that join can return, and the socket is closed last because the
    // thread uses it until then.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

QList<FakeSmtpServer::Mail> FakeSmtpServer::mails() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mails_;
}

void FakeSmtpServer::run() {
    for (;;) {
        const int fd = acceptWhile(listen_, stop_);
        if (fd < 0) return;
        session(fd);
        ::close(fd);
    }
}

void FakeSmtpServer::session(int fd) {
    sendAll(fd, "220 fake ESMTP\r\n");
    QByteArray buffer, line;
    Mail mail;
    while (readLine(fd, buffer, line, stop_)) {
        const QByteArray verb = line.left(4).toUpper();
        if (verb == "EHLO" || verb == "HELO") {
            sendAll(fd, "250-fake\r\n250 AUTH PLAIN\r\n");
        } else if (verb == "AUTH") {
            mail.auth = line;
            // "AUTH PLAIN" has one space, so the credentials come on the next line; "AUTH PLAIN
            // abc" has two and carries them already.
            if (line.trimmed().count(' ') < 2) {  // the credentials follow a challenge
                sendAll(fd, "334 \r\n");
                if (!readLine(fd, buffer, line, stop_)) return;
                mail.auth += ' ' + line;
            }
            sendAll(fd, refuseLogin ? "535 authentication failed\r\n" : "235 ok\r\n");
        } else if (verb == "MAIL") {
            mail.from = line.mid(line.indexOf(':') + 1).trimmed();
            sendAll(fd, "250 ok\r\n");
        } else if (verb == "RCPT") {
            // Recorded before the reply, so a refused recipient is listed too.
            mail.recipients << line.mid(line.indexOf(':') + 1).trimmed();
            sendAll(fd, refuseRecipients ? "550 no such user\r\n" : "250 ok\r\n");
        } else if (verb == "DATA") {
            sendAll(fd, "354 go on\r\n");
            QByteArray data;
            while (readLine(fd, buffer, line, stop_) && line != ".") {
                if (line.startsWith("..")) line.remove(0, 1);
                data += line + "\r\n";
            }
            mail.data = data;
            {
                // Stored before the "queued" reply, so a client that has read it finds the mail in
                // mails().
                std::lock_guard<std::mutex> lock(mutex_);
                mails_ << mail;
            }
            sendAll(fd, "250 queued\r\n");
        } else if (verb == "QUIT") {
            sendAll(fd, "221 bye\r\n");
            return;
        } else {
            sendAll(fd, "250 ok\r\n");
        }
    }
}

FakeHttpServer::FakeHttpServer(QMap<QByteArray, Reply> replies) : replies_(std::move(replies)) {
    listen_ = listenLoopback(port_);
    thread_ = std::thread([this] { run(); });
}

FakeHttpServer::~FakeHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

QByteArray FakeHttpServer::url(const QByteArray& path) const {
    return "http://127.0.0.1:" + QByteArray::number(port_) + path;
}

void FakeHttpServer::run() {
    for (;;) {
        const int fd = acceptWhile(listen_, stop_);
        if (fd < 0) return;
        QByteArray buffer, line, path;
        // "GET /a HTTP/1.1" gives "/a"; a line without a second word gives an empty path.
        if (readLine(fd, buffer, line, stop_)) path = line.split(' ').value(1);
        while (readLine(fd, buffer, line, stop_) && !line.isEmpty()) {}
        const Reply r = replies_.value(path, Reply{404, "not found"});
        // Holds the only worker thread, so no other connection is answered until the server stops.
        if (r.slow) {
            while (!stop_) ::usleep(20000);
        } else if (r.dripMs > 0) {
            sendAll(fd, "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                            QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n");
            // The full length is announced first, so the client keeps waiting: 3 bytes at 100 ms
            // take about 300 ms.
            for (qsizetype i = 0; i < r.body.size() && !stop_; ++i) {
                ::usleep(static_cast<useconds_t>(r.dripMs) * 1000);
                sendAll(fd, r.body.mid(i, 1));
            }
        } else {
            sendAll(fd, "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                            QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body);
        }
        ::close(fd);
    }
}
