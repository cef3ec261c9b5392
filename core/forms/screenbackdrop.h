#pragma once
// The dark backdrop behind a window that must hide the whole screen but is smaller than it (a
// window opened from the main menu): the window stands centred on it, and what lies behind (the
// menu's keys) is out of sight and out of reach. The backdrop goes and comes with its window
// (hidden, minimised, closed), is kept under it by the window system (the window stands for it),
// and hands a touch on it, or its activation, to the window.
//
//   standOnBackdrop(window, area);  // as the window is shown: centred on area, backdrop behind
class Form;
class QRect;
class QWidget;

// Places the window in the middle of area (its top-left corner where it is wider or taller) and
// shows the backdrop over area behind it.
void standOnBackdrop(Form& window, const QRect& area);
// The window stands on no backdrop (any it had is hidden).
void leaveBackdrop(Form& window);
// The window's backdrop, null when it has none (never stood on one).
QWidget* backdropOf(const Form& window);
