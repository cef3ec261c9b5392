/*
 * Loads the user's settings at start and stores them again, from two places: the registry for most
 * values, and an INI file for the paper history and word lists. Reading takes the registry values
 * either from the user's own key or, until that key is marked as initialised, from the
 * installation defaults under the machine root. `writeUserSettings` writes only to the user's key
 * and sets that mark, so the next read switches over. The `regvalue` readers return nothing for a
 * missing or wrongly typed value, and the caller then puts in its default.
 */
#include "labeldesigner/main/usersettings.h"

#include "labeldesigner/common/utilities.h"
#include "platform/inifile.h"
#include "platform/registrystore.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace labeldesigner {

using platform::RegistryRoot;
using platform::RegistryStore;
using platform::RegistryValue;
namespace RegType = platform::RegType;

namespace {

// `kBase` is used in the user's hive, while `kDefaults` holds the same subkeys in the machine
// hive. `kUrls` is read from the machine hive whether or not the user's settings are initialised.
const QString kBase = QStringLiteral("SOFTWARE\\Marlox\\Nivaro");
const QString kDefaults = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Defaults");
const QString kUrls = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\URLs");
const QString kRecent = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Recent Files");

RegistryRoot rootOf(bool machine) { return machine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser; }

// Ties an INI key to its standard list and to the settings member it fills, so that reading,
// falling back and writing all loop over one table. A new list needs only a row here and a member
// in `UserSettings`.
struct WordList {
    const char* name;
    const char* standard;
    QString UserSettings::* field;
};
const WordList kWordLists[] = {
    {"Company Identifiers 1",
     "Inc.|Incorporated|Co.|Company|International|Corporation|Ltd.|Corp.|Corp|Co|Inc|Service|Svc|Svc.|And|Of|The",
     &UserSettings::companyIdentifiers1},
    {"Company Identifiers 2",
     "Center|Ctr|Ctr.|Auto|American|Church|Shop|Association|Assoc|Assoc.|Airlines|Video|Systems|Sales|Restaurant|Bank|"
     "All|Group",
     &UserSettings::companyIdentifiers2},
    {"Company Identifiers 3",
     "Department|Dept|Dept.|Realty|Club|Clinic|Express|Cleaners|Inn|Hotel|Travel|School|Insurance|Office|LLC",
     &UserSettings::companyIdentifiers3},
    {"Prefixed Salutations", "Dr.|Mr.|Mrs.|Mr and Mrs.|The Honorable|Capt.|Pvt.", &UserSettings::prefixedSalutations},
    {"Postfixed Honoraries", "Sr|Sr.|Jr|Jr.|Esq.|III|IV|PhD.|MD|M.D.", &UserSettings::postfixedHonoraries},
};

// The key names of one INI section, in file order.
QStringList iniSectionKeys(const QString& file, const QString& section) {
    QStringList keys;
    bool inside = false;
    for (const QString& raw : platform::readLines(file)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Case and blanks inside the brackets do not matter: `[ printer names ]` matches
            // `Printer Names`. A line that opens a bracket without closing it ends the current
            // section.
            inside = line.endsWith(u']') && line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inside || line.startsWith(u';')) continue;
        const qsizetype eq = line.indexOf(u'=');
        // Greater than 0 drops both lines without `=` and lines with no name before it.
        if (eq > 0) keys << line.left(eq).trimmed();
    }
    return keys;
}

// Recent files from a key of either hive, in creation order.
QStringList readRecentFiles(const RegistryStore& store, bool machine, const QString& key) {
    QStringList list;
    const RegistryRoot root = rootOf(machine);
    if (!store.keyExists(root, key)) return list;
    for (const QString& name : store.valueNames(root, key))
        if (const auto v = store.value(root, key, name); v && (v->type == RegType::Sz || v->type == RegType::ExpandSz))
            list << v->toText();
    return list;
}

}  // namespace

