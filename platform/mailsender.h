#pragma once
// Mail by SMTP (libcurl): one message with at most a few attachments, sent to one recipient
// through an account of ours. Header texts lose every CR and LF, so nothing typed by a user can
// add a header; the password goes to the server only and never into an error text.
//
//   platform::MailAccount a{.host = "smtp.example.it", .port = 587, .security = "starttls", ...};
//   platform::MailSender(a).send({.to = "ufficio@example.it", .subject = "Ordine", .body = "..."});
//
// Failures throw AppError (number 2 for a bad account or address, 3 for the transfer, 53 for a
// missing attachment) whose text is curl's own description of what went wrong.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

struct MailAccount {
    QString name;            // shown in pickers
    QString host;
    int port = 25;
    QString security;        // "" none, "starttls" (required), "ssl" (SMTPS)
    QString user;            // empty: no login
    QString password;
    QString from;            // the sender's address
    QString fromName;
    int timeoutSeconds = 30;
};

struct MailMessage {
    QString to;
    QString subject;
    QString body;
    QStringList attachments;  // local paths
};

class MailSender {
public:
    explicit MailSender(MailAccount account) : account_(std::move(account)) {}
    void send(const MailMessage& message) const;

    // The whole message as it goes on the wire (RFC 5322, CR LF lines, UTF-8). Pure, for tests.
    static QByteArray compose(const MailAccount& account, const MailMessage& message, const QDateTime& when,
                              const QByteArray& boundary);

private:
    MailAccount account_;
};

// A header text without CR and LF (each becomes a blank) and trimmed.
QString headerSafe(const QString& text);
// Whether the text is one address the mail can go to or from (one "@", no blank, comma or bracket).
bool validMailAddress(const QString& address);

}  // namespace platform
