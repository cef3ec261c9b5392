/*
 * Colours go to the view, the font to its model; refresh then resets the adapter, which applies
 * the font.
 */
#include "core/forms/listlook.h"

#include "core/base/wincolor.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"

void applyStationListLook(ListView* list, qint32 backColor, qint32 foreColor) {
    setBackColor(list, static_cast<WinColor>(backColor));
    setForeColor(list, static_cast<WinColor>(foreColor));
    list->model().Font = stationListFont();
    list->refresh();
}
