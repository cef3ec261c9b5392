/*
 * Turns a commercial document into what the print preview reads, in two stages. A builder for each
 * tab fills a DocumentPrintJob from that tab's header and a copy of the rows. printJob then places
 * the job's texts in numbered slots of the print array, and showRows puts the copied rows in a
 * list. The flags and lists a builder sets (notesEndHeader, totalsBlock, destination, transport)
 * choose the branches printJob takes.
 */
#include "documents/commercial/documentprint.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/regionalforms.h"
#include "core/base/numberformat.h"

using platform::Currency;

namespace commercial {

namespace {

// Closes each run of slots filled in elements 0, 3 and 4 of the print array, so it has to follow
// the last slot used.
const QString kEnd = QStringLiteral("*");

// A discount box as a percentage: 0 for an empty or unreadable text.
double percentOf(const QString& text) { return isRegionalNumber(text) ? readRegionalNumber(text) : 0.0; }

}  // namespace

// These are texts for people: kindKeyword spells the debit note "Nota di Debito", so a title must
// not be compared with a stored kind.
QString kindTitle(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::CreditNote: return QStringLiteral("Nota di credito");
    case DocumentKind::DebitNote: return QStringLiteral("Nota di debito");
    default: return QStringLiteral("Fattura");
    }
}

QString taxNumbersLine(const QString& vatNumber, const QString& taxCode, bool translated) {
    const auto label = [translated](const char* word) { return translated ? Traduci(QString::fromLatin1(word)) : QString::fromLatin1(word); };
    QString line;
    // The trailing blanks keep the two parts apart when both are filled; either part can also
    // stand alone.
    if (!vatNumber.trimmed().isEmpty()) line = label("P.I.") + u' ' + vatNumber + QStringLiteral("    ");
    if (!taxCode.trimmed().isEmpty()) line += label("C.F.") + u' ' + taxCode;
    return line;
}

QString datedTitle(const QString& title, const QString& date) {
    // A title of 20 characters gets 35 blanks, which lines up the dates; one longer than 55 is
    // kept whole.
    return title.leftJustified(55, u' ') + Traduci(QStringLiteral("Del")) + QStringLiteral(": ") + date;
}

DocumentPrintJob deliveryNotePrintJob(const CommercialDocument& doc, const QDateTime& now) {
    const DeliveryNoteHeader& h = doc.deliveryNote;
    DocumentPrintJob job;
    job.kind = 1;
    job.columns = 13;
    job.listName = QStringLiteral("ListaBolla");
    // A delivery note prints in Italian on every station. Its start of transport is the note's
    // date at the time of the print.
    job.addressee = {h.name, h.address, h.postCode + u' ' + h.city,
                     QStringLiteral("P. IVA: ") + h.vatNumber + QStringLiteral("C.FISC.: ") + h.taxCode};
    job.title = QStringLiteral("- Doc. di trasporto: ") + h.number + QStringLiteral(" del ") + h.date +
                QStringLiteral("     Inizio trasporto data e ora: ") + h.date + u' ' + now.time().toString(QStringLiteral("hh:mm"));
    job.subtitle = QStringLiteral("Causale:") + h.causal;
    job.notes = h.notes;
    if (!h.destination.isEmpty())
        job.destination = {QStringLiteral("Destinazione Merce: ") + h.destination, h.destinationAddress,
                           h.destinationPostCode + u' ' + h.destinationCity};
    job.footer = {{QStringLiteral("Trasporto a mezzo: ") + h.transport}, {QStringLiteral("Totale Colli: ") + h.packages}};
    job.rows = doc.rows;
    // A discount of "10" gives 0.9, so a net total of 50,00 prints as 45,00. An empty or
    // unreadable discount gives 1.0 and leaves the rows as they are.
    const double keep = 1.0 - percentOf(h.discount) / 100.0;
    for (DocumentRow& r : job.rows) r.netAmount = r.netAmount * keep;
    return job;
}

DocumentPrintJob invoicePrintJob(const CommercialDocument& doc, const DocumentTotals& totals) {
    const InvoiceHeader& h = doc.invoice;
    DocumentPrintJob job;
    job.kind = 2;
    job.columns = kDocumentRowColumns;
    job.listName = QStringLiteral("ListaFattura");
    job.task = QStringLiteral("FatturaCompleta");
    job.addressee = {h.customer, h.address, h.postCode + QStringLiteral("  ") + h.city, taxNumbersLine(h.vatNumber, h.taxCode)};
    job.title = datedTitle(Traduci(kindTitle(h.kind)) + QStringLiteral(" N°: ") + h.number, h.date);
    job.subtitle = Traduci(QStringLiteral("Modalità di Pagamento")) + QStringLiteral(": ") + h.paymentForm;
    job.notes = h.notes;
    // A name made only of blanks counts as no destination; the list then stays empty and printJob
    // ends the header in slot 8.
    if (!h.destination.trimmed().isEmpty())
        job.destination = {Traduci(QStringLiteral("Destinazione Merce")) + QStringLiteral(": ") + h.destination, h.destinationAddress,
                           h.destinationPostCode + u' ' + h.destinationCity};
    job.totalsBlock = true;
    job.totalCaption = QStringLiteral("Totale ") + kindTitle(h.kind);
    job.totals = totals;
    // Position decides the slot: the carrier goes to slot 1 and the collection charges to slot 9.
    // Empty fields keep their place, so the list is never empty and printJob fills element 4 for
    // every invoice or note.
    job.transport = {h.carrier, h.transportDate, h.transportTime, h.transportCharges, h.saleCausal, h.appearance, h.packages, h.port, h.collectionCharges};
    job.dueDates = h.dueDates;
    // Unlike on a delivery note, the rows keep their full net totals; the discount shows only
    // among the totals.
    job.rows = doc.rows;
    return job;
}