namespace regvalue {

// Stored as an unsigned 32-bit value and cast back, so 0xFFFFFFFF reads as -1. That lets a
// negative number such as -1 survive `writeUserSettings` and the next read.
std::optional<int> readInt(const RegistryStore& store, bool machine, const QString& key, const QString& name) {
    const auto v = store.value(rootOf(machine), key, name);
    if (!v || v->type != RegType::Dword || v->data.size() != 4) return std::nullopt;
    return static_cast<int>(v->toDword());
}

// Accepts a number, where anything but 0 is true, or the strings `0` and `1` with blanks around
// them. Other text, such as `yes`, gives nothing rather than false, so the caller's default
// applies.
std::optional<bool> readBool(const RegistryStore& store, bool machine, const QString& key, const QString& name) {
    const auto v = store.value(rootOf(machine), key, name);
    if (!v) return std::nullopt;
    if (v->type == RegType::Dword && v->data.size() == 4) return v->toDword() != 0;
    if (v->type == RegType::Sz) {
        const QString t = v->toText().trimmed();
        if (t == u"0") return false;
        if (t == u"1") return true;
    }
    return std::nullopt;
}

std::optional<QString> readText(const RegistryStore& store, bool machine, const QString& key, const QString& name) {
    const auto v = store.value(rootOf(machine), key, name);
    if (!v || (v->type != RegType::Sz && v->type != RegType::ExpandSz)) return std::nullopt;
    return v->toText();
}

}  // namespace regvalue

DesignerPaths DesignerPaths::inFolder(const QString& documents) {
    QDir().mkpath(documents);
    return {documents, documents + QStringLiteral("/MarloxLbl.INI")};
}

// Upper-cases the list and removes one closing bar, so `Inc.|Co.|` becomes `INC.|CO.`. Without
// that a split at the bars would give an empty last word. Only one bar goes: `A||` becomes `A|`.
QString normalisedWordList(const QString& list) {
    QString t = list.trimmed();
    if (t.endsWith(u'|')) t.chop(1);
    return t.toUpper();
}

// Limits a zoom in percent to 20 through 400: 10 becomes 20 and 500 becomes 400.
int clampedZoom(int zoom) { return std::clamp(zoom, 20, 400); }

// Only an exact match counts: 150 gives 150, while 120 gives 0, meaning none of the fixed steps.
int zoomActionFor(int zoom) {
    for (int z : {50, 75, 100, 150, 200})
        if (zoom == z) return z;
    return 0;
}

