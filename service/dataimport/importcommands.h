#pragma once
// The update commands of the data import window on its work list (row text "+++", the source's
// fields in sub-items 1 onward): the product names matched by the automatic reading, the special
// character cleared, the stock count, the tobacco price list, the dishes of a menu. Each command
// that writes does so in one unit of work; the notices it gathers are the caller's to show.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace dataimport {

// The marker that follows a product description matched by the automatic reading.
inline const QString kMatched = QStringLiteral("*-");

// For every row, sub-item 1 is cut before its first "(" and trimmed, then looked up as a product
// description, directly or through aliases ([Prodotti] of the given INI file: foreign name =
// own description). A match becomes the product's description followed by "*-". Returns the
// names whose alias names no product (the caller shows them and logs them in PrezzoMedio.txt).
QStringList matchProductNames(ListModel& list, const QString& aliasesIni);

// Appends the name as one line to PrezzoMedio.txt of the program folder.
void logPriceNotFound(const QString& name);

// Removes every occurrence of text from the row text and sub-items 1 to 10 of rows fromRow on.
// A blank text changes nothing.
void removeText(ListModel& list, const QString& text, int fromRow);

// The count code as the stock count looks it up: a number becomes a whole number of at least
// eight digits ("123" -> "00000123"); any other text stays.
QString countCode(const QString& code);

// The stock count: for rows fromRow on, the product of the barcode column (found by barcode or
// linked barcode) gets the quantity column (0 when no number) as its stock quantity. Returns the
// notices "Errore. barcode. non trovato ..." of products without a stock row. A stock row that
// cannot be saved is logged and skipped; the other rows are counted.
QStringList countStock(const ListModel& list, int fromRow, int barcodeColumn, int quantityColumn);

struct TobaccoOutcome {
    int updated = 0;   // sale articles updated
    int notFound = 0;  // rows whose code matches no stock item
    int skipped = 0;   // rows without a price (logged)
};
// The tobacco price list (rows 3 on: category, code, name, -, price): every stock item whose
// supplier article code is the row's code gets the name, the category, the cost (price x 0.9)
// and the supplier "Monopoli"; its sale article the name, the cost, the price and the barcode
// print flag; the category is added to the goods categories. A row without a price is skipped.
TobaccoOutcome updateTobaccoPrices(const ListModel& list, const std::function<void(int row, int rows)>& progress = {});

// One new dish per row (2 name, 3 category, 4 price, 5 production centre) with the next dish
// code, and its category added or rewritten. Returns the dishes made.
int createDishes(const ListModel& list);

// The customer update: box k (14 to 30) names the list column of one field (0 leaves it out).
// Each row from startRow on updates the customer found by name, surname and first name, or
// makes a new one: master row, identity row, discount notes ("Inizio tipo": groups of six parts
// ended by "*"), a fidelity card when the row names a card type. Fields the list does not map
// keep what the customer holds. All rows in one unit of work; the customer table is reloaded.
// Returns the row counter at the end (one past the last row read).
int importCustomers(const ListModel& list, const std::map<int, int>& columns, int startRow);

// The discount-note parts of a cell: the texts before each "*", at most 100.
QStringList discountNoteParts(const QString& cell);

// The text loader: each non-blank line of ";"-separated fields (six fields, at most 20
// separators) becomes a row "+++" with the fields trimmed in sub-items 1 to 6; field 3 with "."
// written as "," ("0" when it is then no number), field 5 "Pz" when empty. The list is emptied
// first; a line with fewer than five or more than 20 separators ends the load with AppError 13
// (the rows before it stay). Returns the records read.
int loadTextRecords(const QString& file, ListModel& list);

// The table loader: the rows of one table of a database file, fields 0 to fields - 2 as text in
// sub-items 1 to fields - 1 (at most 20). The table must be one the file holds (AppError 3078
// otherwise); its name is never put into a query as typed. The list is emptied first.
void loadTableRows(const QString& databaseFile, const QString& table, int fields, ListModel& list);

// The totals of a list: the quantity column summed, and the cost of each row (unit cost x
// quantity) summed; texts that are no number count as 0.
struct ListTotals {
    double quantity = 0;
    platform::Currency cost;
};
ListTotals listTotals(const ListModel& list, int quantityColumn, int costColumn);
// The captions of the totals: "Qta Tot: ..." and "costo Tot: ...".
QStringList totalsCaptions(const ListTotals& totals);

// CalcolaLista: the file rows (1 description, 2 document, 3 date, 4 unit cost, 5 quantity,
// 6 supplier, 7 cost centre) into the load list (load) or the requisition list, grouped by
// document in the order each document first occurs; the rows moved with a group are marked "***"
// in column 10. The load list is then sorted by date, oldest first. Returns the notices of the
// products, suppliers and cost centres not found, in order (each also logged in PrezzoMedio.txt).
QStringList CalcolaLista(ListModel& file, ListModel& loads, ListModel& requisitions, bool load);

}  // namespace dataimport
