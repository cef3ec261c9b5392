#pragma once
// Connection points as COM has them: a container finds its connection point by the sink
// interface's id; a connection point keeps the sinks advised to it under cookies it issues.
#include "platform/com/com.h"

#include <map>
#include <vector>

namespace tape {

constexpr platform::com::HRESULT CONNECT_E_NOCONNECTION = platform::com::hr(0x80040200);

struct IConnectionPoint : platform::com::IUnknown {
    static inline const QUuid iid{"{B196B286-BAB4-101A-B69C-00AA00341D07}"};
    virtual platform::com::HRESULT GetConnectionInterface(QUuid* iid) = 0;
    virtual platform::com::HRESULT Advise(platform::com::IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual platform::com::HRESULT Unadvise(std::uint32_t cookie) = 0;
};

struct IConnectionPointContainer : platform::com::IUnknown {
    static inline const QUuid iid{"{B196B284-BAB4-101A-B69C-00AA00341D07}"};
    // Every connection point, each with a reference.
    virtual platform::com::HRESULT EnumConnectionPoints(std::vector<IConnectionPoint*>* points) = 0;
    virtual platform::com::HRESULT FindConnectionPoint(const QUuid& iid, IConnectionPoint** point) = 0;
};

// One connection point of a container object, which it lives in and counts its references on.
class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(platform::com::IUnknown* container, const QUuid& sinkIid) : container_(container), sinkIid_(sinkIid) {}
    ~ConnectionPoint() override;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
    std::uint32_t AddRef() override { return container_->AddRef(); }
    std::uint32_t Release() override { return container_->Release(); }
    platform::com::HRESULT GetConnectionInterface(QUuid* iid) override;
    // The sink must answer the connection point's interface; it is kept with a reference.
    platform::com::HRESULT Advise(platform::com::IUnknown* sink, std::uint32_t* cookie) override;
    platform::com::HRESULT Unadvise(std::uint32_t cookie) override;
    std::size_t sinkCount() const { return sinks_.size(); }

private:
    platform::com::IUnknown* container_;
    QUuid sinkIid_;
    std::map<std::uint32_t, platform::com::IUnknown*> sinks_;
    std::uint32_t nextCookie_ = 1;
};

}  // namespace tape
