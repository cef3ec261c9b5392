/*
 * Connects the label designer to an address-correction library and to a postage automation object,
 * either of which may be absent. TAddressFixer loads the library from the folder in the settings
 * file and looks up its entry points by name; correctAddress passes a text through it in a byte
 * buffer. Initialize is left to the caller, as neither the constructor nor correctAddress runs it.
 * TPCPostage checks the registry once, creates its object at the first request and keeps it until
 * destruction. An absent library or service shows as false, nullopt or an empty path.
 */
#include "labeldesigner/addressbook/addresscorrection.h"

#include "platform/com/activation.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/registrystore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cstring>

namespace labeldesigner {

using namespace platform::com;

QString addressFixerSettingsFile() { return platform::localPath(QStringLiteral("C:\\Windows\\AddrFixr.ini")); }

// A home directory already in the settings wins, whatever programFolder holds. Any exception on
// the way counts as not installed.
bool installAddressFixer(const QString& programFolder, const QString& settingsFile) {
    try {
        if (!platform::ini::read(settingsFile, QStringLiteral("Settings"), QStringLiteral("Home Directory"), {}).isEmpty())
            return true;
        // Tested before writing, so the settings never get a folder that lacks the library.
        if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("Addrfx32.so")))) return false;
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        // Stored in Windows form; the TAddressFixer constructor turns it back into a local path.
        platform::ini::write(settingsFile, QStringLiteral("Settings"), QStringLiteral("Home Directory"),
                             platform::windowsPath(programFolder));
        return true;
    } catch (...) {
        return false;
    }
}

// Does not report failure: without a readable home or a loadable library, Loaded just stays false.
TAddressFixer::TAddressFixer(const QString& settingsFile, intptr_t window) : mainWindow(window) {
    try {
        HomeDirectory = platform::ini::read(settingsFile, QStringLiteral("Settings"), QStringLiteral("Home Directory"), {});
    } catch (...) {
        HomeDirectory.clear();
    }
    if (HomeDirectory.isEmpty()) return;
    const QString home = platform::localPath(HomeDirectory);
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so the guard is set before the change and
    // also covers the early return.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    if (!QDir::setCurrent(home)) return;
    library_.setFileName(QDir(home).filePath(QStringLiteral("Addrfx32")));
    Loaded = library_.load();
}

// ACFINI is code inside the library, so it has to run before the unload.
TAddressFixer::~TAddressFixer() {
    if (Initialized) Finalize();
    if (Loaded) library_.unload();
    Loaded = Initialized = false;
}

// Once initialized, further calls return true without running ACINIT again. After a zero result
// the flag stays false and a later call tries again.
bool TAddressFixer::Initialize() {
    if (Loaded && !Initialized) {
        if (auto init = reinterpret_cast<ACInitFn>(library_.resolve("ACINIT"))) Initialized = init(mainWindow) != 0;
    }
    return Initialized;
}

// A library without this entry point gives false, the same as an address it did not correct.
bool TAddressFixer::CheckAddress(char* buffer, int size) {
    if (!Loaded || !buffer || size <= 0) return false;
    auto check = reinterpret_cast<ACCheckAddressFn>(library_.resolve("ACCHECKADDRESS"));
    return check && check(buffer, size, EnableSuggestions ? 1 : 0) != 0;
}

// Clearing the flag keeps the destructor from running ACFINI a second time.
void TAddressFixer::Finalize() {
    if (auto fini = reinterpret_cast<ACFiniFn>(library_.resolve("ACFINI"))) fini();
    Initialized = false;
}

