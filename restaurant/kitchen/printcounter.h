#pragma once
// The restaurant's print-file counter, Progressivi.Stampe of the accounting file, shared by the
// kitchen tickets and the dish messages.
//
//   const qint32 n = nextPrintNumber();   // taken in one unit of work: no two stations get it
//   const QString file = printFilePath(n); // PathStampe\Stampa<n>.txt
#include <QString>

// Numbers above this start again at 1.
constexpr qint32 kLastPrintNumber = 15000;
// The last number the counter holds at all (a 16-bit field); above it every printout starts at 1.
constexpr qint32 kLastCounterNumber = 32767;

// Advances the counter and answers the new number. Throws AppError when it cannot be taken, and
// before taking it when the station has no print folder (PathStampe blank): no ticket is written
// then, rather than one in the root of the disk. `last` is the number after which the counter
// starts again at 1: the kitchen tickets and messages start again above 15000, the main window's
// centre tickets go on to the counter's end.
qint32 nextPrintNumber(qint32 last = kLastPrintNumber);

// The ticket file of a number, in the station's print folder (Windows form).
QString printFilePath(qint32 number);
