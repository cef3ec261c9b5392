#include "core/forms/comboentries.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

void setComboEntries(QComboBox* combo, const QStringList& entries) {
    combo->setModel(new QStringListModel(entries, combo));  // the combo deletes the model it owned before
    // Every entry is one line of the combo's font: the list measures one, not each of them again at
    // every change of font or style (a window fitted to the screen re-measured 50,000 names).
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
}
