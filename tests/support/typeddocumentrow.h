#pragma once
// A commercial document's row as the row frame confirms it: quantity, gross unit price and row
// discount (percent) typed for a barcode of the stock list.
#include "documents/commercial/rowentry.h"

#include <gtest/gtest.h>
#include <vector>

inline commercial::DocumentRow typedDocumentRow(const char* barcode, const char* quantity, const char* gross, const char* discount = "0") {
    commercial::RowFrame f;
    f.quantity = quantity;
    f.gross = gross;
    f.discount = discount;
    f.grossOld = "0";
    std::vector<commercial::DocumentRow> rows;
    EXPECT_EQ(commercial::confirmRow(f, barcode, true, rows), commercial::RowConfirm::Written);
    return rows.empty() ? commercial::DocumentRow() : rows[0];
}
