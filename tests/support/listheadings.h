#pragma once
// The column headings of a list that its columns cut, with the room each needs.
#include "core/forms/listview.h"

#include <QHeaderView>
#include <QStringList>
#include <QStyle>

inline QStringList cutHeadings(ListView* list) {
    QStringList out;
    const QHeaderView* header = list->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const QString text = list->model().column(c + 1).Text;
        const int need = header->fontMetrics().horizontalAdvance(text) + margin;
        if (need > header->sectionSize(c)) out << QString("%1 needs %2 px, has %3").arg(text).arg(need).arg(header->sectionSize(c));
    }
    return out;
}
