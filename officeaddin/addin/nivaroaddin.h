#pragma once
// The add-in object CNivaroAddIn (coclass NivaroAddIn): Word, Outlook or Excel creates it by its
// ProgID at start and connects it through _IDTExtensibility2. It keeps the application object,
// tells which of the three hosts it is in, and owns that host's object and the print servers.
#include "officeaddin/excel/exceladdin.h"
#include "platform/com/aggregatable.h"
#include "officeaddin/outlook/outlookaddin.h"
#include "officeaddin/word/wordaddin.h"

#include <memory>

namespace officeaddin {

using platform::com::Variant;

inline const QUuid kNivaroAddInClsid{"{564793DF-A01B-4FC6-B89D-4380918FD077}"};
inline const QUuid kTypeLibId{"{9A338B2E-59E2-4EF8-9EEC-9B9E3837669C}"};
inline const QUuid kAppId{"{9BE9FEAA-9ED1-4BD7-B7D2-0D67DE41BACF}"};
inline constexpr const char* kNivaroAddInProgId = "MarloxOfficeAddIn.NivaroAddIn";

// The Office add-in connection interface, a dual one: late-bound hosts reach its methods through
// its IDispatch part.
struct _IDTExtensibility2 : IDispatch {
    static const QUuid iid;  // {B65AD801-ABAF-11D0-BB8B-00A0C90F2744}
    virtual HRESULT OnConnection(IDispatch* application, std::int32_t connectMode, IDispatch* addInInst,
                                 const Variant& custom) = 0;
    virtual HRESULT OnDisconnection(std::int32_t removeMode, const Variant& custom) = 0;
    virtual HRESULT OnAddInsUpdate(const Variant& custom) = 0;
    virtual HRESULT OnStartupComplete(const Variant& custom) = 0;
    virtual HRESULT OnBeginShutdown(const Variant& custom) = 0;
};

// The add-in's own dual interface; it has no members beyond IDispatch.
struct INivaroAddIn : IDispatch {
    static const QUuid iid;  // {3830E328-35F3-4D5A-8D8A-DE6628661A07}
};

struct ISupportErrorInfo : platform::com::IUnknown {
    static const QUuid iid;  // {DF0B3D60-548F-101B-8E65-08002B2BD119}
    virtual HRESULT InterfaceSupportsErrorInfo(const QUuid& iid) = 0;
};

// Alone, or aggregated by an outer object that keeps its inner unknown.
class CNivaroAddIn : public platform::com::AggregatableObject,
                     public _IDTExtensibility2,
                     public ISupportErrorInfo {
public:
    explicit CNivaroAddIn(IUnknown* outer = nullptr);

    COM_DELEGATING_UNKNOWN
    HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind, std::vector<Variant>& args,
                   Variant* result) override;
    HRESULT InterfaceSupportsErrorInfo(const QUuid& iid) override;

    HRESULT OnConnection(IDispatch* application, std::int32_t connectMode, IDispatch* addInInst,
                         const Variant& custom) override;
    HRESULT OnDisconnection(std::int32_t removeMode, const Variant& custom) override;
    HRESULT OnAddInsUpdate(const Variant& custom) override;
    HRESULT OnStartupComplete(const Variant& custom) override;
    HRESULT OnBeginShutdown(const Variant& custom) override;

    // The host object of the application it runs in; at most one is set.
    CExcelAddIn* excelHost() const { return excel_.get(); }
    CWordAddIn* wordHost() const { return word_.get(); }
    COutlookAddIn* outlookHost() const { return outlook_.get(); }
    OutsideServers& servers() { return servers_; }
    bool CreateOutsideServers() { return servers_.create(); }

protected:
    ~CNivaroAddIn() override;
    void* findInterface(const QUuid& iid) override;

private:
    // INivaroAddIn's own dispatch part: no members, so no name is known and nothing is invoked.
    struct OwnInterface final : INivaroAddIn {
        explicit OwnInterface(CNivaroAddIn& o) : owner(o) {}
        HRESULT QueryInterface(const QUuid& iid, void** out) override { return owner.controllingUnknown()->QueryInterface(iid, out); }
        std::uint32_t AddRef() override { return owner.controllingUnknown()->AddRef(); }
        std::uint32_t Release() override { return owner.controllingUnknown()->Release(); }
        HRESULT GetIDsOfNames(const QString&, platform::com::DISPID*) override { return platform::com::DISP_E_UNKNOWNNAME; }
        HRESULT Invoke(platform::com::DISPID, platform::com::InvokeKind, std::vector<Variant>&, Variant*) override {
            return platform::com::DISP_E_MEMBERNOTFOUND;
        }
        CNivaroAddIn& owner;
    };
    OwnInterface own_{*this};
    ComPtr<IDispatch> application_;
    OutsideServers servers_;
    std::unique_ptr<CExcelAddIn> excel_;
    std::unique_ptr<CWordAddIn> word_;
    std::unique_ptr<COutlookAddIn> outlook_;
};

// The major version of a host's Version text: the leading digits of its first non-empty piece
// between "."; 0 when there is none.
int majorVersionOf(const QString& version);

// The module's live objects and locks, for DllCanUnloadNow.
platform::com::ModuleCount& moduleCount();

}  // namespace officeaddin
