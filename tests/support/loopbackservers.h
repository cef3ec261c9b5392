#pragma once
// Servers on 127.0.0.1 for the tests of mail and download: each runs on its own thread (the
// code under test blocks its caller) and stops on destruction.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <atomic>
#include <mutex>
#include <thread>

// A fake SMTP server: accepts every session, records what arrives, and refuses what it is told to.
class FakeSmtpServer {
public:
    struct Mail {
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray data;  // the message, dot-stuffing undone
        QByteArray auth;  // the AUTH line as sent
    };
    FakeSmtpServer();
    ~FakeSmtpServer();
    int port() const { return port_; }
    QList<Mail> mails() const;
    std::atomic<bool> refuseRecipients{false};
    std::atomic<bool> refuseLogin{false};

private:
    void run();
    void session(int fd);
    int listen_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<Mail> mails_;
    std::thread thread_;
};

// A fake HTTP server: answers each path with its status and body; a path marked slow is never
// answered (until the server stops).
class FakeHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool slow = false;
        int dripMs = 0;  // the body sent a byte at a time, this far apart
    };
    explicit FakeHttpServer(QMap<QByteArray, Reply> replies);
    ~FakeHttpServer();
    int port() const { return port_; }
    QByteArray url(const QByteArray& path) const;

private:
    void run();
    int listen_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    QMap<QByteArray, Reply> replies_;
    std::thread thread_;
};
