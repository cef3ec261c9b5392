#pragma once
// What the till's touch tests look for on the demo station: the first product key a finger finds,
// and an article a return can read (a product row and a stock row of one barcode).
#include "cashdesk/window/cashdeskwindow.h"
#include "core/data/databaseset.h"

#include <QPushButton>

// The first shown product key with a caption.
inline QPushButton* firstProductKey(PrincipaleCassa& till) {
    for (int i : till.CmdProdotto.indices())
        if (till.CmdProdotto[i]->isVisible() && !till.CmdProdotto[i]->text().trimmed().isEmpty()) return till.CmdProdotto[i];
    return nullptr;
}

// A demo article with a product row and a stock row of the same barcode.
inline QString stockedBarcode() {
    return DbBar.scalar("SELECT p.BarCodeField FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField "
                        "WHERE TRIM(p.BarCodeField) <> '' AND m.IdMagazzino = 0 ORDER BY p.rowid LIMIT 1")
        .toString();
}
