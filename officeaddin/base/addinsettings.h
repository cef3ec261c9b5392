#pragma once
// The add-in's settings in the registry store: per host application the help file and help topic
// index handed to the print server (machine-wide, read only), and Excel's UI mode (per user).
#include <QString>

namespace officeaddin {

QString addinSettingsKey(const QString& application);  // "Word", "Outlook", "Excel"

struct HelpSettings {
    QString file;    // empty: none
    int index = -1;  // below 0: none
};
// "Help File" only as a string that fits and ends with its terminating zero; "Help Index" only as
// a 32-bit number. Anything else keeps the default.
HelpSettings readHelpSettings(const QString& application);

inline constexpr int kUiModeShown = 0;
inline constexpr int kUiModeHidden = 1;
// Excel's "UIMode": when it is no 32-bit number it becomes 1 and is written so; 1 without a
// writable key.
int readExcelUiMode();
// False when the key cannot be written (the mode then holds until Excel closes).
bool writeExcelUiMode(int mode);

}  // namespace officeaddin
