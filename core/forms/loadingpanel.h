#pragma once
// The loading panel of a window: its frame CaricamentoInCorso with the bar ProgressBar1, swept
// by the main window's TimerCaricamento while shown.
class Form;
class QGroupBox;
class QWidget;

// Shows or hides the panel of form. Throws when the window lacks the two controls.
void FinestraCaricamento(Form& form, bool mostra);

Form* FormCaricamento();    // the window whose panel was shown or hidden last
bool CaricamentoAttivo();   // a panel is shown

// A standard panel: the frame CaricamentoInCorso ("Caricamento") with "Attendere!",
// "Caricamento in corso..." and ProgressBar1, 5400 x 2400 twips at left, top of parent; hidden.
QGroupBox* makeLoadingPanel(QWidget* parent, int left, int top);
