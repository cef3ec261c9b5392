#pragma once
// The receipt history as other windows open it: on a kind of document, the number of one to
// select and the day to show. The window's owner installs it when the library loads; until then a
// placeholder says that it is still to come.
//
//   receiptHistory().open({HistoryKind::ShopInvoices, row.Text, day});
//   receiptHistory().showAt(day, "12");   // the cash-desk receipt 12 of that day
#include "core/forms/form.h"

#include <QDate>
#include <QString>
#include <optional>

enum class HistoryKind {
    CashDesk,                  // the till's receipts
    Restaurant,                // the till's receipts, opened from the restaurant's takings: no return, no items
    RestaurantFiscalReceipts,  // restaurant receipts printed on the fiscal printer
    RestaurantInvoices,
    RestaurantReceipts,
    ShopInvoices,
    ShopReceipts,
    RestaurantOrders,
};
// The kind as the window keeps it in its hidden box ("" for the till's receipts).
QString historyKindText(HistoryKind kind);
// The restaurant receipts of this station: on the fiscal printer when it has one.
HistoryKind restaurantReceiptKind();

struct ReceiptHistoryRequest {
    HistoryKind kind = HistoryKind::CashDesk;
    QString number;            // the document to select after the search; empty: none
    std::optional<QDate> day;  // the day shown; none: today
    int modal = vbModal;
};

class ReceiptHistory {
public:
    virtual ~ReceiptHistory() = default;
    virtual void open(const ReceiptHistoryRequest& request) = 0;
    // The till's receipt of that number on that day.
    void showAt(const QDate& day, const QString& number) { open({HistoryKind::CashDesk, number, day}); }
};

ReceiptHistory& receiptHistory();
void installReceiptHistory(ReceiptHistory& history);  // the history window's, at load
void setReceiptHistory(ReceiptHistory* history);      // a stand-in; nullptr: the installed one again
