/*
 * Turns raw Windows colour numbers into QColor and back, and keeps a control's two colours on the
 * widget itself. The setters store the raw number as a dynamic property and then colour the
 * palette from it. The getters read only that property, so a palette changed by other means does
 * not show in them. System colours come from a fixed table, so the desktop's own theme has no say.
 */
#include "core/base/wincolor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {

// The classic Windows scheme, by system colour index.
constexpr WinColor kSystem[] = {
    RGB(200, 200, 200), RGB(0, 0, 128),     RGB(0, 0, 128),     RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
};

constexpr const char* kBack = "BackColor";
constexpr const char* kFore = "ForeColor";

}  // namespace

bool isSystemColor(WinColor c) { return (c & 0xFF000000u) == 0x80000000u; }

QColor toQColor(WinColor c) {
    if (isSystemColor(c)) {
        // The low byte is the index: 0x8000000F gives 15, which is RGB(212, 208, 200). An index
        // past the 25 entries is drawn black instead of reading beyond the table.
        const quint32 i = c & 0xFFu;
        c = i < std::size(kSystem) ? kSystem[i] : RGB(0, 0, 0);
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

WinColor fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

void setBackColor(QWidget* w, WinColor c) {
    // The palette alone could not give a system colour back: ButtonFace would return as plain
    // 0x00C8D0D4.
    w->setProperty(kBack, static_cast<qulonglong>(c));
    QPalette p = w->palette();
    const QColor q = toQColor(c);
    p.setColor(QPalette::Window, q);
    p.setColor(QPalette::Base, q);
    p.setColor(QPalette::Button, q);
    w->setPalette(p);
    // Without this a plain child widget does not paint its own background, and the colour would
    // not show.
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget* w, WinColor c) {
    w->setProperty(kFore, static_cast<qulonglong>(c));
    QPalette p = w->palette();
    const QColor q = toQColor(c);
    p.setColor(QPalette::WindowText, q);
    p.setColor(QPalette::Text, q);
    p.setColor(QPalette::ButtonText, q);
    w->setPalette(p);
}

// setForeColor writes its colour into the disabled group as well, so this must come after it; a
// later setForeColor undoes the grey.
void greyWhenDisabled(QWidget* w) {
    QPalette p = w->palette();
    const QPalette system = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, system.color(QPalette::Disabled, role));
    w->setPalette(p);
}

WinColor backColor(const QWidget* w) {
    const QVariant v = w->property(kBack);
    return v.isValid() ? static_cast<WinColor>(v.toULongLong()) : syscolor::ButtonFace;
}

WinColor foreColor(const QWidget* w) {
    const QVariant v = w->property(kFore);
    return v.isValid() ? static_cast<WinColor>(v.toULongLong()) : syscolor::WindowText;
}

QColor readableTextOn(const QColor& background) {
    // Relative luminance of sRGB: the contrast with black beats the one with white above 0.179.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // Pure red gives 0.2126 and takes black text; RGB(0, 0, 128) gives about 0.016 and takes
    // white.
    const double l = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF()) + 0.0722 * channel(background.blueF());
    return l > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}
