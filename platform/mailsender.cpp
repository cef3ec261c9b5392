#include "platform/mailsender.h"

#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <curl/curl.h>
#include <memory>

namespace platform {

namespace {

bool plainAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() >= 128) return false;
    return true;
}

// A header word in UTF-8 base64 (RFC 2047) when it is not plain ASCII.
QByteArray encodedWord(const QString& text) {
    if (plainAscii(text)) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray wrapped(const QByteArray& base64) {
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76) out += base64.mid(i, 76) + "\r\n";
    return out;
}

// Body lines end in CR LF whatever the text had.
QByteArray crlfText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    return t.replace(QChar('\n'), QStringLiteral("\r\n")).toUtf8();
}

QString rfc2822Date(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
           when.toString(QStringLiteral("t")).replace(QStringLiteral("UTC"), QStringLiteral("+0000"));
}

struct Upload {
    QByteArray data;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const qsizetype room = static_cast<qsizetype>(size * count);
    const qsizetype n = std::min(room, up->data.size() - up->at);
    if (n <= 0) return 0;
    memcpy(buffer, up->data.constData() + up->at, static_cast<size_t>(n));
    up->at += n;
    return static_cast<size_t>(n);
}

}  // namespace

bool validMailAddress(const QString& a) {
    static const QRegularExpression re(QStringLiteral("^[^\\s<>()\\[\\]\\\\,;:\"@]+@[^\\s<>()\\[\\]\\\\,;:\"@]+$"));
    return re.match(a).hasMatch();
}

QString headerSafe(const QString& text) {
    QString t = text;
    t.replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
    return t.trimmed();
}

QByteArray MailSender::compose(const MailAccount& account, const MailMessage& message, const QDateTime& when,
                               const QByteArray& boundary) {
    QByteArray m;
    const QString fromName = headerSafe(account.fromName).remove(QChar('"'));
    m += "From: " + (fromName.isEmpty() ? QByteArray() : encodedWord(fromName) + ' ') + '<' +
         headerSafe(account.from).toUtf8() + ">\r\n";
    m += "To: <" + headerSafe(message.to).toUtf8() + ">\r\n";
    m += "Subject: " + encodedWord(headerSafe(message.subject)) + "\r\n";
    m += "Date: " + rfc2822Date(when).toLatin1() + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
                                crlfText(message.body) + "\r\n";
    if (message.attachments.isEmpty()) return m + textPart;
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n" + textPart;
    for (const QString& path : message.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, "Attachment not found: " + path);
        const QString name = headerSafe(QFileInfo(path).fileName()).remove(QChar('"'));
        m += "--" + boundary + "\r\n";
        m += "Content-Type: application/octet-stream; name=\"" + encodedWord(name) + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + encodedWord(name) + "\"\r\n\r\n";
        m += wrapped(f.readAll().toBase64());
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

void MailSender::send(const MailMessage& message) const {
    const QString to = headerSafe(message.to);
    const QString from = headerSafe(account_.from);
    if (account_.host.trimmed().isEmpty()) throw AppError(2, QStringLiteral("No mail server is set"));
    if (!validMailAddress(to)) throw AppError(2, "Bad recipient address: " + to);
    if (!validMailAddress(from)) throw AppError(2, "Bad sender address: " + from);

    const QByteArray boundary = "=_ordalis_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    Upload up{compose(account_, message, QDateTime::currentDateTime(), boundary)};

    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw AppError(3, QStringLiteral("The mail transfer could not start"));
    CURL* c = curl.get();
    const bool smtps = account_.security.compare(QLatin1String("ssl"), Qt::CaseInsensitive) == 0;
    const QByteArray url = (smtps ? "smtps://" : "smtp://") + account_.host.trimmed().toUtf8() + ':' +
                           QByteArray::number(account_.port);
    const QByteArray fromEnv = '<' + from.toUtf8() + '>';
    const QByteArray toEnv = '<' + to.toUtf8() + '>';
    const QByteArray user = account_.user.toUtf8(), password = account_.password.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* rcpt = curl_slist_append(nullptr, toEnv.constData());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcptGuard(rcpt, curl_slist_free_all);

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, fromEnv.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, account_.timeoutSeconds)));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(1, account_.timeoutSeconds)));
    if (account_.security.compare(QLatin1String("starttls"), Qt::CaseInsensitive) == 0)
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        QString text = QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc));
        if (!password.isEmpty()) text.replace(account_.password, QStringLiteral("***"));
        throw AppError(3, "Mail not sent: " + text);
    }
}

}  // namespace platform
