#pragma once
// The loading panel of a window: its frame CaricamentoInCorso with the bar ProgressBar1, swept
// by the main window's TimerCaricamento while shown.
class Form;

// Shows or hides the panel of form. Throws when the window lacks the two controls.
void FinestraCaricamento(Form& form, bool mostra);

Form* FormCaricamento();    // the window whose panel was shown or hidden last
bool CaricamentoAttivo();   // a panel is shown
