#pragma once
// The rows and totals of the document viewer, read without a window: where the rows of a kind
// come from (a receipt's sale lines, a document's stock movements, a customer card's movements),
// the header line, the 15 cells of each row, and the VAT breakdown of the rows.
#include "platform/currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class ListModel;

// The viewer's four input fields.
struct ViewerInput {
    QString kind, number, date, supplierCode;
};

enum class RowSource { Receipt, Document, Card, None };

struct ViewerRows {
    RowSource source = RowSource::None;
    bool loadFlag = false, cardFlag = false;
    QString kind;            // without its marker
    bool captionSet = false; // the header caption changes to caption
    QString caption;
    bool hideList = false;   // a kind without rows: the list is hidden
    bool complete = false;   // the load ran to its end: header shown, totals computed
    std::vector<QStringList> rows;  // 15 cells each
};

// Reads the rows of the document named by the input (the databases and in-memory tables).
ViewerRows documentRows(const ViewerInput& in);
// The same into out; when reading fails it throws with out as far as the load came: the source,
// the header caption built before the rows were read and the rows read until then.
void readDocumentRows(const ViewerInput& in, ViewerRows& out);

// The VAT breakdown of the rows: three totals and the slots of the VAT table (slot i is element i
// of the in-memory VAT table).
struct ViewerTotals {
    platform::Currency total, taxable, vat;
    std::vector<platform::Currency> slotTaxable, slotVat;
};
// Computes the totals over the list's rows (c1 description, c3 rate, c9 amount VAT included),
// rewriting c3 and c9 as the computation reads them; rates are matched to the table by value.
ViewerTotals documentTotals(ListModel& list, const std::vector<int>& rates);
