#pragma once
// The order terminals read the menu from their own copies of TabellaPiatti and TabellaVarianti in
// Morvik240. AllineaPortateMorvik replaces both copies with the restaurant database's rows, in one
// unit of work over both files: the terminals see the old menu or the new one, never an empty
// table. Columns are copied by name; a row the copy refuses (a duplicate key) is left out.
// Failures are logged and leave the copies as they were; false then.
bool AllineaPortateMorvik();
