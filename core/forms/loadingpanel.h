#pragma once
#include <functional>
// The loading panel of a window: its frame CaricamentoInCorso with the bar ProgressBar1, swept
// by the main window's TimerCaricamento while shown.
class Form;
class QGroupBox;
class QWidget;

// Shows or hides the panel of form. Throws when the window lacks the two controls.
void FinestraCaricamento(Form& form, bool mostra);

// Told of every showing (true) and hiding (false) of a window's panel, after it happened; an
// empty function removes the hook.
void setLoadingPanelHook(std::function<void(Form&, bool)> hook);

Form* FormCaricamento();    // the window whose panel was shown or hidden last
bool CaricamentoAttivo();   // a panel is shown

// The panel of form, shown while a window opened from it loads, goes the moment another window
// of the program comes up (the one opened, or a message about it): nothing of the notice stays
// behind or around the window that came. Asked after FinestraCaricamento(form, true); ends with
// the panel's next hiding.
void hideLoadingPanelWhenAWindowShows(Form& form);

// A standard panel: the frame CaricamentoInCorso ("Caricamento") with "Attendere!",
// "Caricamento in corso..." and ProgressBar1, 5400 x 2400 twips at left, top of parent; hidden.
QGroupBox* makeLoadingPanel(QWidget* parent, int left, int top);
