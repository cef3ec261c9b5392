#pragma once
// The label designer's user settings: the registry base "SOFTWARE\Marlox\Nivaro" of the user (or,
// until the user's settings are initialised, the machine's "...\Defaults"), the printer paper
// history and the address word lists in the INI file of the documents folder, and the recent
// label files. Read once when the main window is made, written once when it goes.
//
// Values are typed: flags and numbers are read from 32-bit number values (a flag also from the
// texts "0"/"1"); a text where a number belongs, or a number value of another size, reads as the
// default.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

struct DesignerPaths {
    QString documents;  // "Marlox Label" in the common documents folder
    QString iniFile;    // documents + "/MarloxLbl.INI"
    // The paths of a documents folder (created when missing).
    static DesignerPaths inFolder(const QString& documents);
};

struct TLastPrintedRec {
    QString printerName, paperName1, paperName2;
    bool operator==(const TLastPrintedRec&) const = default;
};

struct UserSettings {
    // Directories
    QString labelDirectory, clipartDirectory, addressBookDirectory;
    // Settings
    bool displayRulers = true, autoPrint = false, allowFiveDigitBarcodes = false, metricUnits = false;
    bool showPrintDialog = true, hideNonRegionalLabels = true;
    int defaultCopyCount = -1;  // -1 until the settings were read
    int zoom = 100;
    bool showShadows = true, enableAddressFixer = true, minimizeToTray = false, quickPrintFromTray = false;
    bool startAsTray = false, suppressSavePrompt = false, suppressLabelSizePrompt = false;
    bool showSidebarCaptions = true;
    QString defaultReturnAddress, defaultFont = QStringLiteral("Arial, 12");
    bool setPrinterMode = true, printDefaultString = false;
    int importAddressAsIs = -1;
    QString currentPrinter;
    bool loadLastUsedFile = false;
    QString startupLabel, labelFile, defaultLogoFile, addressBook;
    bool showAddressBook = true;
    QString lastUsedShellAddIn;
    // Window Settings
    int left = 0, top = 0, width = 0, height = 0, state = 0;
    // lists
    QStringList recentFiles;  // newest first, at most 10
    std::vector<TLastPrintedRec> lastPrinted;
    QString companyIdentifiers1, companyIdentifiers2, companyIdentifiers3, prefixedSalutations, postfixedHonoraries;
    // URLs
    QString homePage, techSupportPage, orderLabelsPage, postavoPage;
    // derived
    bool firstRun = false;
    QString startFile;  // the label to open at start
};

constexpr int kMaxRecentFiles = 10;

// Reads every setting. designWidth/Height: the window's size when none is stored; usEnglish: the
// user's default language is US English (the technical support page).
// The user's key is made when it is missing.
UserSettings readUserSettings(platform::RegistryStore& store, const DesignerPaths& paths, int designWidth,
                              int designHeight, bool usEnglish);

struct WriteContext {
    bool labelPrintersListed = false;  // "Current Printer" is written only then
    bool keepAddressBookValues = false;  // started for automation or with parameters
    QString openAddressBook;             // the open book's file, empty when none
    bool addressBookShowing = false;
    QString activeShellAddIn;
};
// Writes the settings back (nothing while defaultCopyCount is -1). INI errors are swallowed.
void writeUserSettings(platform::RegistryStore& store, const DesignerPaths& paths, const UserSettings& s,
                       const WriteContext& context);

// A word list as it is used: trimmed, one trailing "|" dropped, upper-cased.
QString normalisedWordList(const QString& list);

// The zoom actions: the zoom shown for a stored value (held to 20..400) and the checked action's
// percent (50, 75, 100, 150, 200), 0 for "To Fit".
int clampedZoom(int zoom);
int zoomActionFor(int zoom);

// The registry values read the way the settings are read (typed; see above).
namespace regvalue {
std::optional<int> readInt(const platform::RegistryStore& store, bool machine, const QString& key, const QString& name);
std::optional<bool> readBool(const platform::RegistryStore& store, bool machine, const QString& key,
                             const QString& name);
std::optional<QString> readText(const platform::RegistryStore& store, bool machine, const QString& key,
                                const QString& name);
}  // namespace regvalue

}  // namespace labeldesigner
