#pragma once
// The one list of windows known to fail the touch layout check, and why.
#include <QString>
#include <map>

// Windows whose layout is still being made for touch elsewhere, with the reason, by name or by
// "name@screen" when only one screen is concerned. The check runs on them and prints what it
// finds; it fails only for windows not listed here. A listed window that passes is reported, so
// the entry can go.
inline const std::map<QString, QString> kKnownLayoutFailures = {
    {"OrdiniCarico@800x600", "goods receipt: the 1024x768 window; stations of the 800x600 layout open their own "
                             "(OrdiniCarico800x600) from the main menu, the stock window and the serial register"},
    {"AnalisiDiCarico@800x600", "stock movement analysis: the 1024x768 window; stations of the 800x600 layout open their own "
                                "reduced window (AnalisiDiCarico800x600)"},
};

// The reason a window is listed at this screen ("1024x768"); nullptr when it is not.
inline const QString* knownLayoutFailure(const QString& window, const QString& screen) {
    auto it = kKnownLayoutFailures.find(window + "@" + screen);
    if (it == kKnownLayoutFailures.end()) it = kKnownLayoutFailures.find(window);
    return it == kKnownLayoutFailures.end() ? nullptr : &it->second;
}
