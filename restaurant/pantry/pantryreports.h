#pragma once
// The data reports of the kitchen pantry and the restaurant warehouse (dbristorante): the pantry
// stock (rptGiacDispensa), the warehouse stock list (ReportMagazzino), the movement list
// (rptMovMagazzino) and the goods voucher (rptBuonoMat). Each definition reads its rows afresh on
// every show; texts that depend on the data are settled when the definition is made.
#include "core/data/boundconditions.h"
#include "printing/bandedreport.h"
#include "platform/currency.h"

#include <optional>

// The pantry's value: the sum of Giacenze x Costo over Dispensa.
platform::Currency pantryStockValue();
// "##0.00" with the interface language's decimal mark, no grouping.
QString plainAmountText(platform::Currency value);

// "Situazione Dispensa di Produzione": every Dispensa row, their count and value.
ReportDefinition rptGiacDispensa();

// "Report Magazzino": the rows of the saved query rptMagazzino under "MAGAZZINO <name> - Giacenze"
// (the name from the root's StFisc.ini [Magazzino] Nome, "?" when missing); stockValue is the
// text of the report footer's value, captioned with the site's currency sign ("€" or "Ksc").
ReportDefinition ReportMagazzino(const QString& stockValue);
// The value of the warehouse's stock list: each item's quantity times its cost. Throws AppError.
platform::Currency warehouseStockValue();

// "Movimenti Magazzino": the movements of the days (both included), of one item unless itemCode
// is empty, with the value of each movement (its prezzo).
ReportDefinition rptMovMagazzino(const DayRange& days, const QString& itemCode);

// The voucher "Buono Movimento Materiali": selector "E" all entries, "U" all exits (the saved
// query rptBuonoMat), otherwise the one movement whose number the selector's leading digits
// give. Nothing when there is no row.
std::optional<ReportDefinition> rptBuonoMat(const QString& selector);
// The voucher of the selector shown; when it holds no movement, "Nessuna Movimentazione di
// Magazzino effettuata" told in the message box and nothing shown. True when shown.
bool showGoodsVoucher(const QString& selector);
