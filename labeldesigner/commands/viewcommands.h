#pragma once
// Commands of the View menu beyond the window's own zoom steps: View ▸ Zoom ▸ Custom... (the
// input box "Custom Zoom"; a whole number above 0, clamped to 20..400 by the window), the zoom
// and designer mode in a shell plug-in's view.

namespace labeldesigner {

class TMainFrm;

void CustomZoomMMClick(TMainFrm& frm);
// A zoom step (percent; 0 To Fit) in a shell plug-in's view: the plug-in hears OnZoom.
void ZoomInPlugInView(TMainFrm& frm, int percent);
// View ▸ View Designer and the sidebar's Designer key (a plug-in's view may take the click).
void DesignModeActionExecute(TMainFrm& frm, bool on);
// Gives the window's Custom zoom item this command in place of its still-to-come note.
void installViewCommands(TMainFrm& frm);

}  // namespace labeldesigner
