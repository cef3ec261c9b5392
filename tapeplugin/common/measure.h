#pragma once
// The plug-in's measurement functions: twips (1/1440 inch) and device pixels, rounding, zoom and
// alignment offsets.
#include <cstdint>

class QPainter;

namespace tape {

double PixelsToTwipsF(double pixels, double resolution);
// The nearest whole number, halves upwards (2.5 -> 3, -2.5 -> -2).
int RoundHalfUp(double x);
int TwipsToPixelsRounded(double twips, int resolution);
int TwipsToZoomedPixels(double twips, int resolution, int zoom);
// The painter scaled by zoom percent (window 100 x 100, viewport zoom x zoom).
void SetZoomMapping(QPainter& painter, int zoom);
double PointDistance(int x1, int y1, int x2, int y2);
// Alignment numbers: vertical 0 top, 1 middle, other bottom; horizontal 1 right, 2 centre, 3
// centred block, other left. Never below 0.
int VerticalAlignOffset(int alignment, int available, int used);
int HorizontalAlignOffset(int alignment, int available, int used);

// value * numerator / denominator rounded to nearest (halves away from zero), in 64 bits; -1
// for a zero denominator, as the system's multiply-divide answers.
int MulDiv(int value, int numerator, int denominator);

}  // namespace tape
