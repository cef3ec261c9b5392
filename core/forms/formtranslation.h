#pragma once
// Translation of a window's captions when it is shown.
class Form;
class QString;
class QWidget;

// A control that shows data (an address, a name as stored), never a word of the program: no
// translation pass changes its caption.
void markAsData(QWidget* control);

// A window whose texts are fixed Italian texts on every station: no translation pass changes its
// captions (its messages are still translated by the message box).
void keepFixedTexts(Form& form);
bool keepsFixedTexts(const Form& form);

// Lays the window's caption out (translated caption, blanks, program label) and translates the
// captions of its controls. Without force, skips Italian and the window translated last.
void ElencaNomeOggetti(Form& form, bool forza);

// Passes the captions of the window's controls through Traduci (the step ElencaNomeOggetti runs
// after the caption layout), skipping the captions that come from the databases.
void translateControlCaptions(Form& form);

// Every window, once loaded, on a station whose language is not Italian: its control captions,
// its lists' column headers and its caption in the interface language, whether or not its load
// ran ElencaNomeOggetti. Texts already translated stay as they are.
void translateShownWindow(Form& form);

// The window translated last; the main window's polling tick clears it every second tick.
QString translatedWindowName();
void clearTranslatedWindowName();

// The column headers of a list in the interface language (Italian leaves them as designed).
class ListModel;
void translateHeaders(ListModel& list);
