#include "platform/download.h"

#include "platform/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <functional>
#include <memory>

namespace platform {

namespace {

size_t writeChunk(char* data, size_t size, size_t count, void* user) {
    auto* file = static_cast<QSaveFile*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    return file->write(data, n) == n ? size * count : 0;
}

}  // namespace

namespace {

QUrl webAddress(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw AppError(5, "Not a web address: " + url);
    return parsed;
}

// The addresses a file copy takes: the web ones, ftp(s) with a host, and local file addresses.
QUrl resourceAddress(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("file") && parsed.isValid() && !parsed.path().isEmpty()) return parsed;
    if ((scheme == QLatin1String("ftp") || scheme == QLatin1String("ftps")) && parsed.isValid() && !parsed.host().isEmpty())
        return parsed;
    return webAddress(url);
}

// One transfer of an address; the chunks go to write (which answers false to stop). Bounded either
// in all (Limit::Total) or only while nothing arrives (Limit::Stall: a slow line that keeps sending
// is let finish).
enum class Limit { Total, Stall };
using ChunkWriter = size_t (*)(char*, size_t, size_t, void*);
void transfer(const QUrl& parsed, int timeoutSeconds, Limit limit, ChunkWriter write, void* user,
              const std::function<void()>& onFail) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw AppError(3, QStringLiteral("The download could not start"));
    CURL* c = curl.get();
    const QByteArray address = parsed.toEncoded();
    const QString scheme = parsed.scheme().toLower();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, scheme == QLatin1String("file")  ? "file"
                                               : scheme.startsWith(QLatin1String("ftp")) ? "ftp,ftps"
                                                                                      : "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // a status of 400 or more fails
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, user);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const long seconds = static_cast<long>(std::max(1, timeoutSeconds));
    if (limit == Limit::Total) {
        curl_easy_setopt(c, CURLOPT_TIMEOUT, seconds);
    } else {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(30L, seconds));
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        onFail();
        throw AppError(3, "Download failed: " + QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc)));
    }
}

struct Capped {
    QByteArray bytes;
    qint64 max = 0;
    bool over = false;
};

size_t collectChunk(char* data, size_t size, size_t count, void* user) {
    auto* c = static_cast<Capped*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    if (c->bytes.size() + n > c->max) {
        c->over = true;
        return 0;
    }
    c->bytes.append(data, n);
    return size * count;
}

void fetchToFile(const QUrl& parsed, const QString& localFile, int timeoutSeconds, Limit limit) {
    const QFileInfo target(localFile);
    if (!target.absoluteDir().exists()) throw AppError(76, "Folder not found: " + target.absolutePath());

    QSaveFile out(target.absoluteFilePath());  // a temporary beside the target, renamed on commit
    if (!out.open(QIODevice::WriteOnly)) throw AppError(75, "Cannot write " + localFile);
    transfer(parsed, timeoutSeconds, limit, writeChunk, &out, [&] { out.cancelWriting(); });
    if (!out.commit()) throw AppError(75, "Cannot write " + localFile);
}

}  // namespace

void downloadToFile(const QString& url, const QString& localFile, int timeoutSeconds) {
    fetchToFile(webAddress(url), localFile, timeoutSeconds, Limit::Total);
}

void copyResourceToFile(const QString& url, const QString& localFile, int stallSeconds) {
    fetchToFile(resourceAddress(url), localFile, stallSeconds, Limit::Stall);
}

QByteArray downloadBytes(const QString& url, qint64 maxBytes, int timeoutSeconds) {
    const QUrl parsed = webAddress(url);
    Capped capped;
    capped.max = maxBytes;
    try {
        transfer(parsed, timeoutSeconds, Limit::Total, collectChunk, &capped, [] {});
    } catch (const AppError&) {
        if (capped.over) throw AppError(7, "The resource is larger than " + QString::number(maxBytes) + " bytes: " + url);
        throw;
    }
    return capped.bytes;
}

}  // namespace platform
