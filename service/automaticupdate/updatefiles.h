#pragma once
// The operations of the automatic update window on the rows of its file list (one spreadsheet row
// per list row, sheet column k in sub-item k): hotel bookings made of the rows, and the taking
// back of loaded delivery notes or invoices.
#include "core/base/listmodel.h"

#include <QString>
#include <QStringList>

namespace automaticupdate {

// A guest's full name split into surname and first name: one gap between words splits there
// (both trimmed); two or more gaps split at the second (as written). A single word is the
// surname alone.
struct GuestName {
    QString surname, firstName;
};
GuestName splitGuestName(const QString& fullName);

// One booking per row: the guests of columns F to K up to the first blank one, each found in the
// customer table by name or created; the booking stored as new through the booking save (its
// notice shown once per row, and "Operazione Eseguita..." after a stored one). A row whose arrival or departure is no date makes its guests
// customers, shows "Errore" and stores no booking. Returns the number of bookings stored.
int importBookings(const ListModel& list);

// The document numbers of the answer: every piece between commas that is not empty, exactly as
// typed (blanks included).
QStringList documentNumbers(const QString& answer);

struct RemovalOutcome {
    int changed = 0;        // stock items lowered
    int loadsRemoved = 0;   // load movements deleted
};
// Takes back the documents' loads, in one unit of work: for each article row of a named document
// (list rows from 2 on; column 1 starts a document, column 10 the barcode, column 12 the
// quantity) the first load movement of that document and barcode still stored is deleted and the
// stock item lowered by the row's quantity. A row whose load is already gone changes nothing, so
// a second run lowers no stock again; loads of the same number that the document does not list
// stay. Throws on a failed statement (nothing is changed then).
RemovalOutcome removeLoadedDocuments(const ListModel& list, const QStringList& numbers);

}  // namespace automaticupdate
