#pragma once
// The program's look for a finger: list rows at least kTouchRowHeight pixels high and a combo
// box's drop-down rows kTouchDropDownRowHeight, and the arrow of an editable combo box or of a date box's calendar (the only part of
// them that opens the list) at least kTouchArrowWidth pixels wide, beside the room their size asks
// for their text; a calendar's days (a date box's pop-up) at least kTouchRowHeight pixels a side;
// every combo's drop-down list as wide as its widest entry (core/forms/comboentries.h); every date
// picker in the site's date form and the station's language (core/forms/datepickers.h).
// Everything else is drawn by the platform's style. The style's own icons are made once a process.
//
//   installTouchStyle();  // at program start, once the application exists
constexpr int kTouchRowHeight = 24;
// A combo box's drop-down rows, picked by a finger that has just left the box: taller.
constexpr int kTouchDropDownRowHeight = 32;
constexpr int kTouchArrowWidth = 24;

void installTouchStyle();
// Makes the style's icons that the windows' date pickers ask for at the next turn of events, so
// that the first window with a date picker does not read them (after the start's first window).
void readStyleIconsAhead();
