#pragma once
// Font descriptions of the label records: name, ", ", size in points, then ", Bold", ", Italic",
// ", Underline", ", Strikeout" for each style, then ", CS:" and the character set number.
// Reading: the name before the first comma, the size up to the next comma (the default when it is
// no number), then the styles and "CS:" searched in the rest, case ignored. A description without
// a comma is the default font (Arial at 12 points) without styles.
#include <QString>

namespace labelengine {

struct FontDescription {
    QString name = QStringLiteral("Arial");
    int points = 12;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int charSet = 0;
    bool operator==(const FontDescription&) const = default;
};

FontDescription parseFontDescription(const QString& text, const QString& defaultName = QStringLiteral("Arial"),
                                     int defaultPoints = 12);
QString fontDescriptionText(const FontDescription& f);

}  // namespace labelengine
