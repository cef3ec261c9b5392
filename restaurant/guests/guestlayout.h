#pragma once
// The layout of the guest windows: drawn in twips for a 1024x768 station and scaled to four fifths
// on an 800x600 one, so each window fits the screen of its station.
#include "core/base/stationstate.h"
#include "core/forms/form.h"

inline int guestTwips(int twips) { return station().layout1024 ? twips : twips * 4 / 5; }

// A new control of type W on parent, named and captioned, at the (unscaled) twips given.
template <class W>
W* placed(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption = {}) {
    W* w = namedControl<W>(parent, QString::fromLatin1(name), caption);
    setTwipsGeometry(w, guestTwips(left), guestTwips(top), guestTwips(width), guestTwips(height));
    return w;
}

inline void placeAt(QWidget* w, int left, int top, int width, int height) {
    setTwipsGeometry(w, guestTwips(left), guestTwips(top), guestTwips(width), guestTwips(height));
}

inline void setGuestClientTwips(QWidget* window, int width, int height) { setClientTwips(window, guestTwips(width), guestTwips(height)); }