std::optional<QString> correctAddress(TAddressFixer& fixer, const QString& text) {
    // Sizes count encoded bytes, not characters: 10 bytes get a buffer of 20, an empty text gets
    // 1. The zero fill behind the copied text ends the string.
    const QByteArray bytes = text.toLocal8Bit();
    // twice the text, as the library expects room to grow, and never less than the text and its NUL
    QByteArray buffer(std::max<qsizetype>(2 * bytes.size(), bytes.size() + 1), '\0');
    std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
    if (!fixer.CheckAddress(buffer.data(), int(buffer.size()))) return std::nullopt;
    buffer[buffer.size() - 1] = '\0';  // a library that filled the buffer still ends inside it
    return QString::fromLocal8Bit(buffer.constData()).trimmed();
}

// Only the registry key is looked up here, so a service installed later is not noticed by this
// object. An empty factory is replaced by one that creates the object through COM.
TPCPostage::TPCPostage(const platform::RegistryStore& registry, const PostageServiceSettings& settings, Factory factory)
    : settings_(settings), factory_(std::move(factory)) {
    Installed = registry.keyExists(platform::RegistryRoot::LocalMachine, settings_.registryKey);
    if (!factory_)
        factory_ = [](const QString& progId) -> IDispatch* {
            void* object = nullptr;
            return succeeded(createInstance(progId, IDispatch::iid, &object)) ? static_cast<IDispatch*>(object) : nullptr;
        };
}

// Gives back the single reference the factory handed over.
TPCPostage::~TPCPostage() {
    if (service_) service_->Release();
}

// An object already made is reused. A failed creation is not remembered, so the next request tries
// again.
bool TPCPostage::Connect() {
    if (!Installed) return false;
    if (service_) return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, so the wait cursor cannot stay behind.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        service_ = factory_(settings_.progId);
    } catch (...) {
        service_ = nullptr;
    }
    return service_ != nullptr;
}

// True means the method was invoked; its return value is dropped. An exception from invokeByName
// passes on to the caller.
bool TPCPostage::call(const QString& method, std::vector<Variant> args) {
    if (!Connect()) return false;
    invokeByName(service_, method, InvokeKind::Method, args);
    return true;
}

// An empty list returns before Connect, so it does not create the service object.
bool TPCPostage::PrintPostage(const QStringList& addresses) {
    if (addresses.isEmpty()) return false;
    return call(QStringLiteral("PrintPostage"),
                {addresses.size() == 1 ? Variant(addresses.first()) : Variant(addresses)});
}

bool TPCPostage::PurchasePostage() { return call(QStringLiteral("PurchasePostage"), {}); }

bool TPCPostage::ViewPostalRates() { return call(QStringLiteral("ViewPostalRates"), {}); }

// Its three functions are empty, so available() is false and FindPostageProgram stops after the
// registry.
WindowsInstaller& windowsInstaller() {
    static WindowsInstaller none;  // no installer on this system
    return none;
}

// If the App Paths key exists it settles the search: with no readable value the result is empty
// and the installer is not asked.
QString FindPostageProgram(const platform::RegistryStore& registry, const WindowsInstaller& installer) {
    const QString appPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Postavo.exe");
    if (registry.keyExists(platform::RegistryRoot::LocalMachine, appPaths)) {
        const auto v = registry.value(platform::RegistryRoot::LocalMachine, appPaths, QString());
        return v ? v->toText() : QString();
    }
    if (!installer.available()) return {};
    for (int i = 0;; ++i) {
        const std::optional<QString> product = installer.enumProducts(i);
        if (!product) return {};
        const std::optional<QString> name = installer.productInfo(*product, QStringLiteral("InstalledProductName"));
        // Products whose name cannot be read are passed over, and only the first 259 characters of
        // a name are searched.
        if (!name || !name->left(259).contains(QStringLiteral("Postavo"))) continue;
        QString path;
        // The first product with a matching name decides: if it is not installed locally, later
        // products are not tried.
        if (installer.componentPath(*product, *product, &path) != kInstallStateLocal) return {};
        // The name is appended as it stands, so the folder must come with its closing separator.
        return path + QStringLiteral("Postavo.exe");
    }
}

}  // namespace labeldesigner
