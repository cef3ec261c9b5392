#pragma once
// Copies a resource into a local file (libcurl): downloadToFile takes http and https addresses
// and bounds the whole transfer in time; copyResourceToFile also takes ftp(s) and file addresses
// and gives up only when nothing arrives for a while. Redirects go between http and https only.
// The data goes to a temporary file beside the target, which
// replaces the target only when the whole resource arrived, so a failed download leaves an
// existing file as it was. A status of 400 or more is a failure.
#include <QByteArray>
#include <QString>

namespace platform {

// Throws AppError: 5 for an address that is not http(s), 76 for a folder that does not exist,
// 3 for a failed transfer (with the reason), 75 when the file cannot be written.
void downloadToFile(const QString& url, const QString& localFile, int timeoutSeconds = 120);

// The same copy for any resource address the system's file download takes: http(s), ftp(s) and
// file. No clock bounds the whole transfer; it fails when nothing arrives for stallSeconds.
// Throws as downloadToFile (5 for an address of another kind).
void copyResourceToFile(const QString& url, const QString& localFile, int stallSeconds = 120);

// The whole resource in memory, refused beyond maxBytes. Throws AppError: 5 not http(s), 3 a
// failed transfer, 7 a resource larger than maxBytes.
QByteArray downloadBytes(const QString& url, qint64 maxBytes, int timeoutSeconds = 60);

}  // namespace platform
