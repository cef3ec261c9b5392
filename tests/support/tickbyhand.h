#pragma once
// A tick put on or taken off a row of a list view, as a finger on its box does: through the view,
// not by writing the row's Checked.
#include "core/forms/listview.h"

#include <QAbstractItemModel>

inline void tickByHand(ListView* view, int row, bool on) {
    QAbstractItemModel* shown = view->QTreeView::model();
    shown->setData(shown->index(row - 1, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
