#pragma once
// The print layouts of the commercial documents: what the editor hands to the print preview for a
// delivery note, an invoice or note, and a receipt. A layout reads the document and its totals
// and never changes them: the rows it prints are a copy (a delivery note's discount is applied to
// the copy's net totals only).
//
//   DocumentPrintJob job = deliveryNotePrintJob(doc, platform::now());
//   ListModel rows; addDocumentRowColumns(rows); job.showRows(rows);
//   CaricaAnteprimaStampa(rows, job.columns, kind = job.kind, name = job.listName, caller, job.task, "", job.printJob());
#include "core/base/listmodel.h"
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documenttotals.h"
#include "printing/printjob.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace commercial {

// A footer or totals line with its style.
struct FooterLine {
    QString text;
    qint16 alignment = 0, size = 0;
    bool bold = false;
};

struct DocumentPrintJob {
    qint16 kind = 0;    // preview kind: 0 receipt, 1 delivery note, 2 invoice
    qint16 columns = 13;  // row-list columns handed to the preview
    QString listName, task;
    QStringList addressee;    // header fields 1 to 4
    QString title, subtitle;  // fields 5 and 6
    QString notes;            // field 7
    QStringList destination;  // fields 8 to 10; empty: no destination ("*" in field 8)
    bool notesEndHeader = false;  // the receipt ends its header after the notes
    std::vector<FooterLine> footer;   // element 3, "*" after the last
    bool totalsBlock = false;         // invoice: element 3 carries the totals figures
    DocumentTotals totals;            // invoice and receipt figures
    QStringList transport;            // invoice: element 4 fields 1 to 9
    std::vector<DueDate> dueDates;    // invoice: element 4 from field 10
    std::vector<DocumentRow> rows;    // the rows printed (a copy)
    QString totalCaption;             // invoice: the footer's total, untranslated ("Totale Nota di credito")

    // The print array and figures the preview reads.
    PrintJob printJob() const;
    // Shows the job's rows in a list laid out as the editor's row list.
    void showRows(ListModel& list) const;
};

// Delivery note: addressee, "- Doc. di trasporto: " title with the date and the time of printing,
// "Causale:", notes, destination when named, the note's discount on the rows' net totals,
// transport and packages as footer lines.
DocumentPrintJob deliveryNotePrintJob(const CommercialDocument& doc, const QDateTime& now);
// Invoice or note: addressee, title and payment line, notes, destination when named, the totals
// with one VAT line per rate, transport data and due dates.
DocumentPrintJob invoicePrintJob(const CommercialDocument& doc, const DocumentTotals& totals);
// Receipt: addressee, title and payment line, notes, the total and (above 0) the discount.
DocumentPrintJob receiptPrintJob(const CommercialDocument& doc, const DocumentTotals& totals);

// "P.I. " / "C.F. " line of invoices and receipts: each part only when filled; the labels in the
// station's language when translated (the invoice), as they are otherwise (the receipt).
QString taxNumbersLine(const QString& vatNumber, const QString& taxCode, bool translated = true);
// The untranslated name an invoice-tab document is titled and announced by: "Fattura",
// "Nota di credito" or "Nota di debito".
QString kindTitle(DocumentKind kind);
// A title padded to 55 characters, then "Del: " and the date.
QString datedTitle(const QString& title, const QString& date);

}  // namespace commercial
