/*
 * Turns the shared column states into header icons and a sort key, column by column, and refreshes
 * the list once at the end.
 */
#include "core/lists/columnmarks.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"

namespace {

// Header icon of a column state; 0 leaves the header as it is.
int iconOf(int state, bool descending) {
    switch (state) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 2;
    case kColumnStateSorted: return descending ? 4 : 3;
    default: return 0;
    }
}

}  // namespace

void SetColLista(ListModel& NomeLista, qint16, qint16 COL_TOTALI, qint16) {
    try {
        NomeLista.ColumnHeaderIcons = QStringLiteral("ListaIconeIntestazione");
        for (int i = 1; i <= COL_TOTALI; ++i) {
            // Tested before the array is read; the throw goes to the catch below, and columns
            // already marked keep their icons.
            if (i >= kMaxSortColumns) throw AppError(9, "Subscript out of range");
            const int state = VetStatoColonne[i];
            if (state < 1) continue;
            if (const int icon = iconOf(state, NomeLista.SortDescending)) NomeLista.column(i).Icon = icon;
            // The key counts from 0. States 1, 4, 0 set it to 0, then 1, and leave it at 1.
            NomeLista.SortKey = i - 1;
        }
        NomeLista.changed();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmPrincipale"), QStringLiteral("SetColLista"));
    }
}
