#pragma once
// The date pickers of every window: the day as the site writes its dates (dd/MM/yyyy, the
// station's short date) and the calendar's months and days in the station's language, whatever
// the host's locale. The touch style applies it to every picker as it is first shown, so a window
// builds its pickers without a display format of its own:
//
//   auto* d = new QDateEdit(this);  // shows 19/12/2026, its calendar "dicembre" on an Italian station
//
// A touch on its text selects the day, the month or the year under the finger, so a date typed by
// hand replaces them in turn.
//
// A picker given a form of its own that leaves out the day, the month or the year (a month picker,
// a time) keeps it.
class QWidget;

// Sets the picker's (a QDateEdit, or a QCalendarWidget) form and language; other widgets are left.
void showStationDates(QWidget* picker);
