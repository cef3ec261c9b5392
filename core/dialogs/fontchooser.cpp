#include "core/dialogs/fontchooser.h"

#include <QFontDialog>

std::optional<QFont> chooseFontOnScreen(const QFont& preset) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, preset);
    if (!ok) return std::nullopt;
    return f;
}
