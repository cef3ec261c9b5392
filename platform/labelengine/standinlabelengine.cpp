/*
 * Keeps one label document in memory and edits, loads, saves, draws and prints it. Changes to
 * objects first store a copy of the document for undo, while loading replaces it, renumbers its
 * objects and empties both history stacks. The order of the object list is the stacking order,
 * from back to front, and painting, hit testing and reordering rely on it. Screen and paper share
 * one painting routine that works in twips, with barcodes treated differently for each. Printing
 * goes through a replaceable device, and a start/end pair can hold several print calls in one job.
 */
#include "platform/labelengine/standinlabelengine.h"

#include <QClipboard>
#include <QFile>
#include <algorithm>
#include <QGuiApplication>
#include <QImage>
#include "platform/picturefiles.h"
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

#include "platform/apperror.h"
#include "platform/download.h"
#include "platform/clock.h"
#include "platform/labelengine/barcodes.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/twips.h"

namespace labelengine {

namespace {

// Copy and paste must use the same key, or pasting falls back to the copy held inside the process.
const QString kClipboardFormat = QStringLiteral("LabelObject");

// Lets copy and paste work without a GUI application, where there is no system clipboard. The
// bytes are shared by all engines in the process.
QByteArray& processClipboard() {
    static QByteArray b;
    return b;
}

// The lowest byte is red: 0x0000FF is red and 0xFF0000 is blue. Bits above the 24 colour bits are
// ignored, so the see-through flag does not alter the colour.
QColor colourOf(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The painter's unit is a twip here, so a 12-point font gets a pixel size of 240. The minimum of 1
// is needed because Qt rejects a pixel size of zero or less.
QFont fontOf(const QString& description) {
    const FontDescription d = parseFontDescription(description);
    QFont f(d.name);
    f.setPixelSize(std::max(1, d.points * 20));  // painted in twips
    f.setBold(d.bold);
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStrikeOut(d.strikeOut);
    return f;
}

// The contents are read into memory before returning, because the temporary folder and its file
// are removed when `dir` goes out of scope. A failed download reported as AppError becomes an
// empty result; other exceptions pass through.
std::optional<QByteArray> download(const QUrl& url) {
    QTemporaryDir dir;
    if (!dir.isValid()) return std::nullopt;
    const QString file = dir.filePath(QStringLiteral("label"));
    try {
        platform::downloadToFile(url.toString(), file, 60);
    } catch (const AppError&) {
        return std::nullopt;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// Patterns end in a blank so that a time can follow directly; the caller trims it off when none
// does. Code 11 gives "yyyy-MM-dd ", and codes outside 1 to 14 give an empty pattern. Entry 0
// merely keeps the index equal to the code.
QString datePattern(int code) {
    static const char* const p[15] = {"",          "dddd, MMMM d, yyyy ", "dddd, d MMMM, yyyy ", "MMMM d, yyyy ",
                                      "d MMMM, yyyy ", "M/d/yyyy ",        "d/M/yyyy ",           "M/d/yy ",
                                      "d/M/yy ",   "M.dd.yy ",            "d.M.yy ",             "yyyy-MM-dd ",
                                      "yyyy-dd-MM ", "d-MMM-yy ",          "MMM d, yyyy "};
    return code >= 1 && code <= 14 ? QString::fromLatin1(p[code]) : QString();
}

// A background colour is painted unless it is white or carries the see-through flag.
bool hasGround(int colour) { return !(colour & 0x01000000) && (colour & 0xFFFFFF) != 0xFFFFFF; }

// How a text is inked: its colour (the text colour, or the shadow's grey) and whether only the
// glyphs' outlines are drawn, filled with the ground.
struct Ink {
    QColor colour;
    bool outline = false;
    // Used to fill outlined letters, so that they look hollow against what lies behind them.
    QColor ground = Qt::white;
};

// How much a text of the given natural size is drawn smaller to fit its box (1: not at all):
// shrinking is on unless the justification word's bit 31 disables it; never below a hundredth.
double shrinkFactor(const TextFormatRec& f, const QRect& r, const QSizeF& natural) {
    // An empty text or box returns here, which also keeps the divisions below from dividing by
    // zero.
    if ((static_cast<quint32>(f.justification) & 0x80000000u) || natural.isEmpty() || r.isEmpty()) return 1;
    // The tighter direction decides: a text of 2000 by 1000 in a box of 1000 by 800 gives min(1,
    // 0.5, 0.8) = 0.5.
    const double factor = std::min({1.0, r.width() / natural.width(), r.height() / natural.height()});
    return std::max(0.01, factor);
}

// A text document laid out in the object's box as the plain and rich texts are: wrapped to the
// box (a centred block keeps its lines' own width), placed by the vertical alignment, clipped.
void drawDocument(QPainter& p, const QRect& r, const TextFormatRec& f, QTextDocument& doc, const Ink& ink,
                  bool recolour = true) {
    // Merging changes the colour and outline and leaves fonts and sizes as they are.
    if (recolour) {
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        QTextCharFormat inked;
        inked.setForeground(ink.outline ? ink.ground : ink.colour);
        // A pen of width 0 stays one device pixel wide at any scale.
        if (ink.outline) inked.setTextOutline(QPen(ink.colour, 0));
        all.mergeCharFormat(inked);
    }
    // The low byte holds the alignment, and 3 means a block centred as a whole; higher bits carry
    // other flags.
    const int block = f.justification & 0xFF;
    // a text too large for its box is drawn smaller, whole, unless shrinking is disabled
    const double factor = shrinkFactor(f, r, doc.size());
    // The painter is scaled by `factor` below, so the box is enlarged by the same amount to be
    // measured in document units: 1000 twips at 0.5 are 2000 units. The factor was taken before
    // the text width is set, from the unwrapped size.
    const QSizeF box(r.width() / factor, r.height() / factor);
    // A centred block gets no width, so its lines stay unwrapped and `idealWidth` is that of the
    // longest line, which is then centred in the box.
    if (block != 3) doc.setTextWidth(box.width());
    const QSizeF size(doc.idealWidth(), doc.size().height());
    double x = block == 3 ? std::max(0.0, (box.width() - size.width()) / 2) : 0;
    double y = f.verticalAlignment == 1 ? (box.height() - size.height()) / 2
               : f.verticalAlignment == 2 ? box.height() - size.height() : 0;
    p.save();
    // The clip is set while the painter still uses the object's coordinates; after the scaling,
    // `r` would describe another area.
    p.setClipRect(r);
    p.translate(r.left(), r.top());
    p.scale(factor, factor);
    // Comes after the scaling because x and y are in document units. A text taller than its box
    // starts at the top edge, so the overflow is cut at the bottom and the beginning stays
    // readable.
    p.translate(x, std::max(0.0, y));
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Colours the parts of the text that have no foreground of their own.
    ctx.palette.setColor(QPalette::Text, ink.colour);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

// Rich text (Qt's rich-text form, sizes in points) laid out in twips: a point is 20 twips.
void drawRichText(QPainter& p, const QRect& r, const TextFormatRec& f, const Ink& ink) {
    QTextDocument doc;
    // Qt's default margin would push the text away from the box edge.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(fontOf(f.firstLineFont));
    doc.setHtml(f.text);
    const double fallback = parseFontDescription(f.firstLineFont).points;
    // The runs are collected first and changed afterwards, because changing formats can split or
    // join the fragments being walked through.
    std::vector<std::tuple<int, int, double>> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // An unset size reads as 0, and such a run takes the size of the object's own font.
            const double pt = frag.charFormat().fontPointSize() > 0 ? frag.charFormat().fontPointSize() : fallback;
            runs.emplace_back(frag.position(), frag.position() + frag.length(), pt);
        }
    QTextCursor c(&doc);
    for (const auto& [from, to, pt] : runs) {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        // With the cursor at the end of the run, this is the format of the run's last character,
        // hence of the run. Starting from it keeps bold, colour and the rest, since
        // `setCharFormat` replaces the whole format.
        QTextCharFormat twips = c.charFormat();
        twips.clearProperty(QTextFormat::FontPointSize);
        // A 12-point run becomes 240 pixels, the same rule as in `fontOf`; the point size was
        // cleared so that it does not compete with the pixel size.
        twips.setProperty(QTextFormat::FontPixelSize, std::max(1, static_cast<int>(std::lround(pt * 20))));
        c.setCharFormat(twips);
    }
    // a rich text keeps its own colours unless it is a shadow or an outline
    drawDocument(p, r, f, doc, ink, ink.outline || ink.colour != colourOf(f.textColour));
}

// The text printed vertically: the characters of each line one under the other, a blank line
// between two lines.
QString stackedVertically(const QString& text) {
    // "AB" and "C" on two lines become A, B, an empty line, C. Carriage returns are dropped, or
    // they would take a line of their own.
    QStringList columns;
    for (const QString& line : text.split(u'\n')) {
        QStringList chars;
        for (const QChar c : line)
            if (c != u'\r') chars << QString(c);
        columns << chars.join(u'\n');
    }
    return columns.join(QStringLiteral("\n\n"));
}

// Draws a text once in the given ink, so it is called twice when there is a shadow. Rich text that
// is not vertical is laid out from `f.text` and ignores the `text` argument.
void inkText(QPainter& p, const QRect& r, const TextFormatRec& f, const QString& text, const Ink& ink) {
    if (f.richText && !f.vertical) {
        drawRichText(p, r, f, ink);
        return;
    }
    QString shown = text;
    // Vertical rich text loses its formatting: the markup is reduced to plain characters before
    // they are stacked.
    if (f.richText) {
        QTextDocument doc;
        doc.setHtml(f.text);
        shown = doc.toPlainText();
    }
    if (f.vertical) shown = stackedVertically(shown);
    Qt::Alignment align;
    // 1 and 3 both centre here; their difference matters in `drawDocument`, which wraps the lines
    // for 1 and leaves them unwrapped for 3.
    switch (f.justification & 0xFF) {
    case 1: case 3: align = Qt::AlignHCenter; break;
    case 2: align = Qt::AlignRight; break;
    default: align = Qt::AlignLeft;
    }
    if (f.vertical) align = Qt::AlignHCenter;
    // Outlined letters need a text document, because the outline is a character format that a
    // plain `drawText` call does not offer.
    if (ink.outline) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(fontOf(f.firstLineFont));
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        doc.setDefaultTextOption(option);
        doc.setPlainText(shown);
        drawDocument(p, r, f, doc, ink);
        return;
    }
    p.setPen(ink.colour);
    const QFont font = fontOf(f.firstLineFont);
    p.setFont(font);
    int flags = Qt::TextWordWrap | int(align);
    flags |= f.verticalAlignment == 1 ? Qt::AlignVCenter : f.verticalAlignment == 2 ? Qt::AlignBottom : Qt::AlignTop;
    // Measured in a huge box without word wrap, so that only the text's own line breaks count
    // towards its natural size.
    const QSizeF natural = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e7, 1e7), int(align), shown).size();
    const double factor = shrinkFactor(f, r, natural);
    // A factor of 1 also comes back when shrinking is disabled; a long line is then broken at
    // words by the wrap flag.
    if (factor >= 1) {
        p.drawText(r, flags, shown);
        return;
    }
    // a text too large for its box is drawn smaller, whole, on its lines
    p.save();
    p.translate(r.left(), r.top());
    p.scale(factor, factor);
    // The box grows by 1 / factor to cancel the scaling. Wrapping is switched off so that a
    // rounding difference cannot break a line that has just been made to fit.
    p.drawText(QRectF(0, 0, r.width() / factor, r.height() / factor), flags & ~Qt::TextWordWrap, shown);
    p.restore();
}

// A text object with its effects: mirrored within its box, printed vertically, shadowed (a grey
// copy below and to the right, 4 % of the font's size away) and outlined.
void drawText(QPainter& p, const QRect& r, const TextFormatRec& f, const QString& text) {
    const bool ground = hasGround(f.backgroundColour);
    // The ground is filled before mirroring and without the shadow's offset, so it covers exactly
    // the object's box.
    if (ground) p.fillRect(r, colourOf(f.backgroundColour));
    p.save();
    if (f.mirror) {
        // Together with the negative scale this maps x to 2 * left + width - x: for left 100 and
        // width 400, 100 goes to 500 and 500 to 100, so the text stays in its box.
        p.translate(2 * r.left() + r.width(), 0);
        p.scale(-1, 1);
    }
    // Bit 2 of the effects asks for outlines and bit 1 for a shadow. Without a ground of its own,
    // the outlined text is filled with white.
    const Ink ink{colourOf(f.textColour), (f.effects & 2) != 0, ground ? colourOf(f.backgroundColour) : QColor(Qt::white)};
    if (f.effects & 1) {
        // A 50-point font gives 50 * 20 * 0.04 = 40 twips; at 12 points the 9.6 is rounded to 10,
        // which is also the least distance used.
        const int d = std::max(10, static_cast<int>(std::lround(parseFontDescription(f.firstLineFont).points * 20 * 0.04)));
        // Drawn first so that the text lies over it, and solid even when the text itself is
        // outlined.
        inkText(p, r.translated(d, d), f, text, Ink{QColor(0x80, 0x80, 0x80), false, ink.ground});
    }
    inkText(p, r, f, text, ink);
    p.restore();
}

// Bars are laid out in whole printer dots: the module is the width the barcode's size asks for
// (small, medium, large), narrowed to whole dots where the box needs it, and never under one dot
// of the printer nor under the narrowest module scanners read (two dots of a 300 dpi printer,
// about 0.17 mm). Bars that do not fit their box at that width print nothing.
constexpr double kScannerDotTwips = 1440.0 / 300;
// Comes to 9.6 twips, two dots of 4.8.
constexpr double kNarrowestModuleTwips = 2 * kScannerDotTwips;

// The pattern is a string with a character per bar or space: digits are bars of that many modules,
// capitals are spaces (A is 1, B is 2), and "t" and "s" are tall and short bars of one module. The
// lower-case pair is tested first because it would also pass as >= 'A'.
int moduleWidth(QChar c) {
    if (c == 't' || c == 's') return 1;
    return c >= 'A' ? c.unicode() - 'A' + 1 : c.unicode() - '0';
}

// Bars and spaces both count, so "2A1" is 2 + 1 + 1 = 4 modules.
int moduleCount(const QString& bars) {
    int modules = 0;
    for (const QChar c : bars) modules += moduleWidth(c);
    return modules;
}

// The module in twips for bars of so many modules in a box so wide, printed on dots so wide;
// 0 when they do not fit.
double barModule(int modules, int size, double boxWidth, double dot) {
    static constexpr double kSizeTwips[] = {10.8, 14.4, 21.6};  // 7.5, 10 and 15 thousandths of an inch
    const double wanted = kSizeTwips[std::clamp(size, 0, 2)];
    // Counts the printer's dots in the narrowest readable module: 2 at 4.8 twips a dot, 4 at 2.4.
    // The small subtraction stops a rounding error from lifting an exact 2 to 3.
    const double least = std::max(1.0, std::ceil(kNarrowestModuleTwips / dot - 1e-6));
    double dots = std::max(least, std::round(wanted / dot));
    // Example with dots of 4.8 twips, size 1 and 100 modules: 14.4 / 4.8 = 3 dots need 1440 twips.
    // A box of 1200 brings this down to 2 dots, or 9.6 twips. A box of 900 leaves 1 dot, which is
    // below the least and gives 0.
    if (modules * dots * dot > boxWidth + 1e-6) dots = std::floor(boxWidth / (modules * dot) + 1e-6);
    return dots >= least && modules > 0 ? dots * dot : 0;
}

// Judges by the 300 dpi dot, as the screen does. Paper uses the dot of the actual printer, so the
// answer there can differ.
bool barsFit(const BarcodeObjAttr& b, const BarSymbol& symbol, int boxWidth) {
    return barModule(moduleCount(symbol.bars), b.size, boxWidth, kScannerDotTwips) > 0;
}

// A barcode without bars (no data, data its symbology cannot carry, or more than its box holds)
// is a dashed frame on the screen and nothing on paper: bars no scanner reads are never drawn.
void drawBars(QPainter& p, const QRect& r, const BarcodeObjAttr& b, const QString& data, bool forPrint) {
    const BarSymbol symbol = barSymbol(b.symbology, data);
    const bool postal = b.symbology == Postnet || b.symbology == Planet;
    // the width of a device dot in twips: the printer's on paper, the scanner's on the screen
    const QTransform t = p.worldTransform();
    // The length of a transformed unit step, i.e. device dots per twip; it holds for rotated
    // objects too, where m11 alone would be 0 at 90 degrees. A 300 dpi printer gives 300 / 1440,
    // so a dot is 4.8 twips.
    const double scale = std::hypot(t.m11(), t.m12());
    const double dot = forPrint && scale > 0 ? 1.0 / scale : kScannerDotTwips;
    const int modules = moduleCount(symbol.bars);
    const double unit = symbol.bars.isEmpty() ? 0 : barModule(modules, b.size, r.width(), dot);
    // Reached for an empty pattern as well as for bars that are too wide.
    if (unit <= 0) {
        if (forPrint) return;
        p.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // the readable line is the whole data on one line
    QString readable = symbol.text;
    // The pair is replaced first, so that it becomes one blank and not two.
    readable.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    const bool withText = b.textPosition != 0 && !postal && !readable.isEmpty();
    QFont font = fontOf(b.font);
    if (withText) {
        const double natural = QFontMetricsF(font).horizontalAdvance(readable);
        // Narrows the readable line to the box in proportion: 240 pixels with 3000 twips of text
        // in a box of 2000 become 160.
        if (natural > r.width() && font.pixelSize() > 1)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * r.width() / natural)));
    }
    const int textHeight = withText ? QFontMetrics(font).height() : 0;
    // Text above the bars (1) takes its height from the top and text below (2) from the bottom.
    // Without a readable line the height is 0 and the bars fill the box.
    const QRect barRect = r.adjusted(0, b.textPosition == 1 ? textHeight : 0, 0, b.textPosition == 2 ? -textHeight : 0);
    const double width = modules * unit;
    double x = b.justification == 0   ? barRect.left()
               : b.justification == 2 ? barRect.left() + barRect.width() - width
                                      : barRect.left() + (barRect.width() - width) / 2;
    // on paper the bars start on a dot, so every bar is whole dots wide
    if (forPrint && t.m12() == 0 && t.m11() > 0) x = (std::round(t.m11() * x + t.dx()) - t.dx()) / t.m11();
    for (const QChar c : symbol.bars) {
        const int n = moduleWidth(c);
        // Short bars stand on the lower 40 percent of the height, so they share the foot of the
        // tall ones. Capitals draw nothing and just move x on.
        if (c == 's') p.fillRect(QRectF(x, barRect.top() + barRect.height() * 0.6, n * unit, barRect.height() * 0.4), Qt::black);
        else if (c < 'A' || c == 't') p.fillRect(QRectF(x, barRect.top(), n * unit, barRect.height()), Qt::black);
        x += n * unit;
    }
    if (withText) {
        p.setPen(Qt::black);
        p.setFont(font);
        const int align = b.justification == 0 ? Qt::AlignLeft : b.justification == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        // `QRect::bottom()` is top + height - 1, hence the + 1 that puts the line exactly into the
        // strip left free under the bars.
        const QRect tr = b.textPosition == 1 ? QRect(r.left(), r.top(), r.width(), textHeight)
                                              : QRect(r.left(), r.bottom() - textHeight + 1, r.width(), textHeight);
        p.drawText(tr, align | Qt::AlignVCenter, readable);
    }
}

