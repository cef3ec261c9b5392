#include "tapeplugin/common/measure.h"

#include <QPainter>
#include <cmath>

namespace tape {

double PixelsToTwipsF(double pixels, double resolution) { return pixels * 1440.0 / resolution; }

int RoundHalfUp(double x) { return int(std::floor(x + 0.5)); }

int TwipsToPixelsRounded(double twips, int resolution) {
    const float factor = 1.0f / 1440.0f;
    return RoundHalfUp(double(resolution) * twips * double(factor));
}

int TwipsToZoomedPixels(double twips, int resolution, int zoom) {
    return MulDiv(TwipsToPixelsRounded(twips, resolution), zoom, 100);
}

void SetZoomMapping(QPainter& painter, int zoom) { painter.scale(zoom / 100.0, zoom / 100.0); }

double PointDistance(int x1, int y1, int x2, int y2) {
    const int64_t dx = int64_t(x1) - x2, dy = int64_t(y1) - y2;
    return std::sqrt(double(dx * dx + dy * dy));
}

int VerticalAlignOffset(int alignment, int available, int used) {
    const int free = available - used;
    const int offset = alignment == 0 ? 0 : alignment == 1 ? free / 2 : free;
    return offset < 0 ? 0 : offset;
}

int HorizontalAlignOffset(int alignment, int available, int used) {
    const int free = available - used;
    const int offset = alignment == 1 ? free : (alignment == 2 || alignment == 3) ? free / 2 : 0;
    return offset < 0 ? 0 : offset;
}

int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const int64_t product = int64_t(value) * numerator;
    int64_t q = product / denominator, r = product % denominator;
    if (2 * std::llabs(r) >= std::llabs(int64_t(denominator))) q += ((product < 0) != (denominator < 0)) ? -1 : 1;
    return int(q);
}

}  // namespace tape
