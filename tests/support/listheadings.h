#pragma once
// The column headings of a list that its columns cut, with the room each needs.
#include "core/forms/listview.h"

#include <QHeaderView>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <algorithm>
#include <initializer_list>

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

// The cells of a list's shown rows whose text its column cuts, with the room each needs; of the
// columns given (counted from 1) when any are.
inline QStringList cutCells(ListView* list, std::initializer_list<int> only = {}) {
    QStringList out;
    const QHeaderView* header = list->header();
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const ListModel& m = list->model();
    for (int r = 1; r <= m.count(); ++r)
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            if (only.size() > 0 && std::find(only.begin(), only.end(), c + 1) == only.end()) continue;
            const QString text = c == 0 ? m.item(r).Text : m.item(r).SubItems(c);
            const int need = list->fontMetrics().horizontalAdvance(text) + margin;
            if (need > header->sectionSize(c))
                out << QString("row %1 \"%2\" needs %3 px, has %4").arg(r).arg(text).arg(need).arg(header->sectionSize(c));
        }
    return out;
}

// The columns of a list that reach past the right edge of its rows' area, read only by
// scrolling (a list that fits its window shows every column in view).
inline QStringList columnsOutOfView(ListView* list) {
    QStringList out;
    const QHeaderView* header = list->header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const int end = header->sectionPosition(c) + header->sectionSize(c);
        if (end > list->viewport()->width())
            out << QString("%1 ends at %2 px of %3").arg(list->model().column(c + 1).Text).arg(end).arg(list->viewport()->width());
    }
    return out;
}

// The shown tabs of a tab box whose caption is not drawn whole: a tab narrower than its caption
// (squeezed), or lying partly outside the tab row (scrolled out of sight).
inline QStringList cutTabs(const QTabWidget* tabs) {
    QStringList out;
    const QTabBar* bar = tabs->tabBar();
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect r = bar->tabRect(i);
        int need = 0;  // the widest of its lines
        for (const QString& line : bar->tabText(i).split('\n')) need = std::max(need, bar->fontMetrics().horizontalAdvance(line) + space);
        if (r.width() < need) out << QString("%1 needs %2 px, has %3").arg(bar->tabText(i)).arg(need).arg(r.width());
        else if (!bar->rect().contains(r) || bar->mapTo(tabs, r.topRight()).x() >= tabs->width())
            out << QString("%1 out of the row (%2..%3 of %4)").arg(bar->tabText(i)).arg(r.left()).arg(r.right()).arg(bar->width());
    }
    return out;
}
