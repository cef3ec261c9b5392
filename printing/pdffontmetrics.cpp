// The built-in font metrics of the PDF writer: one record per family and style.
#include "printing/pdfcreator.h"
#include "printing/pdffontmetricsdata.h"

#include "platform/apperror.h"

namespace {

constexpr int kSubscriptOutOfRange = 9;

// Style picks the row of kBuiltInFonts for the family, so it is checked against 0..3 before the
// table is indexed. Family comes from the four callers below as a constant 0..3 and is not checked
// here.
FontMetrics builtIn(int family, qint32 style) {
    if (style < 0 || style > 3) throw AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const pdfmetrics::BuiltInFont& f = pdfmetrics::kBuiltInFonts[family][style];
    FontMetrics m;
    m.FontName = QString::fromLatin1(f.fontName);
    m.FirstChar = quint8(f.firstChar);
    m.LastChar = 255;
    m.Descriptor = QString::fromLatin1(f.descriptor);
    m.MissingWidth = f.missingWidth;
    // The table's widths start at the font's first character, while m.Widths is indexed by
    // character code. With a first character of 32, code 65 takes widths[33]. Entries below
    // firstChar keep what FontMetrics gave them.
    for (int c = f.firstChar; c <= 255; ++c) m.Widths[size_t(c)] = f.widths[c - f.firstChar];
    return m;
}

}  // namespace

FontMetrics clsPDFCreator::FontMetricsCourierNew(const qint32& style) { return builtIn(0, style); }
FontMetrics clsPDFCreator::FontMetricsTimesNewRoman(const qint32& style) { return builtIn(1, style); }
FontMetrics clsPDFCreator::FontMetricsSymbol(const qint32& style) { return builtIn(2, style); }
FontMetrics clsPDFCreator::FontMetricsArial(const qint32& style) { return builtIn(3, style); }
