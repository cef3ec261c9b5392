#pragma once
// The network refresh notice: root\InterScambio\Refresh.txt. Emptying the file tells every
// station to redraw its table plan; a station that has redrawn appends its line "<name>=Vero".
//
//   NotificaRefresh();                          // after tables change
//   if (LeggiNotificaRefresh() == "Refresh")    // polling timer, then append own line and redraw
#include <QString>

// The notice file under the database root.
QString refreshNoticePath();

// Empties (creates) the notice file. Failures are logged ("Global", "NotificaRefresh").
void NotificaRefresh();

// "Refresh" when a notice is pending for this station, "No" when none is (no file, or a line of
// this station: its exact name, alone or before "="), "Network error" when the file cannot be read.
QString LeggiNotificaRefresh();
