#pragma once
// The pairing of sale articles (Prodotti) and stock items (Magazzino) by barcode, and the cash
// desk's departments and products rebuilt from the restaurant's dishes.

// "Allineamento Prodotti -->Prod Magazzino": asks first (yes/no); then, in one unit, every product
// without a stock item gains one (quantity 1, "Pz", the next material code) and every stock item
// without a product gains one (code = the material code, both prices 0, price 1 active), costs
// copied as stored; tells "Eseguito! " and reloads the in-memory tables. False when not run or failed.
bool allineaProdottiMagazzino();
// The alignment without questions; the rows added (products and stock items together). A second
// run adds nothing.
int alignProductPairs();

// "Prod.Zorid --> Prod.Cassa": at once and without a message, every department is deleted and the
// departments, products and stock items are rebuilt from the dishes, all in one unit (a failure is
// logged and leaves the departments as they were); then the in-memory tables are reloaded. False
// when it failed.
bool prodottiZoridInCassa();
