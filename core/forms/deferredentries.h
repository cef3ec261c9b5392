#pragma once
// A combo whose entries are made only when a person first reaches for it.
#include <QStringList>
#include <functional>

class QComboBox;

// Gives the combo the first of its entries now and the whole list (setComboEntries of entries())
// when it first takes the focus, is pressed or is typed into, keeping the text it shows then. For
// a window loaded hidden at the start whose list costs reading a table nobody may need today.
// Anything that sets the combo's entries meanwhile (clear, addItem, another model) cancels the wait.
void setComboEntriesWhenUsed(QComboBox* combo, const QString& first, std::function<QStringList()> entries);

// Whether the combo still waits for its entries.
bool comboEntriesWaiting(const QComboBox* combo);