// A curved text along its circle or arc, on its ground, mirrored within its box when asked.
void drawCurved(QPainter& p, const QRect& r, const CircTextObjAttr& c, const QString& text) {
    if (hasGround(c.backgroundColour)) p.fillRect(r, colourOf(c.backgroundColour));
    if (text.isEmpty()) return;
    p.save();
    if (c.mirror) {
        p.translate(2 * r.left() + r.width(), 0);
        p.scale(-1, 1);
    }
    const QFont font = fontOf(c.font);
    p.setFont(font);
    p.setPen(colourOf(c.textColour));
    const QFontMetricsF fm(font);
    const QPointF centre = QRectF(r).center();
    // The baseline circle lies one ascent inside the box, leaving room for letters that point
    // outwards: 3000 by 2000 with an ascent of 200 gives 1000 - 200 = 800. The minimum avoids
    // dividing by zero or a negative radius.
    const double radius = std::max(1.0, std::min(r.width(), r.height()) / 2.0 - fm.ascent());
    const bool bottom = c.displayMode == 1 || c.displayMode == 3;
    const double total = fm.horizontalAdvance(text) / radius;  // radians the text spans
    // y grows downwards, so -90 degrees is the top of the circle and +90 the bottom. Starting half
    // the text's angle before that point centres the text on it.
    double angle = (bottom ? M_PI / 2 : -M_PI / 2) + (bottom ? total / 2 : -total / 2);
    for (const QChar ch : text) {
        const double w = fm.horizontalAdvance(ch) / radius;
        // Letters are placed by their middle. At the bottom the angle runs backwards, so that the
        // text still reads from left to right.
        const double mid = angle + (bottom ? -w / 2 : w / 2);
        p.save();
        p.translate(centre + QPointF(radius * std::cos(mid), radius * std::sin(mid)));
        // Turns a letter along the circle and leaves one at the very top, or at the very bottom in
        // bottom mode, upright.
        p.rotate(mid * 180 / M_PI + (bottom ? -90 : 90));
        p.drawText(QPointF(-fm.horizontalAdvance(ch) / 2, 0), QString(ch));
        p.restore();
        angle += bottom ? -w : w;
    }
    p.restore();
}

