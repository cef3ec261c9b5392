#pragma once
// The pane's settings in the registry, under HKEY_CURRENT_USER SOFTWARE\Marlox\KoviPlugIn: the
// global preferences and the last saved file in the key, the default printer, and one subkey per
// printer with the label's page settings. A printer's subkey is named after its Windows name
// with every "\" replaced by ","; settings are written and read under that one name.
#include <QString>

#include <optional>

namespace tape {

struct GlobalPreferences {
    bool openLastSaved = false;
    bool printOnPaste = false;
    bool debug = false;
};
// Absent values leave the fields as they are.
void ReadPreferences(GlobalPreferences& p);
// "Open Last Saved" and "Print On Paste" ("Debug" is only read).
void WritePreferences(const GlobalPreferences& p);

// "Last Saved Filename" when present and not empty.
std::optional<QString> ReadLastSavedFileName();

// The printer's Windows name as a registry name: "\" becomes ",", and back.
QString printerKeyName(const QString& printerName);
QString printerNameFromKey(const QString& keyName);
QString printerSettingsKey(const QString& printerName);

void WriteDefaultPrinter(const QString& printerName);
// The stored default printer with its backslashes back; none when absent.
std::optional<QString> ReadDefaultPrinter();

// The values of one printer's subkey; absent values stay empty.
struct PrinterSettings {
    std::optional<int> lengthMode, fixedLength, orientation, tapeWidth, verticalAlign, horizontalAlign, border,
        cassetteColour, lastPrintedTape, autoCut, deviceAlignment;
};
// The auto-cut option and the device alignment only for a printer capable of them.
PrinterSettings ReadPrinterSettings(const QString& printerName, bool autoCutCapable, bool alignmentCapable);
// Writes every value that is set (values are created when missing); the auto-cut option and the
// device alignment only for a capable printer.
void WritePrinterSettings(const QString& printerName, const PrinterSettings& s, bool autoCutCapable, bool alignmentCapable);

}  // namespace tape
