/*
 * Lays out barcode labels in millimetres and draws them on a print surface, and tells beforehand
 * whether a code or its bars can be accepted. drawLabelSheet measures each row once, asks
 * labelPlace for the position of each copy and passes both to drawLabel. The description is meant
 * to go through fitDescription first, since drawing prints it at whatever length it has. The
 * helpers share the surface's font, colour and line width, and put back what they change.
 */
#include "trade/labels/labelsheet.h"

#include "core/base/translation.h"

#include "printing/printsurface.h"
#include "trade/barcode/bardrawing.h"
#include "trade/barcode/barcodeencoder.h"

#include <QLineF>
#include <algorithm>

namespace {

// The size of a text at the base font times a multiplier; nothing for an empty text.
struct TextBox {
    double width = 0, height = 0;
};

// Sets the enlarged font on the surface just long enough to measure. An empty text or a multiplier
// of zero or less takes no room; printScaled skips the same cases, so room is reserved only for
// what gets printed.
TextBox measure(PrintSurface& s, const QString& text, double multiplier) {
    if (text.isEmpty() || multiplier <= 0) return {};
    const double base = s.font.size;
    s.font.size = base * multiplier;
    const TextBox box{s.textWidth(text), s.textHeight(text)};
    s.font.size = base;
    return box;
}

void printScaled(PrintSurface& s, QPointF at, const QString& text, double multiplier) {
    if (text.isEmpty() || multiplier <= 0) return;
    const double base = s.font.size;
    s.font.size = base * multiplier;
    s.current = at;
    s.printText(text);
    s.font.size = base;
}

// What a label needs around its bars, mm.
struct LabelMetrics {
    QString barre;
    double bars = 0;      // width: the module count times the module
    double codeBand = 0;  // readable code under or across the bars' edge
    TextBox des, varie, cl1, cl2, cl3;
    // Widest of the three free texts. The bars are centred together with this column, so it shifts
    // them left.
    double widestFree = 0;
};

LabelMetrics metricsOf(PrintSurface& s, const LabelSheet& sheet, const LabelRow& row) {
    LabelMetrics m;
    m.barre = barcode::codifica_barre(sheet.tipo, row.codice);
    m.bars = barcode::moduleCount(m.barre) * sheet.module;
    if (sheet.readable) {
        const double th = s.textHeight(row.codice);
        // Without readableBelow the code straddles the bars' lower edge, so only half its height
        // adds to the block.
        m.codeBand = sheet.readableBelow ? th : th / 2;
    }
    m.des = measure(s, sheet.des, sheet.xfDes);
    // The height taken before the description was cut wins over the measured one, so the layout
    // stays the same even if cutting left it empty.
    if (sheet.desHeight) m.des.height = *sheet.desHeight;
    m.varie = measure(s, row.varie, sheet.xfVarie);
    m.cl1 = measure(s, row.cl1, sheet.xfCl1);
    m.cl2 = measure(s, row.cl2, sheet.xfCl2);
    m.cl3 = measure(s, row.cl3, sheet.xfCl3);
    m.widestFree = barcode::massimo({m.cl1.width, m.cl2.width, m.cl3.width});
    return m;
}

// Two strokes per corner, each running inwards from the label's edge, so that the marks of
// neighbouring labels don't cross into each other.
void drawCorners(PrintSurface& s, QPointF tl, double w, double h, double mark) {
    const double l = tl.x(), t = tl.y(), r = l + w, b = t + h;
    const QLineF lines[] = {{l, t, l, t + mark}, {l, t, l + mark, t}, {r, t, r, t + mark}, {r - mark, t, r, t},
                            {r, b - mark, r, b}, {r - mark, b, r, b}, {l, b - mark, l, b}, {l, b, l + mark, b}};
    const quint32 colour = s.foreColor;
    s.foreColor = 0;
    for (const QLineF& line : lines) s.line(line.p1(), line.p2());
    s.foreColor = colour;
}

void drawLabel(PrintSurface& s, const LabelSheet& sheet, const LabelRow& row, const LabelMetrics& m, QPointF tl) {
    const double lw = sheet.labelWidth, lh = sheet.labelHeight;
    // Bars and widest free text are centred as one block. On a 70 mm label with 40 mm bars and a
    // 20 mm text, the bars start 5 mm in.
    const double barsLeft = tl.x() + (lw - (m.bars + m.widestFree)) / 2;
    const double barsTop = tl.y() + (lh - (sheet.barHeight + m.codeBand + m.des.height + m.varie.height)) / 2;
    const int options = sheet.readable ? (kReadable | (sheet.readableBelow ? kReadableBelow : 0)) : 0;
    s.current = {barsLeft, barsTop};
    disegna_barre(s, m.barre, row.codice, sheet.tipo, sheet.barHeight, sheet.module, options);
    const double bottom = barsTop + sheet.barHeight + m.codeBand;

    // Free texts right of the bars, centred in the room left there, one under the other.
    const double symbolRight = barsLeft + m.bars;
    // Continuing that example, 25 mm remain right of the bars, so the 20 mm text starts 2.5 mm
    // after them and ends 2.5 mm before the edge.
    const double room = tl.x() + lw - symbolRight;
    double y = barsTop;
    const struct {
        const QString& text;
        TextBox box;
        double xf;
    } texts[] = {{row.cl1, m.cl1, sheet.xfCl1}, {row.cl2, m.cl2, sheet.xfCl2}, {row.cl3, m.cl3, sheet.xfCl3}};
    for (const auto& f : texts) {
        // A skipped text leaves y alone, so the next one moves up into its place.
        if (f.text.isEmpty() || f.xf <= 0) continue;
        printScaled(s, {symbolRight + (room - f.box.width) / 2, y}, f.text, f.xf);
        y += f.box.height;
    }
    // The description starts at the left edge, centred in height between the bars' block and the
    // varie line. With a 40 mm label, that block ending at 28 and 4 mm for each text, 8 mm are
    // free and it prints at 30.
    if (!sheet.des.isEmpty())
        printScaled(s, {tl.x(), bottom + ((tl.y() + lh - bottom - m.varie.height) - m.des.height) / 2}, sheet.des,
                    sheet.xfDes);
    if (!row.varie.isEmpty()) printScaled(s, {tl.x(), tl.y() + lh - m.varie.height}, row.varie, sheet.xfVarie);
    if (sheet.symbologyName) {
        // Measured first because it is set against the bottom right corner; it takes no part in
        // the centring above.
        const TextBox name = measure(s, sheet.tipo, 0.5);
        printScaled(s, {tl.x() + lw - name.width, tl.y() + lh - name.height}, sheet.tipo, 0.5);
    }
    if (sheet.corners) drawCorners(s, tl, lw, lh, 1);
}

}  // namespace