// A picture chosen from a file is kept in the label, so the label prints it after the file has
// moved; a file that cannot be read keeps its name only.
ObjectAttributes withKeptPicture(ObjectAttributes attr) {
    // Applies to pictures with source 0 and a file name; other attributes come back unchanged.
    if (auto* g = std::get_if<GraphicObjAttr>(&attr); g && g->source == 0 && !g->fileName.isEmpty()) {
        // 32 MiB; a larger file is not copied into the label and is read from its place when
        // painted.
        constexpr qint64 kLargestPicture = 32 << 20;
        QFile f(g->fileName);
        if (f.size() <= kLargestPicture && f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            // Bytes that cannot be read as a picture do not replace what the attributes already
            // carry.
            if (!platform::readPicture(bytes).isNull()) g->picture = bytes;
        }
    }
    return attr;
}

}  // namespace

// The label starts with the catalogue's first type. With an empty catalogue its type has no name,
// which GetLabelInfo and GetLabelMargins report as 0.
StandInLabelEngine::StandInLabelEngine(const LabelCatalogue& catalogue) : catalogue_(catalogue), fetch_(download) {
    if (!catalogue_.types().empty()) doc_.type = catalogue_.types().front();
}

// The pointer goes into the object list, so it must not be used after objects are added, removed
// or reordered. Null for an unknown handle and for `kNoObject`, even if an object carries that
// value.
LabelObject* StandInLabelEngine::object(Handle h) {
    for (LabelObject& o : doc_.objects)
        if (o.info.handle == h && h != kNoObject) return &o;
    return nullptr;
}

