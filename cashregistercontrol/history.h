#pragma once
// Reading the device server's history: the ring file "OrbeoZelmo.hst" (a 16-byte header, then
// records of 192 bytes of text) and the index "OrbeoZelmo.idx" (8-byte entries {EcrId, read
// offset}). The server writes both; the control reads records and moves read positions, under
// the server's two history mutexes (ring first, index inside it), each waited for a bounded time.
#include "platform/ipc/sharedobjects.h"

#include <QByteArray>
#include <QString>

namespace zelmo {

constexpr std::int32_t kMaxHistoryRecords = 50000;
constexpr std::int32_t kHistoryRecordSize = 192;
constexpr std::int32_t kHistoryHeaderSize = 16;
constexpr std::int64_t kHistoryRingEnd = kHistoryHeaderSize + std::int64_t(kMaxHistoryRecords) * kHistoryRecordSize;

class HistoryFiles {
public:
    void setFolder(const QString& folder);
    void setMutexes(platform::ipc::Mutex* ring, platform::ipc::Mutex* index, int timeoutMs);
    QString ringPath() const { return ring_; }
    QString indexPath() const { return index_; }

    // Results: 0 done, 3 a file or mutex cannot be had, read or written, 20 nothing to read.
    int ReadNextHistory(QByteArray& data);
    int ClearHistory();
    int RewindHistory() { return rewind(0); }
    int RewindHistoryForEcr(std::int32_t ecrId) { return rewind(ecrId); }

    std::int32_t freeRecords() const { return free_; }

private:
    int rewind(std::int32_t key);
    int UpdateHistoryIndex(std::int32_t key, std::int32_t readOffset);

    QString ring_, index_;
    platform::ipc::Mutex* ringMutex_ = nullptr;
    platform::ipc::Mutex* indexMutex_ = nullptr;
    int timeoutMs_ = 29000;
    std::int32_t free_ = kMaxHistoryRecords;
};

}  // namespace zelmo