// n counts labels from 0, filling each line from left to right, then the next line down. With 3
// across and 8 down, n = 25 is page 2, second column, first line. Counts below 1 are taken as 1,
// which also keeps the divisions off zero.
LabelPlace labelPlace(const LabelSheet& sheet, int n) {
    const int across = std::max(1, sheet.across), down = std::max(1, sheet.down);
    const int perSheet = across * down;
    const int onSheet = n % perSheet;
    const int column = onSheet % across, line = onSheet / across;
    return {n / perSheet + 1, QPointF(sheet.left + column * (sheet.labelWidth + sheet.gapH),
                                      sheet.top + line * (sheet.labelHeight + sheet.gapV))};
}

namespace {
// The encoder reports a refusal inside the string it returns, as an /ERRORE= parameter; an empty
// result means the code was accepted.
QString errorMarker(const LabelSheet& sheet, const QString& codice) {
    return barcode::estrai_parametro(QStringLiteral("/ERRORE="), barcode::codifica_barre(sheet.tipo, codice), QStringLiteral("/"));
}
}  // namespace

bool codeRefused(const LabelSheet& sheet, const QString& codice) { return !errorMarker(sheet, codice).isEmpty(); }

// An empty result doesn't prove the code good, since a marker with another letter has no message.
// Use codeRefused to decide and this only for the wording.
QString codeRefusal(const LabelSheet& sheet, const QString& codice) {
    const QString marker = errorMarker(sheet, codice);
    if (marker.isEmpty()) return {};
    QString text;
    switch (marker.at(0).toLatin1()) {
    case 'N': text = QStringLiteral("Cod.non numerico"); break;
    case 'D': text = QStringLiteral("Cod.di lunghezza dispari"); break;
    case 'L': text = Traduci(QStringLiteral("Cod.non di %1 caratteri")).arg(sheet.digits); break;
    case 'P': text = Traduci(QStringLiteral("Carattere peso %1 non ammesso")).arg(marker.mid(2)); break;
    default: return {};  // refused without a word
    }
    return Traduci(text) + '\n' + codice;
}

// Weighs the bars alone, without readable code or texts. Bars exactly as large as the label still
// pass.
bool barsExceedLabel(const LabelSheet& sheet, const QString& codice) {
    const double width = barcode::moduleCount(barcode::codifica_barre(sheet.tipo, codice)) * sheet.module;
    return sheet.barHeight > sheet.labelHeight || width > sheet.labelWidth;
}

// Drops characters from the end until the text fits the label's width at its own multiplier; the
// result may be empty.
QString fittedDescription(PrintSurface& target, const LabelSheet& sheet) {
    QString des = sheet.des;
    while (!des.isEmpty() && measure(target, des, sheet.xfDes).width > sheet.labelWidth) des.chop(1);
    return des;
}

void fitDescription(PrintSurface& target, LabelSheet& sheet) {
    // The height must be taken before the cut, because an empty text measures zero.
    sheet.desHeight = measure(target, sheet.des, sheet.xfDes).height;
    sheet.des = fittedDescription(target, sheet);
}

void drawLabelSheet(PrintSurface& target, const LabelSheet& sheet, const std::vector<LabelRow>& rows) {
    const int drawWidth = target.drawWidth;
    target.drawWidth = 1;
    int n = 0;
    // A row whose code the encoder refuses keeps its place: its label shows its texts and no bars,
    // so the sheet says which item needs its code put right.
    for (const LabelRow& row : rows) {
        const LabelMetrics m = metricsOf(target, sheet, row);
        // n runs on across copies and rows, so a new row continues on the sheet already begun:
        // with 3 copies, the second row starts at n = 3.
        for (int copy = 0; copy < sheet.copies; ++copy, ++n) {
            const LabelPlace place = labelPlace(sheet, n);
            // Comparing with the previous label's page starts a new page only when a label needs
            // one, so no blank page comes first or last.
            if (n > 0 && place.page != labelPlace(sheet, n - 1).page) nuova_pagina(target);
            drawLabel(target, sheet, row, m, place.topLeft);
        }
    }
    chiudi_stampa(target);
    target.drawWidth = drawWidth;
}
