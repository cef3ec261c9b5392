/*
 * Draws one barcode and its readable text onto a QPainter, upright or turned a quarter clockwise.
 * Draw refuses invalid data, measures the bars at the device's resolution, lets FitText choose the
 * text size, then paints the bars through a callback and the text strips after them. FitText
 * leaves its result in points_, which makeFont reads, so a font made before the fit has the old
 * size.
 */
#include "tapeplugin/barcode/renderer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include "trade/barcode/symbologies.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

namespace {

// The 3 pixels per character match the letter spacing Draw sets; change both together, or fitting
// and centring go off.
int textWidth(const QFontMetrics& fm, const QByteArray& text) {
    return fm.horizontalAdvance(QString::fromLatin1(text)) + 3 * int(text.size());
}

}  // namespace

void CBarcodeRenderer::Init() {
    data_.clear();
    symbology_ = textPosition_ = 0;
    size_ = 1;
    barColor = 0;
    backColor = 0x00FFFFFF;
    vertical = false;
    ResetFont();
}

void CBarcodeRenderer::ResetFont() {
    font_ = LogFont{};
    font_.height = -MulDiv(10, screenDpiY(), 72);
    points_ = 10;
}

int CBarcodeRenderer::Validate() const { return CheckBarcodeData(symbology_, data_); }

int CBarcodeRenderer::Measure(const QPaintDevice* device) const {
    BarcodeRequest r;
    r.symbology = symbology_;
    r.data = data_;
    r.size = size_;
    r.resolution = dpiX(device);
    return MeasureBarcode(r);
}

// A negative height is in screen pixels and is turned back into points: at 96 dpi, -16 gives 12. A
// positive height is taken as points already, and zero means 10.
int CBarcodeRenderer::startPoints() const {
    if (font_.height < 0) return MulDiv(-font_.height, 72, screenDpiY());
    return font_.height > 0 ? font_.height : 10;
}

QFont CBarcodeRenderer::makeFont(const QPaintDevice* device) const {
    QFont f(QString::fromLatin1(font_.faceName));
    f.setPixelSize(std::max(1, MulDiv(points_, dpiY(device), 72)));
    f.setBold(font_.weight >= 600);
    f.setItalic(font_.italic != 0);
    return f;
}

// Lowers points_ step by step, not below 4, first until the text fits the width, then until the
// line height is at most half the given height: 60 pixels allow 30. False means that even 4 points
// is too big.
bool CBarcodeRenderer::FitText(const QPaintDevice* device, int width, int height) {
    const std::optional<QByteArray> text = [&] {
        BarcodeRequest r;
        r.symbology = symbology_;
        r.data = data_;
        return FormatBarcodeText(r);
    }();
    const QByteArray shown = text.value_or(data_);
    points_ = std::max(4, startPoints());
    while (textWidth(QFontMetrics(makeFont(device)), shown) > width && points_ > 4) --points_;
    if (textWidth(QFontMetrics(makeFont(device)), shown) > width) return false;
    const int allowed = height * 50 / 100;
    while (points_ > 4 && QFontMetrics(makeFont(device)).height() > allowed) --points_;
    return QFontMetrics(makeFont(device)).height() <= allowed;
}

