#pragma once
// Draws a barcode of the tape text on a painter: the bars from the symbology encoders, the
// human-readable text above or below them in a font fitted to the symbol, turned a quarter turn
// for vertical labels.
#include <QByteArray>
#include <QFont>
#include <cstdint>

class QPainter;
class QPaintDevice;

namespace tape {

// The platform's logical-font record, as the barcode record stores it.
struct LogFont {
    int32_t height = 0;  // negative: character height in screen pixels; positive: points; 0: 10 points
    int32_t width = 0, escapement = 0, orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 1;
    uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    QByteArray faceName = "Arial";  // at most 31 characters
    bool operator==(const LogFont&) const = default;
};

class CBarcodeRenderer {
public:
    CBarcodeRenderer() { Init(); }
    void Init();
    void ResetFont();
    void SetData(const QByteArray& data) { data_ = data; }
    void SetSymbology(int s) { symbology_ = s; }
    void SetTextPosition(int p) { textPosition_ = p; }
    void SetSize(int s) { size_ = s; }
    void SetFont(const LogFont& f) { font_ = f; }
    int Validate() const;
    // The bars' width in pixels at the device's horizontal resolution (the screen's without one).
    int Measure(const QPaintDevice* device) const;
    // Whether the human-readable text fits width x height pixels: the size drops a point at a time
    // to fit the width, then to at most half the height, never below 4 points.
    bool FitText(const QPaintDevice* device, int width, int height);
    bool Draw(QPainter& painter, int x, int y, int barAreaHeight, bool textAllowed);

    int fontPoints() const { return points_; }
    uint32_t barColor = 0;           // 0x00BBGGRR
    uint32_t backColor = 0x00FFFFFF;
    bool vertical = false;

private:
    QFont makeFont(const QPaintDevice* device) const;
    int startPoints() const;

    QByteArray data_;
    int symbology_ = 0, textPosition_ = 0, size_ = 1;
    LogFont font_;
    int points_ = 10;
    int areaHeight_ = 0, originX_ = 0, originY_ = 0;
};

}  // namespace tape
