/*
 * Writes and reads zip files through libarchive, with each handle held by a unique_ptr so that a
 * throw still frees it. Writing goes to a ".part" file beside the target, which takes the target's
 * name only after the archive has closed without error. Both readers share one loop that visits
 * the entries in order and hands each to a callback.
 */
#include "platform/ziparchive.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringList>
#include <archive.h>
#include <archive_entry.h>
#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace platform {

namespace {
struct WriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Reads libarchive's message while the handle is still alive; the unwinding that follows the throw
// frees it.
[[noreturn]] void fail(archive* a, const QString& what) {
    const char* why = a ? archive_error_string(a) : nullptr;
    throw AppError(75, what + (why ? QStringLiteral(": ") + QString::fromUtf8(why) : QString()));
}

// The callback may read the current entry's data and returns false to stop. Data it leaves unread
// is skipped by the next header read.
template <class F>
void readEntries(const QString& path, F&& each) {
    std::unique_ptr<archive, ReaderDeleter> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray local = QFile::encodeName(localPath(path));
    if (archive_read_open_filename(a.get(), local.constData(), 10240) != ARCHIVE_OK) fail(a.get(), path);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK)
        if (!each(a.get(), QString::fromUtf8(archive_entry_pathname(entry)))) break;
}
}  // namespace

void writeZipArchive(const QString& path, const QList<ZipEntry>& entries) {
    const QString target = localPath(path);
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    {
        std::unique_ptr<archive, WriterDeleter> a(archive_write_new());
        if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK) fail(a.get(), path);
        const QByteArray local = QFile::encodeName(temp);
        // umask is process-wide, so it is narrowed just around the open and restored before any
        // throw. A file created with mode 0666 comes out as 0600.
        const mode_t old = umask(077);
        const int opened = archive_write_open_filename(a.get(), local.constData());
        umask(old);
        if (opened != ARCHIVE_OK) fail(a.get(), path);
        for (const ZipEntry& e : entries) {
            std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
            const QByteArray name = e.name.toUtf8();
            archive_entry_set_pathname(entry.get(), name.constData());
            // The header goes out before the data, so the size has to be set first.
            archive_entry_set_size(entry.get(), e.data.size());
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0600);
            archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
            if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK) fail(a.get(), path);
            if (!e.data.isEmpty() && archive_write_data(a.get(), e.data.constData(), size_t(e.data.size())) < 0)
                fail(a.get(), path);
        }
        // Closing writes the zip's central directory, so late write errors show up here; the
        // deleter would discard them.
        if (archive_write_close(a.get()) != ARCHIVE_OK) fail(a.get(), path);
    }
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner);
    // QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw AppError(75, path);
    }
}

QStringList zipEntryNames(const QString& path) {
    QStringList names;
    readEntries(path, [&](archive*, const QString& name) {
        names << name;
        return true;
    });
    return names;
}

QByteArray zipEntryData(const QString& path, const QString& wanted) {
    QByteArray out;
    readEntries(path, [&](archive* a, const QString& name) {
        if (name != wanted) return true;
        char buf[8192];
        la_ssize_t n;
        while ((n = archive_read_data(a, buf, sizeof buf)) > 0) out.append(buf, int(n));
        // Stops at the first match, so with duplicate names the earliest entry counts.
        return false;
    });
    return out;
}

}  // namespace platform
