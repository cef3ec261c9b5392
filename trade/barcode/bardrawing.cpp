/*
 * Draws a bar string on a print surface and, when asked, the readable text over or under it.
 * disegna_barre fills the bars first, then clears white bands where layoutOf places the text, and
 * prints the characters one by one in cells matching the encoder's module widths. That order
 * matters, because the bands erase the lower ends of the bars.
 */
#include "trade/barcode/bardrawing.h"

#include "printing/printsurface.h"
#include "trade/barcode/barcodeencoder.h"

#include <QRectF>
#include <cmath>
#include <vector>

namespace {

constexpr quint32 kBlack = 0;
constexpr quint32 kWhite = 0xFFFFFF;

struct TextLayout {
    // White bands and the cells of the characters, in modules from the symbol's left edge.
    struct Band {
        double from, to;
    };
    std::vector<Band> bands;
    struct Run {
        int first, count;  // characters of the text (from 0)
        double start, cell;
    };
    std::vector<Run> runs;
    bool leadingDigit = false;  // the first character left of the bars
    bool checkDigit = false;    // the UPC-A check digit right of the bars
};

// Positions follow the widths the encoder produces. An unknown tipo gives an empty layout, so no
// text is printed.
TextLayout layoutOf(const QString& tipo, int n) {
    const QString t = tipo.toUpper();
    TextLayout l;
    const auto all = [&](double start, double cell, double bandEnd) {
        l.bands.push_back({start, bandEnd});
        l.runs.push_back({0, n, start, cell});
    };
    // Start is the width of the start pattern, cell the width of one character. Code 39 ends one
    // module early to leave out the last gap; Code 32 spreads nine typed digits over six symbols,
    // 96 / 9 modules each.
    if (t == QLatin1String("2/5BARRE")) all(10, 14, 10 + 14.0 * n);
    else if (t == QLatin1String("2/5IND")) all(4, 14, 4 + 14.0 * n);
    else if (t == QLatin1String("2/5INT")) all(4, 9, 4 + 9.0 * n);
    else if (t == QLatin1String("39")) all(16, 16, 16 + 16.0 * n - 1);
    else if (t == QLatin1String("32")) all(16, 0.66667 * 16, 16 + 96 - 1);
    else if (t == QLatin1String("128B")) all(11, 11, 11 + 11.0 * n);
    else if (t == QLatin1String("EAN8")) {
        // Three guard modules, four digits of seven up to 31, five centre modules up to 36, four
        // digits up to 64. The guards lie outside the bands and keep their full length.
        l.bands = {{3, 31}, {36, 64}};
        l.runs = {{0, 4, 3, 7}, {4, 4, 36, 7}};
    } else if (t == QLatin1String("EAN13")) {
        l.bands = {{3, 45}, {50, 92}};
        l.runs = {{1, 6, 3, 7}, {7, 6, 50, 7}};
        l.leadingDigit = true;
    } else if (t == QLatin1String("UPC/A")) {
        // The first digit's modules, 3 to 10, and the check digit's, 85 to 92, stay uncovered;
        // both digits are printed beside the symbol.
        l.bands = {{10, 45}, {50, 85}};
        l.runs = {{1, 5, 10, 7}, {6, 5, 50, 7}};
        l.leadingDigit = true;
        l.checkDigit = true;
    }
    return l;
}

void printAt(PrintSurface& s, double x, double y, const QString& text) {
    s.current = {x, y};
    s.printText(text);
}

}  // namespace

void disegna_barre(PrintSurface& target, const QString& barre, const QString& testo, const QString& tipo,
                   double altezza, double modulo, int opzioni) {
    const double dots = target.dotsPerMm();
    // Copied first, because printAt moves target.current.
    const double x0 = target.current.x(), y0 = target.current.y();
    // Bars on whole dots: [left, right) in dots, from the symbol's left edge snapped once.
    const double top = std::floor(y0 * dots + 0.5) / dots;
    // The bottom edge is rounded like the top, so both fall on whole dots.
    const double height = std::floor((y0 + altezza) * dots + 0.5) / dots - top;
    for (const auto& [left, right] : barcode::barSpans(barre, x0 * dots, modulo * dots))
        target.fillRect(QRectF(left / dots, top, (right - left) / dots, height), kBlack);
    if (!(opzioni & kReadable)) return;

    const double th = target.textHeight(testo);
    // Unless placed below, the text straddles the lower edge of the bars, half its height inside
    // them.
    const double yt = (opzioni & kReadableBelow) ? y0 + altezza : y0 + altezza - th / 2;
    const TextLayout l = layoutOf(tipo, int(testo.size()));
    const double m = modulo;
    for (const TextLayout::Band& b : l.bands)
        target.fillRect(QRectF(x0 + b.from * m, yt, (b.to - b.from) * m, th), kWhite);
    for (const TextLayout::Run& r : l.runs)
        for (int i = 0; i < r.count && r.first + i < testo.size(); ++i)
            printAt(target, x0 + (r.start + r.cell * i) * m + m, yt, testo.mid(r.first + i, 1));
    if (l.leadingDigit && !testo.isEmpty())
        printAt(target, x0 - target.textWidth(testo.left(1)) - m, yt, testo.left(1));
    if (l.checkDigit) {
        // The computed check digit is not part of testo; it comes from the trailer of the bar
        // string.
        const QString check = barcode::estrai_parametro(QStringLiteral("/CD="), barre, QStringLiteral("/")).trimmed();
        printAt(target, x0 + 98 * m - target.drawWidth / dots, yt, check);
    }
}

void nuova_pagina(PrintSurface& target) {
    if (target.jobOpen()) target.newPage();
}

void chiudi_stampa(PrintSurface& target) {
    target.endDoc();
}
