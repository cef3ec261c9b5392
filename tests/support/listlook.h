#pragma once
// The lists of a window against the list colours and font the station gives them: the names of
// the lists whose background, text colour or font differ.
#include "core/base/wincolor.h"
#include "core/forms/listview.h"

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
