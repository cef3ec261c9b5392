/*
 * Replaces the two outside servers of the add-in, one for contact fields and one for printing,
 * with fakes that write their calls to a shared Recorder. Servers installs a factory that creates
 * a fake whenever the add-in asks for one by ProgID, and restores the usual factory when it is
 * destroyed. The print fake also looks into the contact fake, so a test can see which fields were
 * set at the moment a contact was added. Switches on Servers make a server unavailable or have it
 * refuse, and are copied into a print fake as it is created.
 */
#pragma once
// Recording fakes of the Office hosts and of the maker's print and contact-info servers.
#include "officeaddin/addin/nivaroaddin.h"

#include <QMap>
#include <QStringList>

namespace fakes {

using namespace officeaddin;
using namespace platform::com;

// One call on a server: "AddLabelText(text)", "SetContactField(KEY=value)", ...
struct Recorder {
    // One list for both servers, so the order of calls between them can be checked too.
    QStringList calls;
};

// QueryInterface of a server offering IDispatch and one custom interface I.
template <class I, class T>
HRESULT dispatchAnd(T* self, const QUuid& iid, void** out) {
    // Both ids give the IDispatch base. The object has two interface bases, so a conversion to
    // IUnknown has to go through one of them, and COM expects the same IUnknown pointer each time.
    if (iid == IUnknown::iid || iid == IDispatch::iid) *out = static_cast<IDispatch*>(self);
    else if (iid == I::iid) *out = static_cast<I*>(self);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Reached only when an interface was found; a refusal must not leave a reference behind.
    self->AddRef();
    return S_OK;
}

class ContactServer : public ComObject<IDispatch, IContactInfoRecord> {
public:
    explicit ContactServer(Recorder& r) : rec_(r) {}
    QMap<QString, QString> fields;
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return dispatchAnd<IContactInfoRecord>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        // Accepts one member, id 2 with a key and a value; a wrong number of arguments gets the
        // same error as an unknown id.
        if (id != 2 || args.size() != 2) return DISP_E_MEMBERNOTFOUND;
        // A repeated key overwrites the earlier value here, while the recorder keeps both calls.
        fields[args[0].toString()] = args[1].toString();
        rec_.calls << "SetContactField(" + args[0].toString() + "=" + args[1].toString() + ")";
        return S_OK;
    }

private:
    Recorder& rec_;
};

class PrintServer : public ComObject<IDispatch, IAddInPrintLabels> {
public:
    explicit PrintServer(Recorder& r) : rec_(r) {}
    bool layoutsRegistered = false;
    bool refuseContacts = false;
    bool dialogFails = false;
    // Copies, not references: fields set for the next contact don't change the maps stored here.
    std::vector<QMap<QString, QString>> contacts;  // the contact server's fields at each AddContact
    ContactServer* contactServer = nullptr;

    HRESULT QueryInterface(const QUuid& iid, void** out) override { return dispatchAnd<IAddInPrintLabels>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString&, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
        switch (id) {
        case 1: rec_.calls << "AddLabelText(" + args.at(0).toString() + ")"; return S_OK;
        case 3:
            // Fails before recording, so a failed dialog leaves no entry. AddContact below does
            // the opposite and records the refused call as well.
            if (dialogFails) return E_FAIL;
            rec_.calls << QString("ShowPrintDialog(%1,%2)").arg(args.at(0).toInt()).arg(args.at(1).toBool() ? "true" : "false");
            return S_OK;
        case 4: rec_.calls << QString("SetHelpTopic(%1,%2)").arg(args.at(0).toString()).arg(args.at(1).toInt()); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
    HRESULT AddContact(IContactInfoRecord* record) override {
        rec_.calls << "AddContact";
        if (refuseContacts || !record) return E_FAIL;
        // Without a linked contact server an empty map is stored, so the size of contacts still
        // equals the number of contacts accepted.
        contacts.push_back(contactServer ? contactServer->fields : QMap<QString, QString>{});
        return S_OK;
    }
    HRESULT SetInputMode(std::int32_t mode) override {
        rec_.calls << QString("SetInputMode(%1)").arg(mode);
        return S_OK;
    }
    HRESULT IsLayoutSetRegistered(const QString& set, std::int16_t* registered) override {
        // The answer below is a VARIANT_BOOL, in which true is -1 and not 1.
        rec_.calls << "IsLayoutSetRegistered(" + set + ")";
        *registered = layoutsRegistered ? -1 : 0;
        return S_OK;
    }
    HRESULT AddLayout(const QString& set, const QString& name, const QString&) override {
        // The third argument is accepted but not recorded.
        rec_.calls << "AddLayout(" + set + "," + name + ")";
        return S_OK;
    }

private:
    Recorder& rec_;
};

// Installs both servers as the add-in's outside servers for one test; either can be missing.
struct Servers {
    // Declared first and so destroyed last, after the kept servers that refer to it.
    Recorder rec;
    bool havePrint = true, haveContact = true;
    int created = 0;
    // Not an owner: the object is kept alive by keepPrint and replaced along with it when the next
    // print server is created.
    PrintServer* lastPrint = nullptr;
    ComPtr<IDispatch> keepPrint, keepContact;  // the last ones stay readable after the command
    PrintServer* makePrint() {
        lastPrint = new PrintServer(rec);
        return lastPrint;
    }
    // Read when a print server is created, so they must be set before the command runs; a later
    // change doesn't reach a server that already exists.
    bool layoutsRegistered = false, refuseContacts = false, dialogFails = false;
    Servers() {
        // The factory captures this, so the object has to stay where it is until its destructor
        // resets the factory.
        outsideServerFactory() = [this](const QString& progId, ComPtr<IDispatch>* out) -> HRESULT {
            if (progId == kPrintServerProgId && havePrint) {
                auto* p = makePrint();
                p->layoutsRegistered = layoutsRegistered;
                p->refuseContacts = refuseContacts;
                p->dialogFails = dialogFails;
                p->contactServer = nullptr;
                // adopt takes the reference from new and the assignment below adds one for the
                // caller, so the fake outlives the command and can be read afterwards.
                keepPrint = ComPtr<IDispatch>::adopt(p);
                *out = keepPrint;
                ++created;
                return S_OK;
            }
            if (progId == kContactServerProgId && haveContact) {
                contact = new ContactServer(rec);
                // Links the contact server to a print server that already exists; one created
                // later starts without a link and stores empty maps.
                if (lastPrint) lastPrint->contactServer = contact;
                keepContact = ComPtr<IDispatch>::adopt(contact);
                *out = keepContact;
                ++created;
                return S_OK;
            }
            return REGDB_E_CLASSNOTREG;
        };
    }
    ~Servers() { resetOutsideServerFactory(); }
    ContactServer* contact = nullptr;
};

}  // namespace fakes
