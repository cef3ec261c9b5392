// The PDF writer's font resources: standard fonts by name, TrueType fonts with built-in metrics.
#include "printing/pdfcreator.h"

#include "platform/apperror.h"

namespace {

constexpr char CR = '\r';

// Key for comparing family names: "Times New Roman" and "timesnewroman" both become
// "TIMESNEWROMAN". Only LoadFont uses it; standardFontName keeps the letter case, because its
// result is written to the PDF.
QString fontKey(const QString& baseFont) { return QString(baseFont).remove(' ').toUpper(); }

// The standard font's name: the family as given, without its blanks and in its own letter case,
// followed by the style's suffix (none for the regular face or a style outside 1..3).
QString standardFontName(const QString& baseFont, qint32 style) {
    static const char* const suffix[] = {"", ",Bold", ",Italic", ",BoldItalic"};
    return QString(baseFont).remove(' ') + QLatin1String(style >= 1 && style <= 3 ? suffix[style] : "");
}

}  // namespace

void clsPDFCreator::LoadFontStandard(const QString& name, const QString& baseFont, qint32 style) {
    refuseInsideStream("font");
    qint32 n = 0;
    WriteObjectStart(n);
    WriteLine(QStringLiteral("<< /Type /Font /Subtype /Type1 /Name /") + name + " /BaseFont /" +
              standardFontName(baseFont, style) + " /Encoding /WinAnsiEncoding >>");
    WriteObjectEnd();
    // The resource entry ties the name used in page content to object n, so it is added once
    // WriteObjectStart has supplied the number.
    FontResources += QStringLiteral("/") + name + " " + QString::number(n) + " 0 R " + CR;
}

void clsPDFCreator::LoadFont(const QString& name, const QString& baseFont, qint32 style) {
    refuseInsideStream("font");
    // Checked before anything is counted or written, so a refused font leaves no trace. The limit
    // also keeps the number in FontIndex within its four digits.
    if (TrueTypeFontCount >= 9999) throw AppError(6, QStringLiteral("Overflow: too many fonts"));
    const QString key = fontKey(baseFont);
    FontMetrics m;
    if (key == QLatin1String("TIMESNEWROMAN")) m = FontMetricsTimesNewRoman(style);
    else if (key == QLatin1String("COURIERNEW")) m = FontMetricsCourierNew(style);
    else if (key == QLatin1String("SYMBOL")) m = FontMetricsSymbol(style);
    else m = FontMetricsArial(style);
    ++TrueTypeFontCount;
    LoadedFontMetrics.push_back(m);

    qint32 n = 0;
    WriteObjectStart(n);
    WriteLine(QStringLiteral("<< /Type /Font ") + CR + "/Subtype /TrueType" + CR + "/Name /" + name + CR +
              "/BaseFont /" + m.FontName + CR + "/FirstChar " + QString::number(m.FirstChar) + CR + "/LastChar " +
              QString::number(m.LastChar) + CR + "/FontDescriptor " + QString::number(n + 1) + " 0 R" + CR +
              "/Encoding /WinAnsiEncoding" + CR + "/Widths [");
    QString line;
    int inLine = 0;
    // The counter is an int, so it can pass a LastChar of 255 and end the loop. Widths go out
    // sixteen to a line: characters 32 to 255 are 224 widths, which make 14 full lines and leave
    // nothing for the write after the loop.
    for (int c = m.FirstChar; c <= m.LastChar; ++c) {
        line += FormatPdfNumber(m.Widths[size_t(c)]) + ' ';
        if (++inLine == 16) {
            WriteLine(line);
            line.clear();
            inLine = 0;
        }
    }
    if (inLine > 0) WriteLine(line);
    WriteLine(QStringLiteral("] >>"));
    WriteObjectEnd();
    FontResources += QStringLiteral("/") + name + " " + QString::number(n) + " 0 R " + CR;
    // The number is the count after this font was added, padded to four digits. A font named F1
    // loaded as the third adds "<F1>0003;".
    FontIndex += QStringLiteral("<") + name + ">" + QString::number(TrueTypeFontCount).rightJustified(4, '0') + ";";

    qint32 descriptor = 0;
    WriteObjectStart(descriptor);
    WriteLine(QStringLiteral("<<") + CR + "/Type /FontDescriptor" + CR + "/FontName /" + m.FontName + CR +
              m.Descriptor + CR + ">>");
    WriteObjectEnd();
}
