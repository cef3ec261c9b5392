/*
 * Moves the plug-in's settings between the registry and plain structs, in the current user's hive.
 * An empty optional stands for a value that could not be read, and writing skips it, so reading a
 * printer's settings and writing them back does not create values that were absent. One table
 * pairs value names with struct members and drives both directions; the two values that depend on
 * the printer's capabilities are handled beside it.
 */
#include "tapeplugin/pane/panesettings.h"

#include "tapeplugin/common/helpers.h"

namespace tape {

namespace {

constexpr auto HKCU = platform::RegistryRoot::CurrentUser;

// The stored DWORD is reinterpreted as int, mirroring the cast in writeNumber, so a negative
// number survives: -1 is stored as 0xFFFFFFFF and comes back as -1.
std::optional<int> readNumber(const QString& key, const QString& name) {
    quint32 v = 0;
    if (!ReadRegDword(HKCU, key, name, v)) return std::nullopt;
    return int(v);
}

// Without a stored value the flag keeps what the caller put there, so the struct's initial values
// act as defaults. Any nonzero number counts as true.
void readFlag(const QString& name, bool& flag) {
    if (const auto v = readNumber(kPluginKey, name)) flag = *v != 0;
}

// An empty optional does not delete anything: a number stored earlier under that name stays.
void writeNumber(const QString& key, const QString& name, const std::optional<int>& v) {
    if (v) WriteRegDword(HKCU, key, name, quint32(*v));
}

// The values of a printer's subkey, in the order they are written.
struct Field {
    const char* name;
    std::optional<int> PrinterSettings::*value;
};
// These strings are the registry value names themselves. Changing one, even the spelling of
// "Cassete", would leave settings already stored under it unread.
constexpr Field kFields[] = {
    {"Label Length Mode", &PrinterSettings::lengthMode},
    {"Label Orientation", &PrinterSettings::orientation},
    {"Tape Width", &PrinterSettings::tapeWidth},
    {"Fixed Label Length", &PrinterSettings::fixedLength},
    {"Label Vertical Align", &PrinterSettings::verticalAlign},
    {"Label Horizontal Align", &PrinterSettings::horizontalAlign},
    {"Print Border", &PrinterSettings::border},
    {"Cassete Color Index", &PrinterSettings::cassetteColour},
    {"Last Printed Tape Width", &PrinterSettings::lastPrintedTape},
};

}  // namespace

void ReadPreferences(GlobalPreferences& p) {
    readFlag(QStringLiteral("Open Last Saved"), p.openLastSaved);
    readFlag(QStringLiteral("Print On Paste"), p.printOnPaste);
    readFlag(QStringLiteral("Debug"), p.debug);
}

void WritePreferences(const GlobalPreferences& p) {
    WriteRegDword(HKCU, kPluginKey, QStringLiteral("Open Last Saved"), p.openLastSaved ? 1 : 0);
    WriteRegDword(HKCU, kPluginKey, QStringLiteral("Print On Paste"), p.printOnPaste ? 1 : 0);
}

std::optional<QString> ReadLastSavedFileName() {
    QString path;
    if (!ReadRegString(HKCU, kPluginKey, QStringLiteral("Last Saved Filename"), path) || path.isEmpty()) return std::nullopt;
    return path;
}

// A backslash separates subkeys in a registry path, so a network printer's name would otherwise
// spread over several nested keys. For example, \\server\label becomes ,,server,label.
QString printerKeyName(const QString& printerName) { return QString(printerName).replace(u'\\', u','); }
QString printerNameFromKey(const QString& keyName) { return QString(keyName).replace(u',', u'\\'); }
QString printerSettingsKey(const QString& printerName) { return kPluginKey + u'\\' + printerKeyName(printerName); }

void WriteDefaultPrinter(const QString& printerName) {
    WriteRegString(HKCU, kPluginKey, QStringLiteral("Default Printer"), printerKeyName(printerName));
}

// Unlike the last saved file name, a stored but empty name is returned as an empty string, not as
// nullopt.
std::optional<QString> ReadDefaultPrinter() {
    QString name;
    if (!ReadRegString(HKCU, kPluginKey, QStringLiteral("Default Printer"), name)) return std::nullopt;
    return printerNameFromKey(name);
}

// For a printer without a capability the matching member stays empty and its value is not even
// looked up.
PrinterSettings ReadPrinterSettings(const QString& printerName, bool autoCutCapable, bool alignmentCapable) {
    const QString key = printerSettingsKey(printerName);
    PrinterSettings s;
    for (const Field& f : kFields) s.*f.value = readNumber(key, QString::fromLatin1(f.name));
    if (autoCutCapable) s.autoCut = readNumber(key, QStringLiteral("Auto Cut Option"));
    if (alignmentCapable) s.deviceAlignment = readNumber(key, QStringLiteral("Device Alignment"));
    return s;
}

void WritePrinterSettings(const QString& printerName, const PrinterSettings& s, bool autoCutCapable, bool alignmentCapable) {
    const QString key = printerSettingsKey(printerName);
    for (const Field& f : kFields) writeNumber(key, QString::fromLatin1(f.name), s.*f.value);
    if (autoCutCapable) writeNumber(key, QStringLiteral("Auto Cut Option"), s.autoCut);
    if (alignmentCapable) writeNumber(key, QStringLiteral("Device Alignment"), s.deviceAlignment);
}

}  // namespace tape
