#pragma once
// The sidebar of the main window: big keys for Address Book, Designer, Help, User Guide, Marlox
// Web Site and Buy Labels, pressed while their command is on, with or without captions, scrolled
// by the arrows above and below it when the window is too low (held down: once at once, then
// after the double-click time every 100 ms). The view icons above it show only with two views
// or more. Once the mouse has been over a toolbar (the sidebar or one of the three above the
// label), hints show at once.
namespace labeldesigner {

class TMainFrm;

void LayoutSidebar(TMainFrm& frm);
void SetSidebarCaptions(TMainFrm& frm, bool on);  // rebuilds the keys
// The arrows at the scroll box's right edge: the up one at its top, the down one at its bottom.
void PlaceSidebarArrows(TMainFrm& frm);
void UpdateSidebarArrows(TMainFrm& frm);
void ScrollSidebarUp(TMainFrm& frm);
void ScrollSidebarDown(TMainFrm& frm);
int sidebarMinimumWidth(TMainFrm& frm);

void installSidebar(TMainFrm& frm);

}  // namespace labeldesigner
