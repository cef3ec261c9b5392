/*
 * Holds the replaceable route to the print router and writes the PDF copy of an invoice. The route
 * sits in one shared object that callers reach and may change through invoiceOutputs, and that a
 * state reset puts back to its default. The copy is made by filling a preview model from the rows
 * and print job and exporting that model.
 */
#include "documents/invoices/invoiceoutputs.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "documents/invoices/invoicedata.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewpdf.h"
#include "printing/printrouter.h"

#include <QFile>
#include <QFileInfo>

namespace {

InvoiceOutputs defaults() {
    InvoiceOutputs o;
    o.route = [](const QString& kind, const QString& file, const QString& printer, const QString& centre) {
        QString f = file;
        INVIA_FILE_IN_STAMPA(kind, f, printer, centre);
    };
    return o;
}

InvoiceOutputs& outputs() {
    // Built on first use, so it is ready even if another file's start-up code asks for it early.
    static InvoiceOutputs o = defaults();
    return o;
}

// Runs during start-up for its side effect, which ties the reset to the program-wide state reset;
// the value itself carries nothing.
const bool registered = [] {
    registerStateReset(&resetInvoiceOutputs);
    return true;
}();

}  // namespace

InvoiceOutputs& invoiceOutputs() { return outputs(); }
void resetInvoiceOutputs() { outputs() = defaults(); }

bool writePdfCopy(const ListModel& rows, const PrintJob& job, const QString& number, const QString& date, const QString& object) {
    const QString target = invoices::pdfCopyPath(number, date);
    bool written = false;
    runStep(object, QStringLiteral("EseguiCopiaFile"), [&] {
        const QString local = platform::localPath(target);
        platform::makeFolders(station().programFolder + QStringLiteral("\\Stampe"));
        {
            // Claimed before it is written: a copy made the first time stays, and no one but the
            // owner reads it.
            QFile claim(local);
            // NewOnly makes the open fail if the file exists, so check and creation are one step
            // and an earlier copy ends the work here with false.
            if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
            claim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        PreviewModel preview;
        qint16 kind = 2;
        QString listName = QStringLiteral("ListaFatturaAuto");
        fillPreview(preview, rows, 7, kind, listName, PreviewCaller{object}, QStringLiteral("LanciaPdf"), QString(), job);
        const QString name = QFileInfo(invoices::pdfCopyName(number, date)).completeBaseName();
        preview.TxtNomePerSalvataggio = name;
        preview.interrupted = false;
        if (!CreaFilePdf(preview)) {
            // Removing it also frees the name; otherwise the claim above would refuse the next
            // attempt.
            QFile::remove(local);  // an incomplete copy is not kept
            return;
        }
        written = true;
    });
    return written;
}
