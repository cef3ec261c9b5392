#pragma once
// The translation list of the English interface: DataBase\ListaTraduzioni under the program
// folder, the first worksheet of ListaTraduzioni.xls, or the same rows in ListaTraduzioni.csv or
// ListaTraduzioni.txt (cells separated by tab, ";" or ","; double quotes around a cell keep its
// separators; UTF-8 or Windows-1252). Column A the Italian text, column B the translation.
#include <QList>
#include <QString>
#include <QStringList>

// Loads ListaTraduzioni() from the first of the three files that exists; nothing on an Italian
// station. A site without any of them gets "File Traduzione non trovato!" and keeps the Italian texts.
// Qt's own texts follow the station's language first (useQtTextsOfStation), also on an Italian station.
void CaricaFileTraduzioni();

// The cells of a sheet, row by row, as read (untrimmed). Throws AppError on a file that cannot be read.
QList<QStringList> readSpreadsheetRows(const QString& localFile);

// The translation rows of a sheet: as many columns as row 1 has non-empty cells at its start (at
// most 15); reading stops at the first row after row 2 whose columns are all empty. Each cell is
// trimmed with its first letter upper-cased; "&" is removed from column B.
QList<QStringList> translationRows(const QList<QStringList>& sheet);
