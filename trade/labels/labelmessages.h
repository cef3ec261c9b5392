#pragma once
// The label sheets' own message boxes and regional marks: plain message boxes titled with the
// program's name (titolo_messaggi), set when the label sheet window loads.
#include <QChar>
#include <QString>

QString& titolo_messaggi();
QString& titolo_versione();
// Builds both titles from the program's executable name and version.
void setLabelTitles();

// The station's decimal mark ("INT_DEC"), date ("DATA") or time ("ORA") separator; empty for any
// other key.
QString separatore_locale(const QString& chiave);
QChar decimalMark();

// A plain message box (style: buttons and icon); an empty title is titolo_messaggi. Returns the
// button pressed.
int messaggio(const QString& testo, int stile, const QString& titolo = QString());
// The exclamation message with the module's title.
void avviso(const QString& testo);
// A fault the program cannot go on with: "***Errore n (hex)" and the text, critical icon. The
// caller then leaves what it was doing; the program goes on.
void errore_fatale(int numero, const QString& testo);
