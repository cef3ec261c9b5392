#include "cashregistercontrol/history.h"

#include "cashregistercontrol/sharedblock.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace zelmo {
namespace {

struct Header {
    std::int32_t WriteOffset;
    std::int32_t ReadOffset;
    std::int32_t UnreadCount;
    std::int32_t RecordSize;
};
static_assert(sizeof(Header) == kHistoryHeaderSize);

bool readHeader(QFile& f, Header& h) {
    return f.seek(0) && f.read(reinterpret_cast<char*>(&h), sizeof h) == static_cast<qint64>(sizeof h);
}
bool writeHeader(QFile& f, const Header& h) {
    return f.seek(0) && f.write(reinterpret_cast<const char*>(&h), sizeof h) == static_cast<qint64>(sizeof h) && f.flush();
}

// Opens an existing file for reading and writing.
bool openExisting(QFile& f) { return f.exists() && f.open(QIODevice::ReadWrite); }

}  // namespace

void HistoryFiles::setFolder(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    ring_ = dir.filePath("OrbeoZelmo.hst");
    index_ = dir.filePath("OrbeoZelmo.idx");
}

void HistoryFiles::setMutexes(platform::ipc::Mutex* ring, platform::ipc::Mutex* index, int timeoutMs) {
    ringMutex_ = ring;
    indexMutex_ = index;
    timeoutMs_ = timeoutMs;
}

int HistoryFiles::ReadNextHistory(QByteArray& data) {
    platform::ipc::MutexLocker lock(ringMutex_, timeoutMs_);
    if (!lock.locked()) return Result::Failed;
    QFile f(ring_);
    Header h{};
    if (!openExisting(f) || !readHeader(f, h)) return Result::Failed;
    if (h.UnreadCount == 0 || h.UnreadCount == -1) return Result::NothingToRead;
    char record[kHistoryRecordSize];
    if (h.ReadOffset < kHistoryHeaderSize || !f.seek(h.ReadOffset) ||
        f.read(record, sizeof record) != static_cast<qint64>(sizeof record))
        return Result::Failed;
    data = "<HISTORY>" + QByteArray(record, static_cast<qsizetype>(strnlen(record, sizeof record))) + "</HISTORY>";
    h.ReadOffset += kHistoryRecordSize;
    if (h.ReadOffset >= kHistoryRingEnd) h.ReadOffset = kHistoryHeaderSize;
    free_ = kMaxHistoryRecords - (h.UnreadCount - 1);
    h.UnreadCount -= 1;
    return writeHeader(f, h) ? Result::Done : Result::Failed;
}

int HistoryFiles::ClearHistory() {
    platform::ipc::MutexLocker lock(ringMutex_, timeoutMs_);
    if (!lock.locked()) return Result::Failed;
    QFile f(ring_);
    if (!openExisting(f) || !writeHeader(f, Header{kHistoryHeaderSize, kHistoryHeaderSize, -1, kHistoryRecordSize}))
        return Result::Failed;
    free_ = kMaxHistoryRecords;
    return UpdateHistoryIndex(0, kHistoryHeaderSize);
}

int HistoryFiles::rewind(std::int32_t key) {
    platform::ipc::MutexLocker lock(ringMutex_, timeoutMs_);
    if (!lock.locked()) return Result::Failed;
    QFile f(ring_);
    Header h{};
    if (!openExisting(f) || !readHeader(f, h)) return Result::Failed;
    if (h.UnreadCount == -1) return Result::NothingToRead;
    std::int32_t count;
    if (f.size() < kHistoryRingEnd) {
        h.ReadOffset = kHistoryHeaderSize;
        count = (h.WriteOffset - kHistoryHeaderSize) / kHistoryRecordSize;
    } else {
        h.ReadOffset = h.WriteOffset + h.RecordSize;
        if (h.ReadOffset >= kHistoryRingEnd) h.ReadOffset = kHistoryHeaderSize;
        count = kMaxHistoryRecords - 1;
    }
    free_ = kMaxHistoryRecords - count;
    h.UnreadCount = count;
    if (!writeHeader(f, h)) return Result::Failed;
    return UpdateHistoryIndex(key, h.ReadOffset);
}

int HistoryFiles::UpdateHistoryIndex(std::int32_t key, std::int32_t readOffset) {
    platform::ipc::MutexLocker lock(indexMutex_, timeoutMs_);
    if (!lock.locked()) return Result::Failed;
    QFile f(index_);
    if (!openExisting(f)) return Result::Done;
    const qint64 entries = f.size() / 8;
    for (qint64 i = 0; i < entries; ++i) {
        std::int32_t entry[2];
        if (!f.seek(i * 8) || f.read(reinterpret_cast<char*>(entry), 8) != 8) return Result::Failed;
        if (key != 0 && entry[0] != key) continue;
        if (!f.seek(i * 8 + 4) || f.write(reinterpret_cast<const char*>(&readOffset), 4) != 4) return Result::Failed;
        if (key != 0) break;
    }
    return f.flush() ? Result::Done : Result::Failed;
}

}  // namespace zelmo