// Must run after the arguments are checked and before the document changes: earlier, a refused
// call would leave an empty undo step; later, the old state would be lost. A new change also makes
// the undone steps unreachable, so redo is emptied.
void StandInLabelEngine::remember() {
    undo_.push_back(doc_);
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
    modified_ = true;
}

// Links are translated in a second pass because a barcode may point to an object further down the
// list. With the next handle at 20, file handles 5 and 9 become 20 and 21, and a link to 9 becomes
// 21. Links to handles not in the file become none.
bool StandInLabelEngine::load(LabelDocument doc) {
    // fresh handles, links carried over
    std::map<Handle, Handle> renumbered;
    for (LabelObject& o : doc.objects) {
        // If a file repeats a handle, links go to the first object that carries it, since
        // `emplace` does not overwrite.
        if (o.info.handle != kNoObject) renumbered.emplace(o.info.handle, nextHandle_);
        // The counter runs on across labels, so a handle from the previous label does not name an
        // object of the new one.
        o.info.handle = nextHandle_++;
    }
    // link 0 is "none", whatever handles the file's objects carry
    for (LabelObject& o : doc.objects)
        if (auto* b = std::get_if<BarcodeObjAttr>(&o.attr))
            b->link = renumbered.count(b->link) ? renumbered[b->link] : kNoObject;
    doc_ = std::move(doc);
    undo_.clear();
    redo_.clear();
    modified_ = false;
    return true;
}

