#pragma once
// How a text is looked up in the translation list, and the translation of a fixed piece of a
// message put together at run time.
//
//   NewMsgBox(translatePiece("Restano addebiti non saldati per ") + amount, 4);
#include <QString>

// What a text and a row's Italian text are compared by: blanks and line breaks as one blank,
// upper case, no '&'.
QString translationKey(const QString& text);

// The translation of the text between a piece's leading and trailing blanks, the blanks kept (so
// "Totale: " + amount reads as before on an Italian station). A piece that starts with a small
// letter goes on a sentence, and so does its translation.
QString translatePiece(const QString& piece);
