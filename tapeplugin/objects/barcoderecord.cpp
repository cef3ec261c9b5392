/*
 * Makes a barcode behave as one character of the text line. SetParameters or read fills the
 * fields, measure then works out the bar width and the character's metrics for a device, and draw
 * relies on the width and textFits that measure left. Each drawing or measuring call sets up a
 * fresh renderer through FillRenderer, so no renderer state lasts between calls.
 */
#include "tapeplugin/objects/barcoderecord.h"

#include <QPaintDevice>
#include <QPainter>

#include "trade/barcode/symbologies.h"
#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

CCharRecBarcode::CCharRecBarcode() {
    Char = kObjectChar;
    font = LogFont{};
}

// Blank space in twips beside the bars. UPC symbols take 180 before and 426 after, 606 in all; the
// others take 226 and 180, 406 in all.
int CCharRecBarcode::leftMargin() const { return symbology == BcUpcA || symbology == BcUpcE ? 180 : 226; }
int CCharRecBarcode::rightMargin() const { return symbology == BcUpcA || symbology == BcUpcE ? 426 : 180; }

// A null font keeps the present one. Width and textFits are not updated, so the record needs
// measuring again afterwards.
void CCharRecBarcode::SetParameters(const QByteArray& d, int s, int sz, int tp, const LogFont* f) {
    data = d;
    symbology = s;
    size = sz;
    textPosition = tp;
    if (f) font = *f;
}

void CCharRecBarcode::FillRenderer(CBarcodeRenderer& r) const {
    r.SetData(data);
    r.SetSymbology(symbology);
    r.SetSize(size);
    r.SetTextPosition(textPosition);
    if (textPosition != TextNone) r.SetFont(font);
}

// The bars alone, without the margins that measure adds to the advance.
int CCharRecBarcode::WidthInTwips(const QPaintDevice* device) const {
    CBarcodeRenderer r;
    FillRenderer(r);
    return RoundHalfUp(PixelsToTwipsF(r.Measure(device), dpiX(device)));
}

// Takes the height from the line's font metrics, then replaces those metrics with the symbol's
// own. Height comes first because the vertical case overwrites Ascent and Descent. With 200 pixels
// of bars at 96 dpi, width is 3000 twips and the advance of a non-UPC symbol is 226 + 3000 + 180 =
// 3406; it becomes WidthAdv on a horizontal line and Ascent on a vertical one.
bool CCharRecBarcode::measure(QPaintDevice* device) {
    height = RoundHalfUp(Ascent - InternalLeading + Descent);
    const bool isVertical = Mask & MaskVertical;
    if (!isVertical) {
        Ascent -= InternalLeading;
        InternalLeading = 0;
    } else {
        WidthAdv = float(height);
        WidthA = WidthC = 0;
    }
    CBarcodeRenderer r;
    FillRenderer(r);
    const int pixels = r.Measure(device);
    width = RoundHalfUp(PixelsToTwipsF(pixels, dpiX(device)));
    const float advance = float(leftMargin() + width + rightMargin());
    if (!isVertical) {
        WidthAdv = advance;
        WidthA = WidthC = 0;
    } else {
        Ascent = advance;
        Descent = InternalLeading = 0;
    }
    textFits = r.FitText(device, pixels, TwipsToDevice(height, dpiY(device))) ? 1 : 0;
    return true;
}

bool CCharRecBarcode::draw(QPainter& painter, int x, int y, uint32_t textColor, uint32_t backColor, const QRect*, int) {
    CDCStateSaver saver(&painter);
    const QPaintDevice* device = painter.device();
    const bool isVertical = Mask & MaskVertical;
    int px = TwipsToPixelsRounded(PosX, dpiX(device)), py = TwipsToPixelsRounded(PosY, dpiY(device));
    CBarcodeRenderer r;
    FillRenderer(r);
    r.barColor = textColor;
    r.backColor = backColor;
    r.vertical = isVertical;
    const int measured = r.Measure(device);
    const int stored = TwipsToPixelsRounded(width, isVertical ? dpiY(device) : dpiX(device));
    // Skipped while width is still 0, as in a record that was read but not yet measured.
    if (measured > 0 && stored > 0 && measured != stored) {
        // the symbol keeps the width stored at measuring (measured against the printer)
        const double ratio = double(stored) / measured;
        if (!isVertical) {
            painter.scale(ratio, 1);
            // The scale also moves the origin, so the position is divided by it: 100 measured
            // against 200 stored gives ratio 2, and px 50 becomes 25, which lands on 50 again.
            px = int(px / ratio);
            x = int(x / ratio);
        } else {
            painter.scale(1, ratio);
            py = int(py / ratio);
            y = int(y / ratio);
        }
    }
    const int left = TwipsToPixelsRounded(leftMargin(), isVertical ? dpiY(device) : dpiX(device));
    const int h = TwipsToPixelsRounded(height, isVertical ? dpiX(device) : dpiY(device));
    const QRect box = isVertical ? QRect(px + x, py + left + y, h, measured) : QRect(px + left + x, py + y, measured, h);
    painter.fillRect(box, QColor::fromRgb(rgbFromColorRef(backColor)));
    r.Draw(painter, box.left(), box.top(), h, textFits != 0);
    return true;
}

void CCharRecBarcode::write(TStream& s, int mode, int version) const {
    s.WriteString(data);
    s.WriteInt32(symbology);
    s.WriteInt32(size);
    s.WriteInt32(textPosition);
    s.WriteString(font.faceName);
    s.WriteInt16(int16_t(font.charSet));
    s.WriteInt32(height);
    // Three placeholders that read skips; the font fields after them rely on their place.
    for (int i = 0; i < 3; ++i) s.WriteInt32(0);
    s.WriteInt32(font.height);
    s.WriteInt32(font.weight);
    s.WriteInt16(font.italic ? 1 : 0);
    if (mode == 0) CCharRec::write(s, mode, version);
}

void CCharRecBarcode::read(TStream& s, int mode, int version) {
    data = s.ReadString();
    symbology = s.ReadInt32();
    size = s.ReadInt32();
    textPosition = s.ReadInt32();
    font.faceName = s.ReadString().left(31);
    font.charSet = uint8_t(s.ReadInt16() & 0xFF);
    height = s.ReadInt32();
    for (int i = 0; i < 3; ++i) s.ReadInt32();
    // Mode 1 data of version 1 ends before these fields, so reading them would eat into the next
    // item. The font then keeps the height, weight and italic it had.
    if (mode == 0 || (mode == 1 && version > 1)) {
        font.height = s.ReadInt32();
        font.weight = s.ReadInt32();
        font.italic = s.ReadInt16() ? 1 : 0;
    }
    if (mode == 0) CCharRec::read(s, mode, version);
}

}  // namespace tape
