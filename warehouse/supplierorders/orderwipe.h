#pragma once
// Emptying the order and movement archives of the cash-desk file: the order headers and rows,
// the production orders and every stock movement in and out. Offered only where the site turns
// it on (SetUp.ini [GestioneOrdini] CancellaArchivi "Vero"); the file is copied into Bak first
// and the five tables are emptied in one unit.
#include <QString>

namespace supplierorders {

bool archiveWipeAllowed();
// The copy made before the wipe: the cash-desk file in the Bak folder beside it, named with the
// date and time. Throws AppError when the copy or the wipe fails; then nothing is deleted.
QString wipeOrderArchives();

}  // namespace supplierorders
