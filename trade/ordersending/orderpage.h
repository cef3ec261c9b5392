#pragma once
// The supplier order page: one HTML page (in the system's 8-bit code page, under the spreadsheet
// name Excel\StampaFornitori.xls of the program folder) with the supplier's address block, the
// order line, the dates line, the rows and the totals by unit, mailed to the supplier. Every text
// from the files and the lists is escaped for HTML.
#include "trade/ordersending/sendingdata.h"

#include <QDateTime>
#include <optional>

namespace ordersending {

struct OrderPage {
    QString name, address, town, vat;  // of the supplier's Fornitori row; empty when none
    qint32 number = 0;
    QDate orderDate, deliveryDate;
    QString reference;                 // the "Rif.Ordine" text; empty: no reference
    QDateTime printedAt;
    QString replacementNotice;         // empty: the order replaces nothing
    std::vector<OrderLine> lines;
};
// The page's address block from the supplier's stored row (nothing found: empty texts).
void readSupplierAddress(OrderPage& page, const QString& supplierCode);
// The notice of an order that replaces earlier ones: the notice text, then " - " and each sent
// order of that supplier whose state is "Stornato" (columns 4 and 5 of ListOrdiniInviati).
QString replacementNotice(const ListModel& sentOrders, const QString& supplierCode);

QString supplierOrderPage(const OrderPage& page);
// Program folder + "/Excel/StampaFornitori.xls" (the folder is not made).
QString supplierOrderFile();
// Writes the page (replacing an earlier one); AppError on failure.
void writeSupplierOrderPage(const QString& html);

// The supplier's mail address for an order: trimmed, one "@" with text on both sides and no
// blank, line end, comma or semicolon; nothing otherwise.
std::optional<QString> orderRecipient(const QString& address);

}  // namespace ordersending
