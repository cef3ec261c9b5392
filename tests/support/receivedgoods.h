#pragma once
// Goods received on a supplier document through the goods receipt's own save: one row of a
// barcode, quantity and net unit price, by the 800x600 layout's rules or the 1024x768 one's.
#include "platform/currency.h"
#include "trade/goodsreceipt/loadlist.h"
#include "trade/goodsreceipt/loadstore.h"

#include <QDate>

// A row of a barcode, quantity and net unit price, its amounts computed as the row frame does.
inline goodsreceipt::LoadRow receivedRow(const QString& barcode, double quantity, const char* netPrice) {
    goodsreceipt::LoadRow row;
    row.barcode = barcode;
    row.quantity = quantity;
    row.netPrice = platform::Currency::fromText(netPrice);
    goodsreceipt::computeAmounts(row);
    return row;
}

inline goodsreceipt::SaveOutcome receiveGoods(int kind, const QString& number, const QDate& date, const QString& barcode, double quantity,
                                              const char* netPrice, bool smallLayout = false) {
    goodsreceipt::LoadHeader h;
    h.kind = kind;
    h.number = number;
    h.date = date;
    if (smallLayout) goodsreceipt::use800x600Rules(h);
    return goodsreceipt::saveLoad(h, {receivedRow(barcode, quantity, netPrice)});
}
