#pragma once
// What a saved document does to stock and to the serial-number register, inside the save's unit
// of work (DbPuntoCassa its main file or attached as pc, DbBar attached to the ledger).
//
//   platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, "bar"}});
//   StockLedger ledger(uow, "bar");
//   EliminaRipristinaMovimentoFatDDT(uow, "main", doc);
//   AggiornaQtaMag(ledger, doc);
//   const int missing = AggiornaTabMatricole(uow, "main", doc);
//   ledger.commit();               // then empty doc.removedRows
//
// A row moves stock once: rows never stored leave, stored rows are left alone, removed stored rows
// come back; rows of goods sold at the till or charged to a guest (leavesStock) never move it. Neither direction changes the item's cost: it stays the average it was.
#include "documents/commercial/commercialdocument.h"
#include "platform/unitofwork.h"

class StockLedger;

namespace commercial {

// Takes the rows never stored out of stock and gives back the stored rows of doc.removedRows; a
// credit note (returnsGoods) the other way round: its goods come back, removed rows go out again.
void AggiornaQtaMag(StockLedger& ledger, const CommercialDocument& doc);
bool returnsGoods(const CommercialDocument& doc);
// Whether the row of doc moves stock: what leavesStock says, and the goods sold at the till that a
// credit note takes back (they left with the receipt and come back with the note).
bool movesStock(const CommercialDocument& doc, const DocumentRow& row);

// A document whose rows are all written anew (receipts): the stock exits of number and kind give
// their quantities back and are deleted; then every row on show leaves stock.
void giveBackStockExits(platform::UnitOfWork& uow, StockLedger& ledger, const QString& pcAlias, const QString& number, DocumentKind kind);
void takeOutOfStock(StockLedger& ledger, const CommercialDocument& doc);

// Deletes the stored rows of doc.removedRows: the document row (MovimentiFattura on the invoice
// tab, MovimentiBolle otherwise; none for the delivery-note rows of a note being invoiced) and the
// stock-exit row. pcAlias: where DbPuntoCassa is in the unit ("main" for its first file).
void EliminaRipristinaMovimentoFatDDT(platform::UnitOfWork& uow, const QString& pcAlias, const CommercialDocument& doc);

// Marks the serials leaving with the delivery note in TabMatricole (customer, date, number, and
// the state keyword "DDT Cliente" or "DDT Fornitore" that the register's state filter finds; a
// supplier's note leaves the customer as it was; the causal stays on the note). Rows without a serial or with "S.M."
// are skipped. Returns how many serials the register does not hold, for the message
// "Matricola non risulta caricata!" once per row after the unit commits.
int AggiornaTabMatricole(platform::UnitOfWork& uow, const QString& pcAlias, const CommercialDocument& doc);

}  // namespace commercial
