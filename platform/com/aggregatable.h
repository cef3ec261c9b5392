#pragma once
// Reference counting of an object that can be aggregated: the IUnknown methods of its interfaces
// go to the controlling unknown, which is the outer object when one aggregates it and the
// object's own inner unknown otherwise. The inner unknown holds the count; the last Release runs
// FinalRelease and deletes the object.
#include "platform/com/com.h"

namespace platform::com {

class AggregatableObject {
public:
    AggregatableObject(const AggregatableObject&) = delete;
    AggregatableObject& operator=(const AggregatableObject&) = delete;

    // The non-delegating unknown an outer object keeps; the object's identity when alone.
    platform::com::IUnknown* innerUnknown() { return &inner_; }
    platform::com::IUnknown* controllingUnknown() const { return controlling_; }

protected:
    explicit AggregatableObject(platform::com::IUnknown* outer) : controlling_(outer ? outer : &inner_) { inner_.self = this; }
    virtual ~AggregatableObject() = default;
    // The object's own interface for `iid` (IUnknown excluded), or null.
    virtual void* findInterface(const QUuid& iid) = 0;
    virtual void FinalRelease() {}

private:
    struct Inner final : platform::com::IUnknown {
        AggregatableObject* self = nullptr;
        std::uint32_t refs = 1;
        platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
        std::uint32_t AddRef() override { return ++refs; }
        std::uint32_t Release() override;
    };
    Inner inner_;
    platform::com::IUnknown* controlling_;
};

// The IUnknown methods of every interface of an aggregatable class.
#define COM_DELEGATING_UNKNOWN                                                                   \
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override {               \
        return controllingUnknown()->QueryInterface(iid, out);                                    \
    }                                                                                             \
    std::uint32_t AddRef() override { return controllingUnknown()->AddRef(); }                    \
    std::uint32_t Release() override { return controllingUnknown()->Release(); }

inline platform::com::HRESULT AggregatableObject::Inner::QueryInterface(const QUuid& iid, void** out) {
    if (!out) return platform::com::E_POINTER;
    if (iid == platform::com::IUnknown::iid) {
        *out = this;
        AddRef();
        return platform::com::S_OK;
    }
    void* found = self->findInterface(iid);
    *out = found;
    if (!found) return platform::com::E_NOINTERFACE;
    self->controlling_->AddRef();
    return platform::com::S_OK;
}

inline std::uint32_t AggregatableObject::Inner::Release() {
    const std::uint32_t n = --refs;
    if (n == 0) {
        refs = 1;  // a reference taken and dropped while ending does not end it twice
        self->FinalRelease();
        delete self;
    }
    return n;
}

}  // namespace platform::com
