#pragma once
// A window kept in front of the window it was opened from: the window system keeps a window that
// stands for another (its transient) above that one, and lets a touch on the one behind bury
// neither. No two windows ever stand for each other, however the links were made: a window
// manager cannot order such a pair (some loop over it), so a link that would close a ring is not
// made.
//
//   keepInFrontOf(booking, planner);  // the booking stays over the planner
//   releaseFromOwner(booking);        // when it returns: it stands for no window again
class QWidget;

// Makes the window stand for the owner's window (each given its window-system window when it has
// none yet). Nothing changes, and false comes back, when there is no owner, when the owner is the
// window itself, or when the owner already stands for the window, directly or through others.
bool keepInFrontOf(QWidget& window, const QWidget* owner);
void releaseFromOwner(QWidget& window);
