#pragma once
// A touch made while a window opens over another one. The window system takes the finger for the
// window that was on the screen when the finger came down, while the program has already made the
// new window modal: the toolkit then drops the touch as aimed at a window the new one blocks, and
// a finger that touched the key it saw appear ("Esci" of a bill still opening) did nothing. Such a
// touch, where it falls on the new window, is handed to the new window's control under the finger.
// A touch outside the new window stays refused, as before, and so does every touch once the new
// window has opened (half a second after the program handles events again).
//
//   installOpeningWindowInput();  // at program start, once the application exists
#include <QEvent>

class QPoint;
class QWidget;

void installOpeningWindowInput();

// A left-button press or release (type) at the screen point that the window system aimed at a
// window of `aimed`: handed to the control under the point of the modal window in front when that
// window is still opening, blocks the aimed one and covers the point. False when nothing was handed.
bool handToTheWindowInFront(QWidget* aimed, QEvent::Type type, const QPoint& global);
