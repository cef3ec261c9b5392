/*
 * Splits a comma-separated font description into a FontDescription and joins one back together;
 * the writer's order of name, size, styles and character set is the order the reader counts on.
 */
#include "platform/labelengine/fontdescription.h"


namespace labelengine {

FontDescription parseFontDescription(const QString& text, const QString& defaultName, int defaultPoints) {
    FontDescription f;
    f.name = defaultName;
    f.points = defaultPoints;
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return f;
    f.name = text.left(comma);
    const QString rest = text.mid(comma + 1);
    const qsizetype second = rest.indexOf(',');
    bool ok = false;
    const int pts = (second < 0 ? rest : rest.left(second)).trimmed().toInt(&ok);
    f.points = ok ? pts : defaultPoints;
    if (second < 0) return f;
    // Upper case lets one search match "Bold" as written below as well as "bold".
    const QString styles = rest.mid(second + 1).toUpper();
    f.bold = styles.contains(QLatin1String("BOLD"));
    f.italic = styles.contains(QLatin1String("ITALIC"));
    f.underline = styles.contains(QLatin1String("UNDERLINE"));
    f.strikeOut = styles.contains(QLatin1String("STRIKEOUT"));
    // Everything after "CS:" must be the number: " BOLD, CS:204" gives 204, while text following
    // the number makes toInt fail and gives 0.
    if (const qsizetype cs = styles.indexOf(QLatin1String("CS:")); cs >= 0) f.charSet = styles.mid(cs + 3).trimmed().toInt();
    return f;
}

QString fontDescriptionText(const FontDescription& f) {
    QString s = f.name + QStringLiteral(", ") + QString::number(f.points);
    if (f.bold) s += QStringLiteral(", Bold");
    if (f.italic) s += QStringLiteral(", Italic");
    if (f.underline) s += QStringLiteral(", Underline");
    if (f.strikeOut) s += QStringLiteral(", Strikeout");
    return s + QStringLiteral(", CS:") + QString::number(f.charSet);
}

}  // namespace labelengine
