#pragma once
// The label-printer maker's outside servers that the print commands use: the add-in print server,
// which collects label texts or contact records and shows the print dialog, and the contact-info
// server, which holds one contact's named fields. Both are created by ProgID and called late bound
// by dispatch id; a failing call throws ComError.
#include "officeaddin/hosts/hostmodel.h"

#include <functional>

namespace officeaddin {

using platform::com::ComPtr;
using platform::com::IDispatch;

inline constexpr const char* kPrintServerProgId = "MarloxAddIn.MarloxAddInPrint";
inline constexpr const char* kContactServerProgId = "MarloxAddIn.MarloxContactInfo";

// The contact-info server's record, handed to the print server as one contact.
struct IContactInfoRecord : platform::com::IUnknown {
    static const QUuid iid;
};

// The print server's custom interface for contacts and layouts.
struct IAddInPrintLabels : platform::com::IUnknown {
    static const QUuid iid;
    virtual HRESULT AddContact(IContactInfoRecord* record) = 0;
    virtual HRESULT SetInputMode(std::int32_t mode) = 0;
    virtual HRESULT IsLayoutSetRegistered(const QString& setName, std::int16_t* registered) = 0;
    virtual HRESULT AddLayout(const QString& setName, const QString& layoutName, const QString& layout) = 0;
};

// Creates a server's dispatch interface from its ProgID; COM creation by default, tests replace it.
using ServerFactory = std::function<HRESULT(const QString& progId, ComPtr<IDispatch>* out)>;
ServerFactory& outsideServerFactory();
void resetOutsideServerFactory();

// The two server slots of the add-in object: empty until a print command creates them, released
// at its end.
struct OutsideServers {
    ComPtr<IDispatch> print;
    ComPtr<IDispatch> contact;

    // Fills each empty slot; true when both are present. A failed creation leaves its slot empty.
    bool create();
    void release();
};

// Members of the print server and the contact-info server.
void addLabelText(IDispatch* printServer, const QString& text);
void showPrintDialog(IDispatch* printServer);
// SetHelpTopic, only with a help file and an index of 0 or more.
void setHelpTopicIfAny(IDispatch* printServer, const QString& helpFile, int helpIndex);
void setContactField(IDispatch* contactServer, const QString& key, const QString& value);

}  // namespace officeaddin
