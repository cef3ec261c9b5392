#pragma once
// Compaction of the bill print array (billvectors.h): lines of the same description (exact,
// letter case included) merge into the first of them, quantities added and its unit price
// rounded to the cent; empty descriptions are dropped; the list is closed again by "***".
#include <QtGlobal>

// Compacts rows 1..NumMaxRighe and returns the number of lines kept. Rows after the new end
// marker keep what they held.
qint16 CompattaRighe(qint16 NumMaxRighe);
