#pragma once
// Quick search over a list: the panel above a list (column combo, search box, search button,
// optional select-all and print buttons) and the search that narrows the list to the rows whose
// chosen column contains the typed text, and puts the full list back on Backspace or Escape.
//
// The saved full copy, the search text and the saved flag are kept in the list's own search
// state (ListModel::search): a search only ever restores or filters the rows saved from the list
// it runs on. A window that refills a list while a search is on clears list.search.ListaSalvata
// so that the next search saves the new rows.
//
//   CaricaComboListe(cbColonne, lv.model(), 2, 6, 0, frRicerca, txtCerca, cmdCerca, false, nullptr,
//                    true, cmdStampa);                                   // on load
//   connectListSearch(cbColonne, txtCerca, cmdCerca, lv.model(), [this] { ricalcolaTotali(); });
#include "core/base/listmodel.h"

#include <QString>
#include <QRect>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The quick-search text typed so far, one for the whole program: the windows that search a list
// key by key append to it and empty it. Empty at start-up.
extern QString TestoRicercaVeloce;

// Saves the list's rows as its search copy.
void SalvaListaSearch(ListModel& list);
// Puts the saved rows back; a list with no saved copy is left as it is.
void LeggiListaSearch(ListModel& list);
// Refills the list with the saved rows whose cell k contains text (case ignored); true when a
// row came back. A list with no saved copy is saved first.
bool FiltraListaSearch(ListModel& list, const QString& testo, qint16 k);

// Lays the panel out inside the frame (nullptr: only the combo is filled, and the missing frame
// logged) and fills the combo with the headers of columns 1..N, showing the default column. The
// fifth argument is not used.
void CaricaComboListe(QComboBox* combo, const ListModel& list, qint16 colonnaDefault, qint16 n, qint16,
                      QWidget* frame, QLineEdit* testo, QAbstractButton* cmdCerca, bool selezione,
                      QAbstractButton* cmdSeleziona, bool stampa, QAbstractButton* cmdStampa);
// The combo's part of it alone, for a window that lays its search panels out itself.
void fillSearchColumns(QComboBox* combo, const ListModel& list, qint16 colonnaDefault, qint16 n);

// The caption CaricaComboListe gives a panel's frame: "Seleziona Colonna" padded to the column of
// "Inserisci Ricerca", both in the station's language. A first word too long to be padded runs
// straight on.
QString quickSearchCaption();

// The panel as a window of the 800x600 layout places it, once CaricaComboListe has laid it out:
// at `place` (pixels in its parent), the column combo and the search box at a finger's height under
// the caption, the box starting where the caption's "Inserisci Ricerca" does, the keys still shown
// square at the right end, in the order given.
void layOutQuickSearch800x600(QGroupBox* frame, QComboBox* combo, QLineEdit* testo, std::initializer_list<QAbstractButton*> keys,
                              const QRect& place);

// The quick search's keys are laid out 375 twips wide: each gets a picture (search, select all,
// print) and keeps its caption as its tip. A key may be nullptr.
void pictureQuickSearchKeys(QAbstractButton* cmdCerca, QAbstractButton* cmdSeleziona, QAbstractButton* cmdStampa);

// A list rebuilt by its window ends the quick search under way: the saved copy is dropped and the
// box emptied, so that putting the search back later cannot bring the rows of before (a row just
// deleted back in sight, one just saved hidden).
void endQuickSearch(ListModel& list, QLineEdit* testo);

// The box keeps only what was typed through its keys while no search text is typed: text pasted
// into it, or put there by another window, is removed at once.
void keepOnlyTypedSearch(QLineEdit* testo, ListModel& list);

// One key of the search box (its character code; 13 Enter, 8 Backspace, 27 Escape) or the search
// button (0). True when the list was searched or put back.
bool CercaLista(QComboBox* combo, QLineEdit* testo, ListModel& list, qint16 keyAscii);

// Narrows the list to the rows whose cell k contains text, taken from the list's full copy
// (saved now when the full list is shown). True when a row of the list contains the text; the
// list is left as it is otherwise.
bool CercaCampoLista(ListModel& list, qint16 k, const QString& testo);

// One key typed into a quick-search box that searches key by key: Backspace, or Enter while nothing
// is typed, empties the program-wide search text and the box; any other key is appended, and once
// the text is not blank search(field, text) runs with the position of the field combo's own text
// (-1 when it names no entry). When it finds nothing the text and the box are emptied.
void typeQuickSearchKey(QComboBox* fields, QLineEdit* box, int keyAscii,
                        const std::function<bool(int field, const QString& text)>& search);
// A column narrowed out of sight (100 twips or less) comes back 1500 twips wide, and shown, when the
// quick search picks it (column from 1; others are left alone). False for a column the list lacks,
// which the caller may report.
bool widenSearchColumn(ListModel& list, int column);

// Another column chosen for the quick search: the search starts afresh (the program-wide search
// text and the box emptied) and the box takes the focus when it can. The rows shown stay.
void restartQuickSearch(ListModel& list, QLineEdit* box);

// The character code a key press hands to a key-press handler; -1 for keys that type nothing.
int keyPressAscii(const QKeyEvent& e);

// Wires the search box's key presses and the search button to CercaLista; afterSearch runs when
// the list was searched or put back. The key presses still reach the box.
void connectListSearch(QComboBox* combo, QLineEdit* testo, QAbstractButton* cmdCerca, ListModel& list,
                       std::function<void()> afterSearch = {});
