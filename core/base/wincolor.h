#pragma once
// Colours as the system keeps them: 32-bit Windows numbers, 0x00BBGGRR for a colour and
// 0x800000nn for the system colour nn. Stored raw; turned into a QColor only to draw.
#include <QColor>
#include <QtGlobal>

class QWidget;

using WinColor = quint32;

constexpr WinColor RGB(int r, int g, int b) {
    return static_cast<WinColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

namespace syscolor {
constexpr WinColor ScrollBars = 0x80000000, Desktop = 0x80000001, ActiveTitleBar = 0x80000002,
                   InactiveTitleBar = 0x80000003, MenuBar = 0x80000004, WindowBackground = 0x80000005,
                   WindowFrame = 0x80000006, MenuText = 0x80000007, WindowText = 0x80000008,
                   TitleBarText = 0x80000009, Highlight = 0x8000000D, HighlightText = 0x8000000E,
                   ButtonFace = 0x8000000F, ButtonShadow = 0x80000010, GrayText = 0x80000011,
                   ButtonText = 0x80000012, InfoText = 0x80000017, InfoBackground = 0x80000018;
}

// Black or white, whichever reads better on the background (a title on a band of a colour the
// station chose, where the text's own colour is not given).
QColor readableTextOn(const QColor& background);

bool isSystemColor(WinColor c);
QColor toQColor(WinColor c);          // system colours by the classic Windows scheme
WinColor fromQColor(const QColor& c); // always a plain 0x00BBGGRR

// BackColor and ForeColor of a control: the raw number is kept on the widget, the palette
// follows it.
void setBackColor(QWidget* w, WinColor c);
void setForeColor(QWidget* w, WinColor c);
WinColor backColor(const QWidget* w);  // ButtonFace when never set
WinColor foreColor(const QWidget* w);  // WindowText when never set
// A control that cannot be used is drawn in the system's greyed text, whatever fore colour it or
// its frame was given; its enabled colours stay as they are.
void greyWhenDisabled(QWidget* w);