UserSettings readUserSettings(RegistryStore& store, const DesignerPaths& paths, int designWidth,
                              int designHeight, bool usEnglish) {
    UserSettings s;
    // 1. the INI file: paper history and word lists
    try {
        // The section only lists the printers, its values are ignored. The paper names stand in a
        // section of their own named after the printer.
        for (const QString& printer : iniSectionKeys(paths.iniFile, QStringLiteral("Printer Names"))) {
            TLastPrintedRec r;
            r.printerName = printer;
            r.paperName1 = platform::ini::read(paths.iniFile, printer, QStringLiteral("Paper Name 1"), QString());
            r.paperName2 = platform::ini::read(paths.iniFile, printer, QStringLiteral("Paper Name 2"), QString());
            s.lastPrinted.push_back(r);
        }
        for (const WordList& w : kWordLists)
            s.*(w.field) = normalisedWordList(platform::ini::read(paths.iniFile, QStringLiteral("Settings"),
                                                                   QString::fromLatin1(w.name),
                                                                   QString::fromLatin1(w.standard)));
    } catch (...) {
        // Only lists that are still empty get the standard words, so those read before the failure
        // are kept. Printers already collected stay as well.
        for (const WordList& w : kWordLists)
            if ((s.*(w.field)).isEmpty()) s.*(w.field) = normalisedWordList(QString::fromLatin1(w.standard));
    }

    // 2. addresses of the maker's pages
    auto url = [&](const char* name) {
        // A missing address becomes an empty string, not an error.
        return regvalue::readText(store, true, kUrls, QString::fromLatin1(name)).value_or(QString());
    };
    s.homePage = url("Home Page");
    s.techSupportPage = url(usEnglish ? "US Tech Support Page" : "Global Tech Support Page");
    s.orderLabelsPage = url("Order Labels Page");
    s.postavoPage = url("Postavo Page");

    // 3. the user's settings once initialised, else the installation defaults
    // the user's key is made when missing; one that cannot be made is read as the user's
    bool opened = true;
    try {
        store.createKey(RegistryRoot::CurrentUser, kBase);
    } catch (...) {
        opened = false;
    }
    // Creating the key does not set `Initialized`, so a new user has an existing key without the
    // mark and reads the installation defaults. If the key could not be created, `opened` is false
    // and the user's hive is read all the same, which also leaves `firstRun` false.
    const bool initialised =
        !opened || regvalue::readBool(store, false, kBase, QStringLiteral("Initialized")).value_or(false);
    const bool machine = !initialised;
    const QString base = initialised ? kBase : kDefaults;
    s.firstRun = !initialised;

    // 4. folders
    const QString dirs = base + QStringLiteral("\\Directories");
    // A stored value is returned even when it is empty, and its folder is not created. Only a
    // missing value leads to the default folder, which is made on the spot.
    auto dir = [&](const char* name, const char* folder, bool trimmed = false) {
        const auto v = regvalue::readText(store, machine, dirs, QString::fromLatin1(name));
        if (v) return trimmed ? v->trimmed() : *v;
        // the default folder in the documents folder is made, as the documents folder is
        const QString made = paths.documents + u'/' + QString::fromLatin1(folder);
        QDir().mkpath(made);
        return made;
    };
    s.labelDirectory = dir("Label Directory", "Label Files", true);
    s.clipartDirectory = dir("Clipart Directory", "Clipart");
    s.addressBookDirectory = dir("Address Book Directory", "Address Books");

    // 5. the plain reads
    const QString settings = base + QStringLiteral("\\Settings");
    auto text = [&](const char* name, const QString& def = QString()) {
        return regvalue::readText(store, machine, settings, QString::fromLatin1(name)).value_or(def);
    };
    const QString plainAddressBook = text("Address Book");
    const QString plainLogo = text("Default Logo File");
    // Serves as the default for the flag read further down. It makes a difference when the value
    // is an expandable string `1`, which `readText` accepts and `readBool` does not.
    const bool plainMetric = text("Metric Units") == u"1";

    // 6. recent files: the missing ones dropped from the last up, then cut to ten
    try {
        QStringList recent = readRecentFiles(store, machine, base + QStringLiteral("\\Recent Files"));
        // Going backwards keeps the indexes still to be visited valid after `removeAt`. Missing
        // files go before the cut, so they use up no places: of twelve entries with the first
        // three missing, nine remain, where cutting first would leave seven.
        for (qsizetype i = recent.size() - 1; i >= 0; --i)
            if (!QFileInfo::exists(recent[i])) recent.removeAt(i);
        while (recent.size() > kMaxRecentFiles) recent.removeLast();
        s.recentFiles = recent;
    } catch (...) {
        // A failure here costs only the recent files; the rest of the settings are still read.
        s.recentFiles.clear();
    }

    // 7. the settings table
    auto flag = [&](const char* name, bool def) {
        return regvalue::readBool(store, machine, settings, QString::fromLatin1(name)).value_or(def);
    };
    auto number = [&](const char* name, int def) {
        return regvalue::readInt(store, machine, settings, QString::fromLatin1(name)).value_or(def);
    };
    s.displayRulers = flag("Display Rulers", true);
    s.autoPrint = flag("Auto Print", false);
    s.allowFiveDigitBarcodes = flag("Allow 5 Digit Barcodes", false);
    s.metricUnits = flag("Metric Units", plainMetric);
    s.showPrintDialog = flag("Show Print Dialog", true);
    s.hideNonRegionalLabels = flag("Hide Non-Regional Labels", true);
    s.defaultCopyCount = number("Default Copy Count", 1);
    s.zoom = number("Zoom", 100);
    s.showShadows = flag("Show Shadows", true);
    s.enableAddressFixer = flag("Enable Address Fixer", true);
    s.minimizeToTray = flag("Minimize to System Tray", false);
    s.quickPrintFromTray = flag("Quick Print from System Tray", false);
    s.startAsTray = flag("Start as System Tray Application", false);
    s.suppressSavePrompt = flag("Suppress Save File Prompt", false);
    // The value name is spelled this way in `writeUserSettings` too. Both must stay the same, or
    // the stored setting is no longer found.
    s.suppressLabelSizePrompt = flag("Supress Checke Label Size Prompt", false);
    s.showSidebarCaptions = flag("Show Sidebar Icon Caption", true);
    s.defaultReturnAddress = text("Default Return Address").trimmed();
    s.defaultFont = text("Default Font", QStringLiteral("Arial, 12"));
    s.setPrinterMode = flag("Set Printer Mode", true);
    s.printDefaultString = flag("Print Default String", false);
    // The default -1 differs from both 0 and 1, so a value that was never stored can be told from
    // either.
    s.importAddressAsIs = number("Import Address As Is", -1);
    s.currentPrinter = text("Current Printer");
    s.loadLastUsedFile = flag("Load Last Used File", false);
    const QString startupLabel = text("Startup Label");
    const QString labelFile = text("Label File");
    s.defaultLogoFile = text("Default Logo File", plainLogo);
    s.addressBook = text("Address Book", plainAddressBook);
    s.showAddressBook = flag("Show Address Book", true);
    s.lastUsedShellAddIn = text("Last Used Shell Add-In");

    const QString window = base + QStringLiteral("\\Window Settings");
    auto windowValue = [&](const char* name, int def) {
        return regvalue::readInt(store, machine, window, QString::fromLatin1(name)).value_or(def);
    };
    // Without stored values the window gets the size handed in by the caller, at position 0, 0.
    s.left = windowValue("Left", 0);
    s.top = windowValue("Top", 0);
    s.width = windowValue("Width", designWidth);
    s.height = windowValue("Height", designHeight);
    s.state = windowValue("State", 0);

    // 9. the start file
    if (s.loadLastUsedFile) {
        // Only one of the two names is taken over into the settings; the other member keeps its
        // initial value. `writeUserSettings` has to allow for that with `Label File`.
        s.startupLabel = startupLabel;
        s.startFile = startupLabel;
    } else {
        s.labelFile = labelFile;
        s.startFile = labelFile;
    }
    return s;
}

