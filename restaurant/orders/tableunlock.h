#pragma once
// Table unlock files: a file "<table>.Ok" or "<t1>;<t2>;...;<tn>.Ok" dropped into the station's
// own SbloccoTavoli folder releases those tables' buttons on the plan. Only the name is read;
// one file is handled per call, in name order.
#include <QString>

// Takes one single-table file: returns its table number (0 when there was none or its name is no
// number, logged) and deletes it.
qint32 GestioneFineSbloccoTavolo();

// Takes one list file: enables the listed tables' buttons that show the occupied colour and
// deletes it. A listed table without a button, or an entry that is no number, is logged and
// skipped, so one bad file never blocks the ones after it.
void SbloccaTavoloJap();
