#pragma once
// Commands of the View menu beyond the fixed zoom steps: View ▸ Zoom ▸ Custom... (the input box
// "Custom Zoom"; a whole number above 0, clamped to 20..400 by the window).

namespace labeldesigner {

class TMainFrm;

void CustomZoomMMClick(TMainFrm& frm);
// Gives the window's Custom zoom item this command in place of its still-to-come note.
void installViewCommands(TMainFrm& frm);

}  // namespace labeldesigner
