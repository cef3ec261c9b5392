#pragma once
// Table codes and the names users know them by. A table code is the table number as text, or
// the numbers of joined tables separated by "-" (3-4-5). DataBase\CodTavoli.INI keeps, for each
// joined group recorded by the multiple selection, the identifiers of its tables: section
// "<code><room>", key Tavolo, identifiers separated by "-".
#include <QString>

// Mode -1: the identifier (first line of the label, trimmed) of the table of the code's leading
// number; the code itself when there is no such table. Other modes: the table code of the
// booking named by the code in the room at that date ("dd/mm/yyyy") and time.
QString TrovaNomeTavolo(const QString& codice, const QString& sala, qint16 modo, const QString& data,
                        const QString& ora);
// The text to print for a code: first and last identifier of a recorded group ("B" before the
// numbers when the group's identifiers are its numbers), else first and last number.
QString ConversioneTavoli(const QString& codice, const QString& sala);
// No neighbouring table: always 0.
inline qint16 TavoloVicino(qint16, qint16) { return 0; }

QString codTavoliPath();  // DataBase\CodTavoli.INI

// The multiple selection over tables TavoloA..TavoloDa of a room: "code;covers", or "" when the
// user declines a partial selection. bManu: the tables must be free (else: in open orders).
// iLivello 0 records the group in CodTavoli.INI. Errors are logged under objectName.
QString multipleTableSelection(qint16 TavoloA, qint16 TavoloDa, qint16 iLivello, const QString& sNomeSala, bool bManu,
                               const QString& objectName);
