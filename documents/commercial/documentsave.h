#pragma once
// Saving a commercial document, in three phases:
//
//   1. checks, outside any unit (saveRefusal): nothing is written when one refuses;
//   2. one unit of work over the site's files: the customer's postings (invoices, notes,
//      receipts), the header and rows (the writer), the deletes of the rows removed since loading,
//      the stock, the serial numbers (delivery notes). All or nothing;
//   3. after the commit: the document takes the stored keys the writer gave its rows, its removed
//      rows are emptied, the stock notices and the serial messages are shown.
//
//   DocumentSave save{DocumentKind::Invoice, number, customer, writer};
//   if (const QString no = saveRefusal(doc, save.kind, save.number); !no.isEmpty()) { NewMsgBox(no, 0); return; }
//   if (saveCommercialDocument(doc, save)) ...clear the tab, reload the lists
#include "documents/commercial/commercialdocument.h"
#include "platform/unitofwork.h"

#include <QString>
#include <functional>

namespace commercial {

// Where the site's files sit in the save's unit.
namespace saveunit {
inline const QString puntoCassa = QStringLiteral("main");
inline const QString bar = QStringLiteral("bar");
inline const QString storicoCassa = QStringLiteral("sc");
inline const QString prenotazioni = QStringLiteral("h");  // attached when the site has the hotel file
inline const QString contabilita = QStringLiteral("cc");  // Dati\DbContabilita, attached for receipts
}  // namespace saveunit

struct DocumentSave {
    DocumentKind kind = DocumentKind::Invoice;
    QString number;
    qint32 customer = 0;  // the customer the document's postings are for
    // Writes the header and the rows inside the unit, setting the stored keys (storedId,
    // stockExitId) of the rows it stores in the document it is given.
    std::function<void(platform::UnitOfWork&, CommercialDocument&)> writer;
    // The writer rewrites every row (receipts): the stock exits an earlier save of the number
    // wrote give their quantity back and go, and every row on show leaves stock anew.
    bool rewritesAllRows = false;
};

// Why the document cannot be saved under the number ("" when it can): no number, a number a
// document of another kind already holds, or an invoice made from what another invoice covers.
QString saveRefusal(const CommercialDocument& doc, DocumentKind kind, const QString& number);

// A one-value read, on the files or inside a unit of work.
using ScalarRead = std::function<QVariant(const QString& sql, const QVariantList& values)>;
// Why an invoice numbered `number` may not be made from its source ("" when it may): the delivery
// note it invoices or the till receipt it is made from is already covered by another invoice.
// Each is invoiced once: a note once its NumFattura names an invoice, a till receipt (its number
// and day) once an invoice holds them.
QString alreadyInvoicedRefusal(const ScalarRead& read, const CommercialDocument& doc, DocumentKind kind, const QString& number);

// Phases 2 and 3. False (logged, the document and the files as they were) when the unit failed;
// why then receives the error's description.
bool saveCommercialDocument(CommercialDocument& doc, const DocumentSave& save, QString* why = nullptr);

// Deletes a saved invoice or note (kind word "Fattura") or delivery note ("DDT") in one unit: the
// header, the rows, and the stock exits, whose quantities go back to stock. Counters, cash book,
// postings and serials stay. A delivery note a stored invoice covers is refused
// (invoicedNoteRefusal); an invoice made from a delivery note gives the note's exits back to the
// note and puts it back among the notes to invoice ("-1"). False (logged, why filled) when the
// unit failed or refused.
bool deleteCommercialDocument(const QString& number, bool deliveryNote, QString* why = nullptr);
QString invoicedNoteRefusal(const QString& invoice);

}  // namespace commercial
