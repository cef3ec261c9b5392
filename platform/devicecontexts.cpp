/*
 * Maps numbers to borrowed painters in one process-wide table, which a loan's constructor fills
 * and its destructor empties.
 */
#include "platform/devicecontexts.h"

#include <QHash>

namespace platform {

namespace {
struct Table {
    QHash<std::int32_t, QPainter*> painters;
    std::int32_t last = 0x5000;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

// The counter steps before use, so the first handle is 0x5001.
DeviceContextLoan::DeviceContextLoan(QPainter* painter) : handle_(++table().last) { table().painters.insert(handle_, painter); }

DeviceContextLoan::~DeviceContextLoan() { table().painters.remove(handle_); }

QPainter* painterFromDeviceContext(std::int32_t handle) { return table().painters.value(handle, nullptr); }

}  // namespace platform