// An unknown type returns 0 and leaves the current label and its history as they were.
int StandInLabelEngine::NewLabel(const QString& typeName) {
    const auto type = catalogue_.find(typeName);
    if (!type) return 0;
    return load(LabelDocument{*type, {}}) ? 1 : 0;
}

int StandInLabelEngine::ReadLabelFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return ReadStreamLabelFile(f.readAll());
}

// Local files and web addresses end in the same stream reader, and a failure anywhere before the
// load keeps the current label. Schemes other than file, http and https are refused, as is a web
// address without a host.
int StandInLabelEngine::ReadURLLabelFile(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return 0;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) return url.isLocalFile() ? ReadLabelFile(url.toLocalFile()) : 0;
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty() || !fetch_)
        return 0;
    const std::optional<QByteArray> bytes = fetch_(url);
    return bytes ? ReadStreamLabelFile(*bytes) : 0;
}

int StandInLabelEngine::WriteLabelFile(const QString& path) {
    QSaveFile f(path);  // a temporary beside the file, renamed over it on commit
    if (!f.open(QIODevice::WriteOnly)) return 0;
    f.write(documentBytes(doc_));
    // A failed write also makes the commit fail, and the old file then stays in place. The label
    // counts as saved only after this step.
    if (!f.commit()) return 0;
    modified_ = false;
    return 1;
}

// Bytes that do not parse never reach `load`, so the current label survives them.
int StandInLabelEngine::ReadStreamLabelFile(const QByteArray& bytes) {
    std::optional<LabelDocument> doc = documentFromBytes(bytes);
    return doc && load(std::move(*doc)) ? 1 : 0;
}

// Does not clear the modified flag, unlike writing to a file.
QByteArray StandInLabelEngine::WriteStreamLabelFile() { return documentBytes(doc_); }

// There is one slot; a second save overwrites the first. The history goes along, so undo continues
// as before once the label is back.
void StandInLabelEngine::SaveLastLabel() { saved_ = SetAside{doc_, modified_, undo_, redo_}; }

// Copies out of the slot, so the same label can be brought back repeatedly. The handle counter is
// not turned back, which keeps later handles distinct.
void StandInLabelEngine::LoadLastLabel() {
    if (!saved_) return;
    doc_ = saved_->doc;
    modified_ = saved_->modified;
    undo_ = saved_->undo;
    redo_ = saved_->redo;
}

// The fields are filled even when 0 is returned. The pixel sizes follow the current zoom and so
// change after SetZoom, while the twip sizes do not.
int StandInLabelEngine::GetLabelInfo(LabelInfo& info) {
    const int ppi = screenPpi();
    info.labelName = doc_.type.name;
    info.paperName = doc_.type.paper;
    info.drawWidth = info.labelWidth = doc_.type.width;
    info.drawHeight = info.labelHeight = doc_.type.height;
    info.pixelWidth = twipsToPixels(doc_.type.width, zoom_, ppi);
    info.pixelHeight = twipsToPixels(doc_.type.height, zoom_, ppi);
    info.unused = 0;
    return doc_.type.name.isEmpty() ? 0 : 1;
}

int StandInLabelEngine::GetLabelMargins(LabelMargins& margins) {
    margins = doc_.type.margins;
    return doc_.type.name.isEmpty() ? 0 : 1;
}

int StandInLabelEngine::GetLabelNames(QStringList& names) {
    names.clear();
    for (const LabelType& t : catalogue_.types()) names << t.name;
    return 1;
}

// Returns the orientation, with -1 for an unknown type, so 0 does not mean failure here as it does
// in the neighbouring methods. The outputs stay untouched on failure.
int StandInLabelEngine::GetLabelInfoByName(const QString& name, QString& paperText, int& width, int& height) {
    const auto t = catalogue_.find(name);
    if (!t) return -1;
    paperText = t->paper;
    width = t->width;
    height = t->height;
    return t->orientation;
}

// The new object goes to the end of the list and is therefore in front of the others. `attr` must
// hold the variant alternative whose index equals `type`, because later code takes the kind from
// either of them.
Handle StandInLabelEngine::AddObject(int type, const QString& name, int left, int top, int width, int height, int,
                                     const ObjectAttributes& attr) {
    if (type < 0 || type >= kKindCount || static_cast<int>(attr.index()) != type || width < 0 || height < 0)
        return kNoObject;
    remember();
    LabelObject o{{nextHandle_++, type, name.left(kNameWidth), left, top, width, height, 0},
                  withKeptPicture(clampedAttributes(attr))};
    doc_.objects.push_back(std::move(o));
    return doc_.objects.back().info.handle;
}

// Barcodes linked to the object are unlinked in the same undo step, so one Undo brings back both
// the object and the links.
int StandInLabelEngine::DeleteLabelObject(Handle h) {
    if (!object(h)) return 0;
    remember();
    std::erase_if(doc_.objects, [h](const LabelObject& o) { return o.info.handle == h; });
    for (LabelObject& o : doc_.objects)
        if (auto* b = std::get_if<BarcodeObjAttr>(&o.attr); b && b->link == h) b->link = kNoObject;
    return 1;
}

int StandInLabelEngine::BringObjectToFront(Handle h) {
    if (!object(h)) return 0;
    remember();
    auto it = std::find_if(doc_.objects.begin(), doc_.objects.end(), [h](const LabelObject& o) { return o.info.handle == h; });
    // Shifts the objects that were in front down by one and keeps their order: A B C D with B
    // chosen becomes A C D B. An object already in front still costs an undo step.
    std::rotate(it, it + 1, doc_.objects.end());
    return 1;
}

int StandInLabelEngine::SendObjectToBack(Handle h) {
    if (!object(h)) return 0;
    remember();
    auto it = std::find_if(doc_.objects.begin(), doc_.objects.end(), [h](const LabelObject& o) { return o.info.handle == h; });
    // The mirror case: A B C D with C chosen becomes C A B D.
    std::rotate(doc_.objects.begin(), it, it + 1);
    return 1;
}

// Ignores case and, among equal names, returns the one furthest back.
Handle StandInLabelEngine::FindObject(const QString& name) {
    for (const LabelObject& o : doc_.objects)
        if (o.info.name.compare(name, Qt::CaseInsensitive) == 0) return o.info.handle;
    return kNoObject;
}

