#pragma once
// The active saved price list in memory, and the extra barcodes of products (LinkBarCode), both
// of Dati\DbPuntoCassa.
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <vector>

struct RecordListinoRam {
    QString CodBarre;
    platform::Currency PrezzoListino;  // to the cent
};

struct PriceListState {
    bool ListinoAttivo = false;             // a saved list was marked active at the last load
    std::vector<RecordListinoRam> ListinoRam;  // its prices in the order read
};

PriceListState& priceLists();
void resetPriceLists();

// Loads the prices of every list marked active (none: ListinoAttivo false, no entries).
void CaricaListini();

// The list price of the first entry whose barcode equals barcode exactly; price otherwise.
platform::Currency CheckPrezzoListino(const QString& barcode, platform::Currency price);

// The product code linked to barcode in LinkBarCode; empty when none. Errors go to the caller.
QString linkedProductCode(const QString& barcode);

// The index in the in-memory product table of the product linked to barcode; 0 when the barcode is
// not linked or its product is not found. Errors go to the caller.
int CercaLinkBarCode(const QString& barcode);

// The in-memory product table's look-up by product code (its index, 0 when none), installed by
// that table; without it every linked barcode answers 0.
using ProductCodeLookup = std::function<int(const QString& code)>;
void setProductCodeLookup(ProductCodeLookup lookup);
