#pragma once
// The order terminals read the menu from their own copies of TabellaPiatti and TabellaVarianti in
// Morvik240. AllineaPortateMorvik replaces both copies with the restaurant database's rows, each
// table in one unit of work over both files: the terminals see a table's old rows or its new ones,
// never an empty table. Columns are copied by name; a row the copy refuses (a duplicate key) is
// left out. A table whose copy fails is logged and left as it was, the other is still copied;
// false then.
bool AllineaPortateMorvik();
