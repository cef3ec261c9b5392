#pragma once
// What the station copies for the order-terminal side: the order file of a table for a hand-held
// device, and the restaurant's variants into the order-terminal database. Members of the main
// window that nothing calls yet.
#include <QString>

// Writes the open order of the table as Stampe\Ordine_<table>_<n>.Txt in the program folder (n
// the program's order-file counter, 1 after 32767): one line per dish
// "|code|quantity|var1|var2|var3|var4|1|weight" ("|0|0" for a dish not sold by weight), the first
// preceded by "||order|room||waiter|covers". Answers the file's path (kept as the last order
// file), empty when the table has no open order or no dish, or its name is no plain file name.
// Failures are logged ("Error check: 1", "Scrivo Ordine").
QString ScrivoOrdinePalmare(const QString& tavolo);

// The path ScrivoOrdinePalmare wrote last; empty before the first.
QString lastTerminalOrderFile();

// Replaces TabellaVarianti of the order-terminal database with the restaurant's, in one unit
// under the order-terminal flag: a failure leaves the terminals' variants as they were (logged).
// True when copied.
bool AggiornaVariantiNelMorvik();

// Nothing comes from the slave stations to handle here: always false.
bool GestioneFileDaSlave();
