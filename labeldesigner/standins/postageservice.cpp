// Our stand-in of the Internet-postage service's automation object ("Postavo.InternetPostage"),
// an in-process server: PrintPostage takes one address text or an array of them, PurchasePostage
// and ViewPostalRates take none. Each call is written as a line to postage.log in the folder of
// MARLOX_POSTAGE_FOLDER (default: the station's "Postage" folder) and told in a message box
// unless that variable is set. Registering it writes the class and the service's key
// HKLM "SOFTWARE\Postavo\Internet Postage" that the label designer looks for.
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

using namespace platform::com;

namespace {

const QUuid kPostageClsid{"{5E0B7C2A-8F43-4B8E-9D6B-2C7A4E19B3D1}"};
const QString kProgId = QStringLiteral("Postavo.InternetPostage");
const QString kServiceKey = QStringLiteral("SOFTWARE\\Postavo\\Internet Postage");
ModuleCount moduleCount;

void record(const QString& line) {
    const QString env = qEnvironmentVariable("MARLOX_POSTAGE_FOLDER");
    const QString folder = env.isEmpty() ? QDir(platform::stationHome()).filePath(QStringLiteral("Postage")) : env;
    QDir().mkpath(folder);
    QFile log(QDir(folder).filePath(QStringLiteral("postage.log")));
    if (log.open(QIODevice::Append | QIODevice::Text)) log.write((line + u'\n').toUtf8());
    if (env.isEmpty()) QMessageBox::information(nullptr, QStringLiteral("Internet Postage"), line);
}

class PostageService : public ComObject<IDispatch> {
public:
    PostageService() { moduleCount.add(); }
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IDispatch>(this, iid, out); }
    HRESULT GetIDsOfNames(const QString& name, DISPID* id) override {
        static const DispatchName names[] = {{"PrintPostage", 1}, {"PurchasePostage", 2}, {"ViewPostalRates", 3}};
        return findDispId(names, 3, name, id);
    }
    HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant*) override {
        if (kind != InvokeKind::Method) return DISP_E_MEMBERNOTFOUND;
        if (id == 1 && args.size() == 1) {
            const QStringList addresses =
                args[0].type() == Variant::Type::Strings ? args[0].toStrings() : QStringList{args[0].toString()};
            QStringList shown;
            for (const QString& a : addresses) shown << QString(a).replace(QStringLiteral("\r\n"), QStringLiteral(", "));
            record(QStringLiteral("Postage for %1 address(es): %2").arg(addresses.size()).arg(shown.join(QStringLiteral(" / "))));
            return S_OK;
        }
        if (id == 2 && args.empty()) return record(QStringLiteral("Postage purchase requested")), S_OK;
        if (id == 3 && args.empty()) return record(QStringLiteral("Postal rates requested")), S_OK;
        return DISP_E_BADPARAMCOUNT;
    }

protected:
    ~PostageService() override { moduleCount.remove(); }
};


}  // namespace

extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** out) {
    if (*clsid != kPostageClsid) return *out = nullptr, CLASS_E_CLASSNOTAVAILABLE;
    auto* f = new ModuleClassFactory<PostageService>(moduleCount);
    const HRESULT h = f->QueryInterface(*iid, out);
    f->Release();
    return h;
}
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return moduleCount.idle() ? S_OK : S_FALSE; }
__attribute__((visibility("default"))) HRESULT DllRegisterServer() {
    ClassRegistration reg;
    reg.clsid = kPostageClsid;
    reg.progId = kProgId;
    reg.description = QStringLiteral("Internet postage service (stand-in)");
    reg.inprocServer = modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    const HRESULT h = registerClass(reg);
    if (failed(h)) return h;
    try {
        classRegistry().createKey(platform::RegistryRoot::LocalMachine, kServiceKey);
    } catch (...) {
        return SELFREG_E_CLASS;
    }
    return S_OK;
}
__attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
    try {
        classRegistry().deleteKey(platform::RegistryRoot::LocalMachine, kServiceKey);
    } catch (...) {
    }
    return unregisterClass(kPostageClsid, kProgId);
}
}
