#pragma once
// A combo's entries set in one go; a combo's text drawn smaller where its field does not hold it.
#include <QRect>
#include <QStringList>

class QComboBox;

// Replaces the combo's entries with entries as one list model: one reset instead of a row inserted
// per entry (a site's tens of thousands of customer or product names took a window's opening
// seconds entry by entry), each entry measured as the first (one line of text). As after clear()
// and addItems(), the first entry is the current one. For entries of text only: no item data.
// The drop-down list is at least as wide as the widest entry (within the screen), so a long
// customer name shows whole: the widest are picked here, from their characters' widths, and only
// those are measured as the list drops down.
void setComboEntries(QComboBox* combo, const QStringList& entries);

// The combo's drop-down list, each time it drops down, at least as wide as the widest entry (within
// the screen), however the entries were set (addItem row by row, a model of the window's own): the
// widest is picked again only after the entries changed. The touch style does it for every combo.
void fitDropDownToEntries(QComboBox* combo);

// Where a combo draws the text it shows: the field beside the arrow, less the margins the field
// keeps around its text.
QRect comboTextRoom(const QComboBox* combo);

// The width a combo's text takes in its field: its trailing blanks draw nothing.
class QFontMetrics;
int comboTextWidth(const QFontMetrics& metrics, const QString& text);

// Whether the combo's current text and each of its entries fit its field in the combo's font.
bool comboTextFits(const QComboBox* combo);

// The combo's font made smaller, by half points down to a floor, until its current text and each of
// its entries fit its field (a translated entry longer than the one the field was drawn for); the
// font it was given when they already fit. Run once the entries are set.
void fitComboText(QComboBox* combo);
