#pragma once
// The layout check of a shown window on the touch screen: every visible control inside the screen
// and inside the frame that holds it, no two controls a finger presses overlapping, every caption
// fitting its control in the control's own font. Each fault names the control.
//
//   TouchScreen screen;
//   w.show();
//   EXPECT_EQ(layoutFaults(w, screen.screenRect()), QStringList());
#include <QRect>
#include <QStringList>

class QWidget;

// Controls a finger presses: buttons, text boxes, lists, combo and spin boxes, scroll bars, tabs,
// clickable skin pictures and captions. Their inner parts (a combo box's text box, a list's
// scroll bars) belong to them.
bool isInteractiveControl(const QWidget* w);

QStringList layoutFaults(const QWidget* window, const QRect& screen);
