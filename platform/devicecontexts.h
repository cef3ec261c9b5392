#pragma once
// Drawing-surface handles: the number a painter is known by while it is lent to code that cannot
// take a pointer (a shell plug-in drawing an owner-drawn item of a host control). A handle is
// valid only while its loan lives; numbers are never reused.
#include <cstdint>

class QPainter;

namespace platform {

class DeviceContextLoan {
public:
    explicit DeviceContextLoan(QPainter* painter);
    ~DeviceContextLoan();
    DeviceContextLoan(const DeviceContextLoan&) = delete;
    DeviceContextLoan& operator=(const DeviceContextLoan&) = delete;
    std::int32_t handle() const { return handle_; }

private:
    std::int32_t handle_;
};

// The painter of a lent handle, or nullptr once the loan is over.
QPainter* painterFromDeviceContext(std::int32_t handle);

}  // namespace platform