Handle StandInLabelEngine::WhichObject(int x, int y) {
    // view twips at the zoom back to label twips; the front-most object wins
    const int lx = mulDiv(x, 100, zoom_), ly = mulDiv(y, 100, zoom_);
    for (auto it = doc_.objects.rbegin(); it != doc_.objects.rend(); ++it) {
        const LabelObjectInfo& i = it->info;
        // Left and top edges belong to the object, right and bottom do not. A width or height of 0
        // counts as 1, so a flat object can still be hit. The test uses the frame as stored,
        // without applying the rotation.
        if (lx >= i.left && lx < i.left + std::max(i.width, 1) && ly >= i.top && ly < i.top + std::max(i.height, 1))
            return i.handle;
    }
    return kNoObject;
}

// `info.handle` is the input that picks the object; the whole record is then overwritten.
int StandInLabelEngine::GetInfo(LabelObjectInfo& info) {
    const LabelObject* o = object(info.handle);
    if (!o) return 0;
    info = o->info;
    return 1;
}

int StandInLabelEngine::SetInfo(const LabelObjectInfo& info) {
    LabelObject* o = object(info.handle);
    if (!o || info.width < 0 || info.height < 0) return 0;
    // Brings an angle into 0 to 359, negative ones too: -90 becomes 270 and 450 becomes 90.
    // Anything but quarter turns is then refused.
    const int rotation = ((info.rotation % 360) + 360) % 360;
    if (rotation % 90) return 0;
    LabelObjectInfo next = info;
    next.type = o->info.type;  // the kind never changes
    next.name = info.name.left(kNameWidth);
    next.rotation = rotation;
    // An unchanged record succeeds without an undo step and without marking the label as modified.
    if (next == o->info) return 1;
    remember();
    object(info.handle)->info = next;
    return 1;
}

int StandInLabelEngine::GetAttributesEx(Handle h, ObjectAttributes& attr) {
    const LabelObject* o = object(h);
    if (!o) return 0;
    attr = o->attr;
    return 1;
}

// Counts bytes in the local 8-bit encoding, not characters. An unknown handle gives 0, the same as
// an empty text.
int StandInLabelEngine::GetAttributesTextLength(Handle h) {
    const LabelObject* o = object(h);
    return o ? static_cast<int>(attributeText(o->attr).toLocal8Bit().size()) : 0;
}

// The kind must match that of the object. Unlike SetInfo, this stores an undo step even when the
// attributes are equal.
int StandInLabelEngine::SetAttributesEx(Handle h, const ObjectAttributes& attr) {
    const LabelObject* o = object(h);
    if (!o || static_cast<int>(attr.index()) != o->info.type) return 0;
    remember();
    object(h)->attr = withKeptPicture(clampedAttributes(attr));
    return 1;
}

// Listed from back to front, as copies that later changes do not reach.
std::vector<LabelObjectInfo> StandInLabelEngine::EnumLabelObjects() {
    std::vector<LabelObjectInfo> out;
    for (const LabelObject& o : doc_.objects) out.push_back(o.info);
    return out;
}

std::vector<LabelObjectInfo> StandInLabelEngine::EnumVariableObjects() {
    std::vector<LabelObjectInfo> out;
    for (const LabelObject& o : doc_.objects)
        if (takesData(o.attr)) out.push_back(o.info);
    return out;
}

int StandInLabelEngine::CopyToClipboard(const std::vector<Handle>& handles) {
    LabelDocument part{doc_.type, {}};
    for (const Handle h : handles) {
        // `kNoObject` ends the list, so handles after it are ignored; unknown handles are skipped.
        // The copies keep the order given, which becomes their stacking order when pasted.
        if (h == kNoObject) break;
        if (const LabelObject* o = object(h)) part.objects.push_back(*o);
    }
    if (part.objects.empty()) return 0;
    const QByteArray bytes = documentBytes(part);
    processClipboard() = bytes;
    // A plain QCoreApplication has no clipboard to write to. The clipboard takes ownership of the
    // QMimeData, so it is not deleted here.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        auto* mime = new QMimeData;
        mime->setData(kClipboardFormat, bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    return 1;
}

int StandInLabelEngine::PasteFromClipboard() {
    // The process copy is the fallback; label data on the system clipboard takes precedence when
    // there is any.
    QByteArray bytes = processClipboard();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QMimeData* m = QGuiApplication::clipboard()->mimeData(); m && m->hasFormat(kClipboardFormat))
            bytes = m->data(kClipboardFormat);
    std::optional<LabelDocument> part = documentFromBytes(bytes);
    if (!part || part->objects.empty()) return 0;
    remember();
    // the copies go beside what stands on the label: a step down and right while one of them
    // would cover an object's place
    const auto covers = [this](const LabelObject& o) {
        return std::any_of(doc_.objects.begin(), doc_.objects.end(), [&](const LabelObject& d) {
            return d.info.left == o.info.left && d.info.top == o.info.top;
        });
    };
    // All copies move together, so their arrangement is kept. A step is 180 twips, an eighth of an
    // inch, and after 50 steps they are pasted even if a place is still taken.
    for (int step = 0; step < 50 && std::any_of(part->objects.begin(), part->objects.end(), covers); ++step)
        for (LabelObject& o : part->objects) {
            o.info.left += 180;
            o.info.top += 180;
        }
    for (LabelObject& o : part->objects) {
        o.info.handle = nextHandle_++;
        // A link in the copied data refers to a handle from the source label, which here could
        // name an unrelated object.
        if (auto* b = std::get_if<BarcodeObjAttr>(&o.attr)) b->link = kNoObject;
        // a name already on the label gets a number
        const QString base = o.info.name;
        // With LOGO and LOGO_1 on the label, a pasted LOGO becomes LOGO_2. Objects are added one
        // by one, so copies within one paste are also kept apart. Unnamed objects stay unnamed.
        for (int n = 1; !base.isEmpty() && FindObject(o.info.name) != kNoObject; ++n)
            o.info.name = QStringLiteral("%1_%2").arg(base).arg(n).left(kNameWidth);
        doc_.objects.push_back(std::move(o));
    }
    return 1;
}

