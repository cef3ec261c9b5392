#pragma once
// Visible texts are written in Italian and translated when shown, through the translation list
// (ListaTraduzioni). Italian is the identity.
#include <QString>

class Form;

// The translation of a text, or the text trimmed when it has none or the language is Italian.
QString Traduci(const QString& testo);

// Lays the window's caption out (translated caption, blanks, program label) and translates the
// captions of its controls. Without force, skips Italian and the window translated last.
void ElencaNomeOggetti(Form& form, bool forza);

// The window translated last; the main window's polling tick clears it every second tick.
QString translatedWindowName();
void clearTranslatedWindowName();

// The blanks between a window's caption and the program label.
int captionPadding(int windowWidthTwips, const QString& caption, const QString& label);
