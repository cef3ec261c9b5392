#pragma once
// Pre-bill counters: root StFisc.ini [Progressivo] "Preconto" + prefix, the last number given.
// Numbers run 1 .. 10001 and start again at 1.
#include <QString>

// The next number of the counter; with scrivi it is also stored. Taken with a compare-and-set on
// the INI file, so two stations never get the same number. Failures are logged ("Funzioni",
// "CalcolaProgressivoPreconto"); a failed read gives 1, a failed write is only logged.
qint32 CalcolaProgressivoPreconto(const QString& prefisso, bool scrivi);

// The number that follows a stored counter text: 1 when it is no number, above 10000 or below
// the 32-bit range, otherwise its value (read with "." as decimal point, rounded half to even)
// plus 1.
qint32 nextPreBillNumber(const QString& stored);
