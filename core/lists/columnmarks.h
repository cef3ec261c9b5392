#pragma once
// The sort marks on the column headers of the list windows: what each column sorts as and which
// column the list is sorted by, from the one program-wide array of column states.
#include "core/lists/listsort.h"

class ListModel;

// Column states by position, shared with the column-click sort (the same array): 1 text, 2 date,
// 3 number, 4 the column the list is sorted by; 0 or less not sortable. Index 0 is not used.
inline qint16 (&VetStatoColonne)[kMaxSortColumns] = TipoColonnaLista;
constexpr int kColumnStateSorted = 4;

// Gives the list the header image list and marks columns 1..COL_TOTALI by their state (icons 1
// text, 5 date, 2 number, 3/4 by the list's sort order); the sort key ends on the last column
// with a state of 1 or more. COL_TO_SORT and TYPE_SORT are not used. An error (a column beyond
// the list, more than 50 columns) is logged and ends the marking: the list is not refreshed.
void SetColLista(ListModel& NomeLista, qint16 COL_TO_SORT, qint16 COL_TOTALI, qint16 TYPE_SORT);
