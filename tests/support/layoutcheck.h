#pragma once
// The layout check of a shown window on the touch screen: the window and every visible control
// inside the screen and inside the frame that holds it, no two controls a finger presses
// overlapping, no caption lying under such a control, every control large enough for a finger,
// every caption fitting its control in the control's own font (a self-fitting touch key: in the
// smallest font it may take), every date box's date whole in its field, list rows and drop-down
// rows as tall as the touch style's row, an editable combo box's arrow as wide as a control's
// minimum, each date box's calendar, popped up, with days a list row's height a side, and each
// combo box's list, dropped down, holding its widest entry whole (or as wide as the screen). A
// touch station shows its windows without a frame, so a window's inside starts where the window
// was placed. Each fault names the control.
//
//   TouchScreen screen;
//   w.show();
//   EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList());
#include "core/forms/touchstyle.h"

#include <QRect>
#include <QStringList>

class QWidget;

// The smaller side of a control a finger presses, in pixels.
constexpr int kMinimumTouchSide = 18;
// The height of a list's row and of a drop-down list's row a finger picks: the touch style's row.
constexpr int kMinimumListRow = kTouchRowHeight;
// The height of a combo box's drop-down row: the touch style's.
constexpr int kMinimumDropDownRow = kTouchDropDownRowHeight;
// The smaller side of a day of a date box's calendar: a list's row.
constexpr int kMinimumCalendarDay = kTouchRowHeight;

// Controls a finger presses: buttons, text boxes, lists, combo and spin boxes, scroll bars, tabs,
// clickable skin pictures and captions; not a control that lets the touches through. Their inner
// parts (a combo box's text box, a list's scroll bars) belong to them.
bool isInteractiveControl(const QWidget* w);

// shownOver: frames, by name, that the window shows over its other controls while they are in use
// (a row being edited); what such a frame covers is not reported against it or its controls.
QStringList layoutFaults(const QWidget* window, const QRect& screen, const QStringList& shownOver = {});

// The window put at the screen's top-left corner, shown, laid out and painted once.
void showAtScreenOrigin(QWidget* window);
// Waits, under a window manager, until a shown window is framed and placed (at most about a second).
void settlePlacement(QWidget& window);
// A picture of the window alone as <build>/screenshots/<screen>/<name>.png; returns the path
// (empty when it could not be saved).
QString saveWindowPicture(QWidget* window, const QString& name, QSize screen);

// Captions of the window's visible controls (keys, labels, frames, list headers) that are not in
// the interface language: neither a translation in the station's translation list nor free of
// letters. Controls named in `fromData` (their captions come from the databases) are left out.
// With hiddenToo, also the controls the window keeps hidden until a key shows them.
QStringList untranslatedCaptions(QWidget* window, const QStringList& fromData = {}, bool hiddenToo = false);