void writeUserSettings(RegistryStore& store, const DesignerPaths& paths, const UserSettings& s,
                       const WriteContext& context) {
    // A copy count of -1 stops the whole save, the INI part included, so everything stored before
    // stays untouched.
    if (s.defaultCopyCount == -1) return;
    const RegistryRoot user = RegistryRoot::CurrentUser;
    store.createKey(user, kBase);
    // From here on `readUserSettings` takes the values from this key and no longer from the
    // installation defaults. A setting not written below therefore falls back to the default in
    // the code, not to the installation's value.
    store.setValue(user, kBase, QStringLiteral("Initialized"), RegistryValue::dword(1));
    const QString dirs = kBase + QStringLiteral("\\Directories");
    store.createKey(user, dirs);
    store.setValue(user, dirs, QStringLiteral("Label Directory"), RegistryValue::text(s.labelDirectory));
    store.setValue(user, dirs, QStringLiteral("Clipart Directory"), RegistryValue::text(s.clipartDirectory));
    store.setValue(user, dirs, QStringLiteral("Address Book Directory"), RegistryValue::text(s.addressBookDirectory));

    const QString settings = kBase + QStringLiteral("\\Settings");
    const QString window = kBase + QStringLiteral("\\Window Settings");
    store.createKey(user, settings);
    store.createKey(user, window);
    auto put = [&](const QString& key, const char* name, const RegistryValue& v) {
        store.setValue(user, key, QString::fromLatin1(name), v);
    };
    auto flag = [&](const char* name, bool v) { put(settings, name, RegistryValue::dword(v ? 1 : 0)); };
    // The cast keeps the bit pattern, so -1, or the position of a window left of the main screen,
    // is stored as a large unsigned number that `readInt` turns back.
    auto number = [&](const QString& key, const char* name, int v) {
        put(key, name, RegistryValue::dword(static_cast<quint32>(v)));
    };
    auto text = [&](const char* name, const QString& v) { put(settings, name, RegistryValue::text(v)); };
    flag("Display Rulers", s.displayRulers);
    flag("Auto Print", s.autoPrint);
    flag("Metric Units", s.metricUnits);
    flag("Allow 5 Digit Barcodes", s.allowFiveDigitBarcodes);
    number(settings, "Default Copy Count", s.defaultCopyCount);
    flag("Enable Address Fixer", s.enableAddressFixer);
    number(settings, "Import Address As Is", s.importAddressAsIs);
    // If the label printers were not listed, the stored choice is left alone instead of being
    // replaced.
    if (context.labelPrintersListed) text("Current Printer", s.currentPrinter);
    number(settings, "Zoom", s.zoom);
    flag("Show Shadows", s.showShadows);
    flag("Minimize to System Tray", s.minimizeToTray);
    flag("Quick Print from System Tray", s.quickPrintFromTray);
    flag("Start as System Tray Application", s.startAsTray);
    flag("Show Print Dialog", s.showPrintDialog);
    flag("Hide Non-Regional Labels", s.hideNonRegionalLabels);
    text("Default Font", s.defaultFont);
    flag("Suppress Save File Prompt", s.suppressSavePrompt);
    flag("Supress Checke Label Size Prompt", s.suppressLabelSizePrompt);
    flag("Show Sidebar Icon Caption", s.showSidebarCaptions);
    text("Default Return Address", s.defaultReturnAddress);
    flag("Load Last Used File", s.loadLastUsedFile);
    text("Startup Label", s.startupLabel);
    flag("Set Printer Mode", s.setPrinterMode);
    number(window, "Left", s.left);
    number(window, "Top", s.top);
    number(window, "Width", s.width);
    number(window, "Height", s.height);
    number(window, "State", s.state);
    // With `loadLastUsedFile` on, `readUserSettings` never filled `labelFile`; writing it then
    // could wipe the stored name. Skipping it keeps the name for when the option is turned off
    // again.
    if (!s.loadLastUsedFile) text("Label File", s.labelFile);
    text("Default Logo File", s.defaultLogoFile);
    // These two values come from the context, that is from the state of the address book at the
    // time of saving, and not from `s`. With `keepAddressBookValues` the stored ones stay.
    if (!context.keepAddressBookValues) {
        text("Address Book", context.openAddressBook);
        flag("Show Address Book", context.addressBookShowing);
    }
    text("Last Used Shell Add-In", context.activeShellAddIn);
    // "Print Default String" is read only: a value set outside the program stays

    WriteRegistryFileList(store, kRecent, s.recentFiles);

    try {
        for (const TLastPrintedRec& r : s.lastPrinted) {
            // The entry has no value because `iniSectionKeys` reads only its name. It must be
            // there for the next start to find the printer's own section, which the two lines
            // below fill.
            platform::ini::write(paths.iniFile, QStringLiteral("Printer Names"), r.printerName, QString());
            platform::ini::write(paths.iniFile, r.printerName, QStringLiteral("Paper Name 1"), r.paperName1);
            platform::ini::write(paths.iniFile, r.printerName, QStringLiteral("Paper Name 2"), r.paperName2);
        }
        for (const WordList& w : kWordLists)
            platform::ini::write(paths.iniFile, QStringLiteral("Settings"), QString::fromLatin1(w.name), s.*(w.field));
    } catch (...) {
        // the paper history and word lists stay as they were
    }
}

}  // namespace labeldesigner
