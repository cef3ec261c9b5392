#pragma once
// The translation list of the English interface: DataBase\ListaTraduzioni under the program
// folder, the first worksheet of ListaTraduzioni.xls, or the same rows in ListaTraduzioni.csv or
// ListaTraduzioni.txt (cells separated by tab, ";" or ","; double quotes around a cell keep its
// separators; UTF-8 or Windows-1252). Column A the Italian text, column B the translation.
#include <QList>
#include <QString>
#include <QStringList>

// Loads ListaTraduzioni() through LeggiFileExcell from the workbook, or from the text file of a
// site without one; nothing on an Italian station. A site without any of them gets "File
// Traduzione non trovato!" and "Selezionare file!" and keeps the Italian texts.
// Qt's own texts follow the station's language first (useQtTextsOfStation), also on an Italian station.
void CaricaFileTraduzioni();

// The cells of a sheet, row by row, as read (untrimmed). Throws AppError on a file that cannot be read.
QList<QStringList> readSpreadsheetRows(const QString& localFile);

// The translation rows of a sheet of texts, as LeggiFileExcell takes them from a workbook
// (sheetListRows): the columns row 1 starts with (at most 15), rows 1 and 2 always and then up to
// the first empty row; "&" leaves column B, then each cell is trimmed and starts with a capital.
QList<QStringList> translationRows(const QList<QStringList>& sheet);
