#pragma once
// Opens the booking entry on an existing booking, filled from the database, to edit it.
#include <QtGlobal>

void ApriPrenotazione(qint32 booking);
