#pragma once
// Twips (1/1440 inch) and screen pixels. Conversions are integer multiply-divides rounded to the
// nearest, halves away from zero, as the desktop's MulDiv does.
#include <cstdint>

namespace labelengine {

// a x b / c rounded to the nearest (halves away from zero); -1 when c is 0 or the result does not
// fit 32 bits.
int mulDiv(int a, int b, int c);

// The screen's pixels per inch: the primary screen's logical dpi, 96 without a screen, or the
// value a test set (0 goes back to the screen's).
int screenPpi();
void setScreenPpi(int ppi);

// Twips at 100 % to pixels at a zoom (percent) and back.
int twipsToPixels(int twips, int zoom, int ppi);
int pixelsToTwips(int pixels, int zoom, int ppi);

}  // namespace labelengine