bool CBarcodeRenderer::Draw(QPainter& painter, int x, int y, int H, bool textAllowed) {
    if (Validate() != 0) return false;
    const QPaintDevice* device = painter.device();
    BarcodeRequest r;
    r.symbology = symbology_;
    r.data = data_;
    r.size = size_;
    r.textPosition = textPosition_;
    r.resolution = dpiX(device);
    originX_ = x;
    originY_ = y;
    areaHeight_ = H;
    const int W = MeasureBarcode(r);
    const auto [n, wide] = BarcodeModuleWidths(r);
    // Text that doesn't fit is dropped, and the bars are still drawn, over the full height.
    if (!textAllowed || !FitText(device, W, H)) r.textPosition = TextNone;
    const QFont font = makeFont(device);
    const QFontMetrics fm(font);
    const int T = r.textPosition != TextNone ? fm.height() : 0;
    r.textHeight = T;
    r.barHeight = H;

    // a rectangle of the horizontal layout, turned for vertical labels
    const auto place = [&](int rx, int ry, int rw, int rh) {
        if (!vertical) return QRect(originX_ + rx, originY_ + ry, rw, rh);
        // With areaHeight_ 50, a bar at (10, 0) sized 2 by 50 lands at (0, 10) sized 50 by 2.
        return QRect(originX_ + areaHeight_ - ry - rh, originY_ + rx, rh, rw);
    };
    const QColor bars = QColor::fromRgb(rgbFromColorRef(barColor));
    const QColor back = QColor::fromRgb(rgbFromColorRef(backColor));

    // This range test relies on the order of the symbology constants.
    const bool ean = symbology_ >= BcUpcA && symbology_ <= BcEan13;
    const int D = fm.horizontalAdvance(QLatin1Char('0')) + 3;
    int barsX = 0, barsY = 0;
    if (r.textPosition != TextNone) {
        if (symbology_ == BcUpcA || symbology_ == BcUpcE || symbology_ == BcEan13) barsX = D;
        // Other symbologies give up T pixels of bar height to the text; these keep full-height
        // bars, and their digits are painted over them.
        if (!ean) {
            r.barHeight = H - T;
            if (r.textPosition == TextAbove) barsY = T;
        }
    }
    r.drawBar = [&](int bx, int by, int bw, int bh, void*) { painter.fillRect(place(bx, by, bw, bh), bars); };
    EncodeBarcode(r, barsX, barsY);

    if (r.textPosition != TextNone) {
        const QByteArray text = FormatBarcodeText(r).value_or(QByteArray());
        const int top = r.textPosition == TextAbove ? 0 : H - T;  // under the shortened bars, or the box's foot
        QFont shown = font;
        shown.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        painter.save();
        painter.setFont(shown);
        painter.setPen(bars);
        const auto piece = [&](int from, int width, const QByteArray& t) {
            const QRect box = place(from, top, width, T);
            // Blanks the bars behind the digits, so it must come after EncodeBarcode.
            painter.fillRect(box, back);
            const int tw = textWidth(fm, t);
            const int left = tw > width ? 0 : (width - tw) / 2;
            if (!vertical) {
                painter.drawText(QPoint(box.left() + left, box.top() + fm.ascent()), QString::fromLatin1(t));
            } else {
                // turned a quarter clockwise: the text's top at the strip's outer (right) edge
                painter.save();
                // QRect::right() is the last pixel inside, hence the + 1.
                painter.translate(box.right() + 1, box.top() + left);
                painter.rotate(90);
                painter.drawText(QPoint(0, fm.ascent()), QString::fromLatin1(t));
                painter.restore();
            }
        };
        switch (symbology_) {
        case BcUpcA:
            piece(0, D, text.left(1));
            // In modules of n pixels: 3 for the left guard, 42 for the left half and 5 for the
            // centre guard put the right half at 50.
            piece(3 * n + D, 42 * n, text.mid(1, 5));
            piece(50 * n + D, 42 * n, text.mid(6, 5));
            piece(D + W, D, text.mid(11, 1));
            break;
        case BcUpcE:
            piece(0, D, text.left(1));
            piece(3 * n + D, 42 * n, text.mid(1, 6));
            piece(D + W, D, text.mid(7, 1));
            break;
        case BcEan8:
            // Four digits of 7 modules make 28, and 3 + 28 + 5 gives 36.
            piece(3 * n, 28 * n, text.left(4));
            piece(36 * n, 28 * n, text.mid(4, 4));
            break;
        case BcEan13:
            piece(0, D, text.left(1));
            piece(3 * n + D, 42 * n, text.mid(1, 6));
            piece(50 * n + D, 42 * n, text.mid(7, 6));
            break;
        default: piece(0, W, text);
        }
        painter.restore();
    }
    return true;
}

}  // namespace tape
