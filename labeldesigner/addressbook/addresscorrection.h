#pragma once
// Address correction and Internet postage, over outside services that need not be there:
//
//  - `TAddressFixer` wraps the address-correction library Addrfx32 (its folder from
//    "Home Directory" in [Settings] of AddrFixr.ini in the Windows folder): ACINIT, then
//    ACCHECKADDRESS corrects a text in place in a buffer of a given size, ACFINI at the end;
//  - `TPCPostage` reaches the postage service's automation object (created at the first use,
//    only when the service's registry key is there): PrintPostage with one address text or an
//    array of texts, PurchasePostage, ViewPostalRates;
//  - `FindPostageProgram` locates the maker's postage program: App Paths first, else the
//    installer's list of installed products.
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/com/com.h"

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

// The library's entry points.
extern "C" {
using ACInitFn = unsigned char (*)(intptr_t mainWindow);
using ACCheckAddressFn = unsigned char (*)(char* buffer, int32_t size, int32_t suggestions);
using ACFiniFn = void (*)();
}

// AddrFixr.ini in the Windows folder of the station's drive C.
QString addressFixerSettingsFile();
// Our stand-in of the library beside the program is the station's address fixer: the settings
// file names the program folder as its home unless it names a home already. True when a home is set.
bool installAddressFixer(const QString& programFolder, const QString& settingsFile = addressFixerSettingsFile());

class TAddressFixer {
public:
    // Reads the library's home from the settings file and loads it from there (the current
    // folder is that home while loading and is restored in every case).
    explicit TAddressFixer(const QString& settingsFile = addressFixerSettingsFile(), intptr_t mainWindow = 0);
    ~TAddressFixer();
    TAddressFixer(const TAddressFixer&) = delete;
    TAddressFixer& operator=(const TAddressFixer&) = delete;

    bool EnableSuggestions = false;
    bool Loaded = false;
    bool Initialized = false;
    QString HomeDirectory;
    intptr_t mainWindow = 0;

    bool Initialize();
    // The text in a writable buffer of `size` bytes, corrected in place; false when it was not.
    bool CheckAddress(char* buffer, int size);
    void Finalize();

private:
    QLibrary library_;
};

// One address corrected: the text in a buffer of twice its length (room for the NUL even for an
// empty text), the trimmed result; nullopt when the library does not correct it.
std::optional<QString> correctAddress(TAddressFixer& fixer, const QString& text);

// Where the postage service is found: its registry key (machine hive) and its ProgID.
struct PostageServiceSettings {
    QString registryKey = QStringLiteral("SOFTWARE\\Postavo\\Internet Postage");
    QString progId = QStringLiteral("Postavo.InternetPostage");
};

class TPCPostage {
public:
    // Makes the service's object (one reference, the caller's), nullptr when it cannot be made.
    using Factory = std::function<platform::com::IDispatch*(const QString& progId)>;
    TPCPostage(const platform::RegistryStore& registry, const PostageServiceSettings& settings = {},
               Factory factory = {});
    ~TPCPostage();
    TPCPostage(const TPCPostage&) = delete;
    TPCPostage& operator=(const TPCPostage&) = delete;

    bool Installed = false;
    bool Connect();
    bool PrintPostage(const QStringList& addresses);  // one text alone, several as an array
    bool PurchasePostage();
    bool ViewPostalRates();
    platform::com::IDispatch* service() const { return service_; }

private:
    bool call(const QString& method, std::vector<platform::com::Variant> args);
    PostageServiceSettings settings_;
    Factory factory_;
    platform::com::IDispatch* service_ = nullptr;
};

// The installer's product list as the postage program's search reads it; on this system a
// stand-in of ours (no products unless one is given).
struct WindowsInstaller {
    // Product code of index i, nullopt past the last.
    std::function<std::optional<QString>(int index)> enumProducts;
    // A product's property (up to 259 characters), nullopt when it cannot be read.
    std::function<std::optional<QString>(const QString& product, const QString& property)> productInfo;
    // Installation state (3: installed locally) and the folder.
    std::function<int(const QString& product, const QString& component, QString* path)> componentPath;
    bool available() const { return enumProducts && productInfo && componentPath; }
};
WindowsInstaller& windowsInstaller();

constexpr int kInstallStateLocal = 3;
QString FindPostageProgram(const platform::RegistryStore& registry,
                           const WindowsInstaller& installer = windowsInstaller());

}  // namespace labeldesigner
