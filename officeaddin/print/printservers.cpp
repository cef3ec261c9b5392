#include "officeaddin/print/printservers.h"

#include "platform/com/activation.h"

namespace officeaddin {

using namespace platform::com;

const QUuid IContactInfoRecord::iid{"{C75DA235-18D2-4996-9E8E-9FD77C7B0124}"};
const QUuid IAddInPrintLabels::iid{"{D846DB9F-6C19-4F2A-9DF7-22A539F53724}"};

namespace {

ServerFactory defaults() {
    return [](const QString& progId, ComPtr<IDispatch>* out) {
        return createInstance(progId, IDispatch::iid, out->out());
    };
}

ServerFactory& factory() {
    static ServerFactory f = defaults();
    return f;
}

void call(IDispatch* server, DISPID id, std::vector<Variant> args) {
    if (!server) raise(E_POINTER);
    Variant result;
    const HRESULT h = server->Invoke(id, InvokeKind::Method, args, &result);
    if (failed(h)) raise(h, takeErrorInfo());
}

}  // namespace

ServerFactory& outsideServerFactory() { return factory(); }
void resetOutsideServerFactory() { factory() = defaults(); }

bool OutsideServers::create() {
    for (auto [slot, progId] : {std::pair{&print, kPrintServerProgId}, std::pair{&contact, kContactServerProgId}}) {
        if (*slot) continue;
        ComPtr<IDispatch> server;
        if (succeeded(factory()(QString::fromLatin1(progId), &server)) && server) *slot = std::move(server);
    }
    return print && contact;
}

void OutsideServers::release() {
    print.reset();
    contact.reset();
}

void addLabelText(IDispatch* printServer, const QString& text) { call(printServer, 1, {Variant(text)}); }

void showPrintDialog(IDispatch* printServer) { call(printServer, 3, {Variant(std::int32_t(0)), Variant(true)}); }

void setHelpTopicIfAny(IDispatch* printServer, const QString& helpFile, int helpIndex) {
    if (!helpFile.isEmpty() && helpIndex >= 0) call(printServer, 4, {Variant(helpFile), Variant(std::int32_t(helpIndex))});
}

void setContactField(IDispatch* contactServer, const QString& key, const QString& value) {
    call(contactServer, 2, {Variant(key), Variant(value)});
}

}  // namespace officeaddin
