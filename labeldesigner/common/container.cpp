#include "labeldesigner/common/container.h"
#include "platform/textfile.h"

#include <climits>

namespace labeldesigner {

const std::vector<int>& hashTableSizes() {
    static const std::vector<int> sizes = {47,   97,   197,  397,  797,  1597,  1999,  2999,  3203,  3989,
                                           4999, 5987, 6421, 7993, 8999, 9973, 12853, 25717, 51437, 102877};
    return sizes;
}

int intKeyBucket(qint32 key, int n) {
    if (key == INT_MIN) return 0;  // has no absolute value in 32 bits
    return (key < 0 ? -key : key) % n;
}

int stringKeyBucket(const QByteArray& key, int n) {
    qint64 h = 0;
    for (const char c : key) h = (h * 64 + static_cast<unsigned char>(c)) % n;
    return static_cast<int>(h);
}

QByteArray textKeyBytes(const QString& key) {
    if (platform::fits1252(key)) return platform::encode1252(key);
    return QByteArray(1, '\0') + key.toUtf8();
}

namespace {
[[noreturn]] void undefinedInterface() { throw ContainerError("Interface not defined"); }
}  // namespace

int TContainer::Count() { undefinedInterface(); }
void TContainer::AddInt(qint32, void*) { undefinedInterface(); }
void TContainer::AddStr(const QString&, void*) { undefinedInterface(); }
void* TContainer::FindInt(qint32) { undefinedInterface(); }
void* TContainer::FindStr(const QString&) { undefinedInterface(); }
void* TContainer::RemoveInt(qint32) { undefinedInterface(); }
void* TContainer::RemoveStr(const QString&) { undefinedInterface(); }
void* TContainer::First() { undefinedInterface(); }
void* TContainer::Last() { undefinedInterface(); }
void* TContainer::Next() { undefinedInterface(); }
void* TContainer::Prev() { undefinedInterface(); }
void* TContainer::CurrentValue() { undefinedInterface(); }
void* TContainer::RemoveCurrent() { undefinedInterface(); }
void TContainer::ClearFreeMemory() { undefinedInterface(); }
void TContainer::ClearKeepValues() { undefinedInterface(); }

}  // namespace labeldesigner