// Undo and redo move the document between the two stacks.
static bool swapStep(LabelDocument& doc, std::vector<LabelDocument>& from, std::vector<LabelDocument>& to) {
    if (from.empty()) return false;
    // The current document has to be moved away before the next line overwrites it. Being on the
    // other stack, it can be reached by the opposite command.
    to.push_back(std::move(doc));
    doc = std::move(from.back());
    from.pop_back();
    return true;
}

int StandInLabelEngine::Undo() {
    if (!swapStep(doc_, undo_, redo_)) return 0;
    // Set even if the undone state equals the saved file, since that is not compared.
    modified_ = true;
    return 1;
}

int StandInLabelEngine::Redo() {
    if (!swapStep(doc_, redo_, undo_)) return 0;
    modified_ = true;
    return 1;
}

// The lower limit also keeps the zoom from becoming 0, by which WhichObject divides.
void StandInLabelEngine::SetZoom(int percent) { zoom_ = std::clamp(percent, 20, 400); }

QString StandInLabelEngine::objectText(const LabelObject& o) const {
    if (const auto* c = std::get_if<CounterObjAttr>(&o.attr)) {
        // Widened to 64 bits first, because the smallest int has no positive counterpart in 32
        // bits.
        QString n = QString::number(std::abs(static_cast<qint64>(c->current)));
        // The sign is put in front after padding: -7 with width 4 gives "-0007". A number longer
        // than the width is not cut.
        if (c->leadingZeros) n = n.rightJustified(std::clamp(c->width, 1, 15), '0');
        return c->before + (c->current < 0 ? QStringLiteral("-") : QString()) + n + c->after;
    }
    if (const auto* d = std::get_if<DateTimeObjAttr>(&o.attr)) {
        // Read once, so that date and time belong to the same moment.
        const QDateTime now = platform::now();
        QString s;
        if (d->dateFormat == -1) s = locale_.toString(now.date(), QLocale::LongFormat) + ' ';
        else if (d->dateFormat == -2) s = locale_.toString(now.date(), QLocale::ShortFormat) + ' ';
        else s = locale_.toString(now.date(), datePattern(d->dateFormat));
        if (d->includeTime)
            s += locale_.toString(now.time(), d->hours24 ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
        // Trimming removes the blank at the end of the date pattern when no time follows it.
        return d->before + s.trimmed() + d->after;
    }
    if (const auto* b = std::get_if<BarcodeObjAttr>(&o.attr)) {
        // the linked object's text; a circle of links shows the barcode's own data
        const LabelObject* source = linkedTextObject(doc_, o);
        if (!source) return b->data;
        if (const auto* end = std::get_if<BarcodeObjAttr>(&source->attr)) return end->data;
        // a barcode carries the linked text as it reads, never its rich-text source
        const TextFormatRec* format = std::visit(
            [](const auto& a) -> const TextFormatRec* {
                // Selects the object kinds that have a text format at compile time; the others
                // yield null.
                if constexpr (requires { a.format; }) return &a.format;
                return nullptr;
            },
            source->attr);
        if (format && format->richText) {
            QTextDocument doc;
            doc.setHtml(format->text);
            return doc.toPlainText().trimmed();
        }
        // For counters, dates and plain texts. This goes one level deep at most, as a barcode
        // source has already returned above.
        return objectText(*source);
    }
    return attributeText(o.attr);
}

void StandInLabelEngine::paintLabel(QPainter& p, bool forPrint) {
    for (const LabelObject& o : doc_.objects) {
        const LabelObjectInfo& i = o.info;
        // Undoes the object's shift, rotation, pen and brush afterwards, so none of it reaches the
        // next object.
        p.save();
        QRect r(0, 0, i.width, i.height);
        p.translate(i.left, i.top);
        if (i.rotation) {
            // the object's frame holds the rotated content
            p.translate(i.width / 2.0, i.height / 2.0);
            p.rotate(i.rotation);
            // A quarter turn swaps the sides: a frame of 2000 by 500 holds content laid out as 500
            // by 2000, which fills the frame once rotated about its centre.
            if (i.rotation == 90 || i.rotation == 270) r = QRect(0, 0, i.height, i.width);
            p.translate(-r.width() / 2.0, -r.height() / 2.0);
        }
        const QString text = objectText(o);
        std::visit(
            [&](const auto& a) {
                using R = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<R, TextObjAttr> || std::is_same_v<R, AddrObjAttr> ||
                              std::is_same_v<R, CounterObjAttr> || std::is_same_v<R, DateTimeObjAttr>)
                    drawText(p, r, a.format, text);
                else if constexpr (std::is_same_v<R, GraphicObjAttr>) {
                    // The picture kept in the label comes first; the file is opened only when
                    // there is none.
                    QByteArray bytes = a.picture;
                    if (bytes.isEmpty() && !a.fileName.isEmpty()) {
                        QFile f(a.fileName);
                        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
                    }
                    // the picture keeps its proportions, centred in the frame; a metafile is
                    // played into it at the label's own resolution
                    const QSize metafile = platform::metafileSize(bytes);
                    const QImage img = metafile.isEmpty() ? platform::readPicture(bytes) : QImage();
                    const QSize own = metafile.isEmpty() ? img.size() : metafile;
                    if (!own.isEmpty()) {
                        // A 400 by 200 picture in a frame of 1000 by 1000 becomes 1000 by 500.
                        QSize fitted = own.scaled(r.size(), Qt::KeepAspectRatio);
                        const QRect place(r.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
                        if (metafile.isEmpty()) p.drawImage(place, img);
                        else platform::playMetafile(p, place, bytes);
                    }
                    if (a.borderType) {
                        p.setPen(QPen(colourOf(a.borderColour), a.borderType == 2 ? 45 : 15));
                        p.drawRect(r);
                    }
                } else if constexpr (std::is_same_v<R, RectObjAttr>) {
                    p.setBrush(a.fill ? QBrush(colourOf(a.fillColour)) : QBrush(Qt::NoBrush));
                    p.setPen(a.borderType ? QPen(colourOf(a.borderColour), a.borderType == 2 ? 45 : 15) : QPen(Qt::NoPen));
                    p.drawRect(r);
                } else if constexpr (std::is_same_v<R, LineObjAttr>) {
                    // The length comes from the attributes, not from the frame; orientation 0 runs
                    // across, others run down. A thickness of 0 or less draws nothing.
                    const int t = lineThicknessTwips(a.thickness);
                    if (t > 0) {
                        if (a.orientation == 0) p.fillRect(QRect(0, 0, a.length, t), colourOf(a.colour));
                        else p.fillRect(QRect(0, 0, t, a.length), colourOf(a.colour));
                    }
                } else if constexpr (std::is_same_v<R, BarcodeObjAttr>)
                    drawBars(p, r, a, text, forPrint);
                else
                    drawCurved(p, r, a, text);
            },
            o.attr);
        p.restore();
    }
}

void StandInLabelEngine::DrawLabel(QPainter& p) {
    // Twips to screen pixels: at 100 percent and 96 pixels per inch this is 96 / 1440, so 15 twips
    // make a pixel.
    const double scale = zoom_ / 100.0 * screenPpi() / 1440.0;
    p.save();
    p.scale(scale, scale);
    const QRect label(0, 0, doc_.type.width, doc_.type.height);
    // Painted before the label so that just its right and lower edges, 60 twips wide, remain
    // visible.
    if (shadow_) p.fillRect(label.translated(60, 60), QColor(128, 128, 128));
    p.fillRect(label, background_);
    p.setRenderHint(QPainter::Antialiasing);
    paintLabel(p, false);
    p.restore();
}

int StandInLabelEngine::PrintLabel(const QString& device) { return PrintLabelEx(device, 0, 1, kFalse, 0); }

// The first page opens the job, not StartPrintJob. Between StartPrintJob and EndPrintJob, later
// calls add pages to the running job, and their device and roll are not used.
int StandInLabelEngine::PrintLabelEx(const QString& device, int, int copies, int showDialog, int roll) {
    LabelPrintDevice* dev = printDevice();
    if (!dev) return 0;
    // Cancelling happens before a job is begun or a page printed, so a job already running stays
    // open.
    if (showDialog && !dev->askCopies(device, copies)) return 0;
    copies = std::max(1, copies);
    if (!jobRunning_) {
        if (!dev->beginJob(device, roll)) {
            // A job that cannot begin also closes the bracket, so a following EndPrintJob returns
            // 0.
            bracket_ = false;
            return 0;
        }
        jobRunning_ = true;
    }
    for (int c = 0; c < copies; ++c) {
        if (!dev->printPage(doc_.type.width, doc_.type.height, [this](QPainter& p) { paintLabel(p, true); })) {
            dev->abortJob();  // a failed print takes its job with it
            jobRunning_ = bracket_ = false;
            return 0;
        }
        // the counters go on from the next number: the label is changed until it is saved, so
        // closing it asks to keep the numbers printed
        for (LabelObject& o : doc_.objects)
            if (auto* counter = std::get_if<CounterObjAttr>(&o.attr); counter && counter->step) {
                // Three copies from 10 with step 5 print 10, 15 and 20 and leave 25. This is not
                // an undo step, and after a failed page the numbers used by the earlier pages stay
                // used.
                counter->current += counter->step;
                modified_ = true;
            }
    }
    if (!bracket_) {
        // Cleared before the device answers, so a failing `endJob` does not leave the engine
        // believing that a job is open.
        jobRunning_ = false;
        if (!dev->endJob()) return 0;
    }
    return 1;
}

// Brackets do not nest: a second start returns 0 and leaves the first in force. The device is not
// contacted yet.
int StandInLabelEngine::StartPrintJob() {
    if (bracket_) return 0;
    bracket_ = true;
    return 1;
}

int StandInLabelEngine::EndPrintJob() {
    if (!bracket_) return 0;
    bracket_ = false;
    // Nothing was printed within the bracket, so there is no job to end and the call succeeds.
    if (!jobRunning_) return 1;
    jobRunning_ = false;
    LabelPrintDevice* dev = printDevice();
    return dev && dev->endJob() ? 1 : 0;
}

// Names a file when the label holds no bytes of the picture and the file cannot be read as one
// either, so the object would have nothing to print.
QStringList StandInLabelEngine::MissingPictures() {
    QStringList out;
    for (const LabelObject& o : doc_.objects)
        if (const auto* g = std::get_if<GraphicObjAttr>(&o.attr);
            g && g->picture.isEmpty() && !g->fileName.isEmpty() && platform::readPictureFile(g->fileName).isNull())
            out << g->fileName;
    return out;
}

// Uses the same text as painting, so a linked barcode is judged by the text of its source.
QStringList StandInLabelEngine::BarcodesWithoutBars() {
    QStringList out;
    for (const LabelObject& o : doc_.objects)
        if (const auto* b = std::get_if<BarcodeObjAttr>(&o.attr); b && barSymbol(b->symbology, objectText(o)).bars.isEmpty())
            out << o.info.name;
    return out;
}

QStringList StandInLabelEngine::BarcodesTooLong() {
    QStringList out;
    for (const LabelObject& o : doc_.objects)
        if (const auto* b = std::get_if<BarcodeObjAttr>(&o.attr)) {
            const BarSymbol symbol = barSymbol(b->symbology, objectText(o));
            // On a quarter turn the bars run along the frame's height, as in `paintLabel`.
            // Barcodes without bars are left to BarcodesWithoutBars, so no name is listed by both
            // for the same object.
            const int across = o.info.rotation == 90 || o.info.rotation == 270 ? o.info.height : o.info.width;
            if (!symbol.bars.isEmpty() && !barsFit(*b, symbol, across)) out << o.info.name;
        }
    return out;
}

int StandInLabelEngine::ValidateBarCode(const QString& data, int symbology) { return validateBarcode(data, symbology); }

// ---- the program's engine and print device

namespace {
// Both pointers are borrowed: nothing here deletes them, so whoever sets one must reset it before
// the object goes away.
LabelEngine* gEngine = nullptr;
LabelPrintDevice* gDevice = nullptr;
}  // namespace

// The built-in engine is made on the first call, even if another is set by then, and keeps its
// label while the other is in use. Setting null brings it back.
LabelEngine& engine() {
    static StandInLabelEngine own;
    return gEngine ? *gEngine : own;
}

void setEngine(LabelEngine* e) { gEngine = e; }
// Null until a device is set, and PrintLabelEx then returns 0 without printing.
LabelPrintDevice* printDevice() { return gDevice; }
void setPrintDevice(LabelPrintDevice* device) { gDevice = device; }

}  // namespace labelengine
