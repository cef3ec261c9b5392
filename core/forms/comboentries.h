#pragma once
// A combo's entries set in one go.
#include <QStringList>

class QComboBox;

// Replaces the combo's entries with entries as one list model: one reset instead of a row inserted
// per entry (a site's tens of thousands of customer or product names took a window's opening
// seconds entry by entry), each entry measured as the first (one line of text). As after clear()
// and addItems(), the first entry is the current one. For entries of text only: no item data.
// The drop-down list is at least as wide as the widest entry (within the screen), so a long
// customer name shows whole: the widest is found once here, from its characters' widths, not by
// measuring every entry as the list drops down.
void setComboEntries(QComboBox* combo, const QStringList& entries);
