#pragma once
// An order row priced as the order window prices it: 3 of B2 at a net cost of 2,00 with 10 % VAT,
// whose amount, 6,60, is what the window stores in the row's price.
#include "platform/currency.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <gtest/gtest.h>

inline supplierorders::OrderRow threeOfB2AtTwoPlusVat(const QString& state) {
    supplierorders::OrderRow row;
    row.barcode = "B2";
    row.quantity = 3;
    row.vatRate = "10";
    row.netUnitCost = platform::Currency::fromText("2");
    supplierorders::recomputeRow(row);
    EXPECT_EQ(row.grossTotal, platform::Currency::fromText("6.6"));
    row.state = state;
    return row;
}
