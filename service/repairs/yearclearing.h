#pragma once
// Clearing one year from every archive of the program, and the compaction of a year's order
// history in the backup folder. Both run from the service toolbox.
#include <QString>

// "azzera sino al": asks the year (four digits), then asks again naming it; deletes the
// documents, movements and history rows of that year from every database of the program (all
// files in one unit of work: all or nothing), empties the supplier price list and sets the cash
// float total to 0. Earlier and later years stay. False when not run.
bool azzeraAnno();
// "Azzera anno contabile": the same clearing, at once, for the year typed in the plain input box;
// an answer that is no number does nothing and tells nothing.
bool azzeraAnnoContabile();
// The clearing itself, without questions; the rows deleted. AppError when a statement fails
// (nothing is then deleted); a table without its date column is logged under procedure and skipped.
int clearYear(int year, const QString& procedure = QStringLiteral("Command16_Click"));

// "Compatta db": the backup folder's Storico<year> compacted into a new NewStorico<year>, the
// source left as it was. AppError when the archive is missing or the new file already exists.
void compattaStorico(int year);
