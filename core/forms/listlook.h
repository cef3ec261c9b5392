#pragma once
// A data list in the station's look: the background and text colours the window gives it (one of
// the numbered list colours of the interface settings) and the station's list font.
#include <QtGlobal>

class ListView;

void applyStationListLook(ListView* list, qint32 backColor, qint32 foreColor);
