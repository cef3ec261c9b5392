#pragma once
// Translation of a window's captions when it is shown.
class Form;
class QString;

// Lays the window's caption out (translated caption, blanks, program label) and translates the
// captions of its controls. Without force, skips Italian and the window translated last.
void ElencaNomeOggetti(Form& form, bool forza);

// The window translated last; the main window's polling tick clears it every second tick.
QString translatedWindowName();
void clearTranslatedWindowName();

// The column headers of a list in the interface language (Italian leaves them as designed).
class ListModel;
void translateHeaders(ListModel& list);
