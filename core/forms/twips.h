#pragma once
// Geometry in twips, 15 to a pixel. Geometry that code sets is stored exactly on the widget, so
// reading it back gives the value set (1335, not 1335 rounded through pixels); geometry that a
// layout or the user changed reads back from the pixels.
#include <QRect>
#include <QSize>
#include <initializer_list>

class QWidget;

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(double twips) {
    const double p = twips / kTwipsPerPixel;
    return static_cast<int>(p < 0 ? p - 0.5 : p + 0.5);
}
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
    QRect toPixels() const;
};

// Left, Top, Width and Height of a control, in twips relative to its parent (a window: its
// client area).
TwipsRect twipsGeometry(const QWidget* w);
void setTwipsGeometry(QWidget* w, const TwipsRect& r);
void setTwipsGeometry(QWidget* w, int left, int top, int width, int height);
void setTwipsLeft(QWidget* w, int left);
void setTwipsTop(QWidget* w, int top);
void setTwipsWidth(QWidget* w, int width);
void setTwipsHeight(QWidget* w, int height);
// Geometry in pixels relative to the parent, for the windows laid out for one screen size (the
// 800x600 arrangements); stored in twips like any other geometry set by code.
void setPixelGeometry(QWidget* w, const QRect& r);
void setPixelGeometry(QWidget* w, int left, int top, int width, int height);

// Controls of one size side by side from left to right, `pitch` twips apart (left edge to left edge).
void placeInRow(std::initializer_list<QWidget*> controls, int left, int top, int width, int height, int pitch);

// Fixed client size of a window, in twips.
void setClientTwips(QWidget* window, int width, int height);
void moveWindowTwips(QWidget* window, int left, int top);
void centerWindow(QWidget* window);  // centred on the screen

// The screen in twips; tests may pretend another screen size.
QSize screenTwips();
void setScreenTwipsOverride(QSize s);  // empty size restores the real screen