DocumentPrintJob receiptPrintJob(const CommercialDocument& doc, const DocumentTotals& totals) {
    const ReceiptHeader& h = doc.receipt;
    DocumentPrintJob job;
    job.kind = 0;
    job.columns = 13;
    job.listName = QStringLiteral("ListaRicevutaBolleMag");
    // The receipt's tax labels read "P.I." and "C.F." in every language.
    job.addressee = {h.customer, h.address, h.postCode + QStringLiteral("  ") + h.city, taxNumbersLine(h.vatNumber, h.taxCode, false)};
    job.title = datedTitle(Traduci(QStringLiteral("Ricevuta")) + QStringLiteral(" N°: ") + h.number, h.date);
    job.subtitle = Traduci(QStringLiteral("Modalità di Pagamento")) + QStringLiteral(": ") + h.paymentForm;
    job.notes = h.notes;
    job.notesEndHeader = true;
    job.totals = totals;
    // The values after the text are alignment, size and bold, in the order FooterLine declares
    // them.
    job.footer = {{Traduci(QStringLiteral("Totale")) + QStringLiteral(": ") + totalsText(totals.total), 1, 12, false}};
    if (totals.discount > Currency())
        job.footer.push_back({Traduci(QStringLiteral("Sconto")) + QStringLiteral(": ") + totalsText(totals.discount), 1, 14, true});
    job.rows = doc.rows;
    return job;
}

PrintJob DocumentPrintJob::printJob() const {
    PrintJob out;
    RigaStampa& head = out.array[0];
    // Slots count from 1, so the first addressee line goes to Testo[1] and slot 0 is left alone.
    for (int k = 0; k < 4 && k < addressee.size(); ++k) head.Testo[k + 1] = addressee[k];
    head.Testo[5] = title;
    head.Testo[6] = subtitle;
    head.Testo[7] = notes;
    // Tested before the destination, so a job with this flag prints none even if one is set.
    if (notesEndHeader) {
        head.Testo[8] = kEnd;
    } else if (destination.isEmpty()) {
        head.Testo[8] = kEnd;
    } else {
        for (int k = 0; k < 3 && k < destination.size(); ++k) head.Testo[8 + k] = destination[k];
        head.Testo[11] = kEnd;
    }
    RigaStampa& three = out.array[3];
    if (totalsBlock) {
        three.Testo[1] = totalsText(totals.total);
        three.Testo[2] = totalsText(totals.taxable);
        three.Testo[3] = totalsText(totals.vat);
        three.Testo[11] = totalsText(totals.discount);
        three.Testo[12] = kEnd;
        // One VAT line per rate in use, however many rates the table holds.
        for (const VatSummaryLine& l : totals.summary)
            if (l.taxable != Currency() || l.vat != Currency()) out.vatLines.push_back({double(l.rate), l.taxable, l.vat});
        if (!totalCaption.isEmpty()) out.totalCaption = totalCaption;
        // The order here is taxable, VAT, total, discount, while the slots above start with the
        // total.
        out.documentTotals = {totalsText(totals.taxable), totalsText(totals.vat), totalsText(totals.total), totalsText(totals.discount)};
    } else {
        // After the loop k is one past the last line, where the end marker goes: slot 3 for the
        // delivery note's two lines, slot 2 for a receipt without discount.
        int k = 1;
        for (const FooterLine& line : footer) {
            three.Testo[k] = line.text;
            three.Allineamento[k] = line.alignment;
            three.Dimensione[k] = line.size;
            three.Grassetto[k] = line.bold;
            ++k;
        }
        three.Testo[k] = kEnd;
    }
    // Only the invoice builder fills transport, and the due dates are written only along with it.
    if (!transport.isEmpty()) {
        RigaStampa& four = out.array[4];
        for (int k = 0; k < 9 && k < transport.size(); ++k) four.Testo[k + 1] = transport[k];
        int field = 10;
        for (const DueDate& d : dueDates) {
            // Goes on only while a date, its amount and the end marker all fit. The pairs take
            // slots 10 and 11, then 12 and 13, so five due dates put the marker in slot 20.
            if (field + 1 >= RigaStampa::kSlots - 1) break;
            four.Testo[field++] = d.date;
            // The amount prints as it was typed, even when it reads as no number; the formatted
            // figure stands in only for an empty text.
            four.Testo[field++] = d.typed.isEmpty() ? totalsText(d.amount) : d.typed;
        }
        four.Testo[field] = kEnd;
    }
    return out;
}

// Uses the job's own copy, so a delivery note lists its discounted net totals while the document
// in the editor keeps the full ones.
void DocumentPrintJob::showRows(ListModel& list) const { showDocumentRows(list, rows); }

}  // namespace commercial
