#pragma once
// The lists of a window against the list colours and font the station gives them: the names of
// the lists whose background, text colour or font differ.
#include "core/base/wincolor.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"

#include <QStringList>
#include <initializer_list>

struct ExpectedListLook {
    ListView* list;
    WinColor back, fore;
};

inline QStringList listsOutOfLook(std::initializer_list<ExpectedListLook> lists, const QString& fontName) {
    QStringList wrong;
    for (const ExpectedListLook& c : lists)
        if (backColor(c.list) != c.back || foreColor(c.list) != c.fore || c.list->model().Font.Name != fontName)
            wrong << c.list->objectName();
    return wrong;
}

// A station look in which every colour differs from the others (the windows' background
// 0x101010, frames 0x202020, titles 0x303030 and 0x404040, lists N in 0x500000 + 0x100000 * (N - 1)
// with their text one above) and the list font "Courier": a test reads who took which.
inline void setDistinctStationLook() {
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo1 = 0x00101010;
    ui.Sfondo2 = 0x00202020;
    ui.ListTitleColor1 = 0x00303030;
    ui.ListTitleColor2 = 0x00404040;
    ui.ListBackColor1 = 0x00500000;
    ui.ListForeColor1 = 0x00510000;
    ui.ListBackColor2 = 0x00600000;
    ui.ListForeColor2 = 0x00610000;
    ui.ListBackColor3 = 0x00700000;
    ui.ListForeColor3 = 0x00710000;
    ui.FontLista.Font = QStringLiteral("Courier");
}
