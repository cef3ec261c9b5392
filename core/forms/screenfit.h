#pragma once
// A window on the screen it opens on: one larger than the screen's free area is shrunk to it (its
// controls and fonts in proportion), one that would leave no room for a title bar and border goes
// without them (a touch station's full-screen windows: nothing of them lies under a frame), and
// every window is kept inside the free area. Runs as a window is shown (the frame is chosen
// then) and again once its activation has run (windows that size themselves there).
class Form;

void fitWindowToScreen(Form& window);
class QRect;
// The part of a screen's free area the station's windows lie in: no larger than the screen the
// station's layout is made for (1024x768 or 800x600), from the free area's top-left corner. An
// 800x600 station on a larger screen keeps all it shows in its 800x600.
QRect stationArea(const QRect& free);
// The window of that name (case ignored) hides the whole free area whenever it is shown
// modeless, however small it is made (a window opened from the main menu, whose keys must not
// show around it): one nearly as large fills it, a smaller one stands in its middle on a backdrop
// (core/forms/screenbackdrop.h). It need not be loaded yet.
class QString;
void coverScreenWhenShown(const QString& windowName);
// The same for a window shown modally over a window full of keys (the table plan): the keys it
// blocks are out of sight rather than in view and dead to a touch.
void coverScreenWhenShownModal(const QString& windowName);

class QWidget;
// Waits (up to maxMs of real time, window events handled meanwhile, no input) until the window
// system shows the window, then draws it at once: a window that closes itself after a moment
// (a notice) or stays up while blocking work runs is readable all that time.
void drawWhenOnScreen(QWidget& window, int maxMs = 1000);
