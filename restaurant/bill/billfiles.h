#pragma once
// Saved invoice print files of the tables (Fatture-Ricevute under the database root, and its
// yearly archives StoricoYYYY): "Fat" + number (at least five digits) + "_Tav" + table + "_" +
// dd_mm_yyyy + "_" + hh_mm + ".txt".
#include <QString>

// The file of the invoice numbered by the text before "/" of number (matched as a whole number)
// and printed on date (short date form), in the system's path form; an archive match wins over
// the current folder. Empty when none is found or the number or date cannot be read (logged).
QString CercaNomeFileRicFat(const QString& number, const QString& date);

// The customer's name read back from a saved invoice file; empty when it cannot be read (logged).
QString CercaClienteFileRicFat(const QString& file);
