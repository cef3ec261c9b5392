#pragma once
// The four base articles of the cash desk ("VARIE", the deposit keyword, "Secondo Acc.",
// "Sald.") in Prodotti of Dati\DbBar.

// Adds each base article that no product's description (trimmed, case ignored) names, with the
// next codes above the largest in use and the code as an eight-digit barcode; "VARIE" takes the
// first code whether or not it is made. Failures are logged and the next article follows.
void CheckProdottiBaseCassa();
