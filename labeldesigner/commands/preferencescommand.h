#pragma once
// Edit ▸ Preferences...: the preferences dialog on the window's settings; after OK every setting
// is taken back into the window and applied at once (rulers, shadows, units, logo, tray, printer
// mode, default font, prompts, POSTNET, copies, start-up label, return address, folders). The pad
// shows a picture of itself while the dialog may borrow the engine's label for a preview.
namespace labeldesigner {

class TMainFrm;
class TPreferencesDlg;
struct PreferenceValues;

PreferenceValues preferencesOf(const TMainFrm& frm);
void applyPreferences(TMainFrm& frm, const TPreferencesDlg& dlg);
void EditPreferencesActionExecute(TMainFrm& frm);
// Gives the window the command "Preferences".
void installPreferencesCommand(TMainFrm& frm);

}  // namespace labeldesigner
