#pragma once
// Visible texts are written in Italian and translated when shown, through the translation list
// (ListaTraduzioni). Italian is the identity.
#include "core/base/listmodel.h"

#include <QString>

// The translation of a text, or the text trimmed when it has none or the language is Italian.
QString Traduci(const QString& testo);

// The translation rows: SubItems(1) the Italian text, SubItems(2) its translation.
ListModel& ListaTraduzioni();
void addTranslation(const QString& italian, const QString& translation);

// The blanks between a window's caption and the program label.
int captionPadding(int windowWidthTwips, const QString& caption, const QString& label);
