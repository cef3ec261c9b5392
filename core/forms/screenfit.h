#pragma once
// A window on the screen it opens on: one larger than the screen's free area is shrunk to it (its
// controls and fonts in proportion), one that would leave no room for a title bar and border goes
// without them (a touch station's full-screen windows: nothing of them lies under a frame), and
// every window is kept inside the free area. Runs as a window is shown (the frame is chosen
// then) and again once its activation has run (windows that size themselves there).
class Form;

void fitWindowToScreen(Form& window);
