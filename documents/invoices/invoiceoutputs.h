#pragma once
// The devices the invoice outputs reach: the print router for the pre-bill printer (a seam the
// tests replace), and the PDF copy of a previewed invoice.
#include "core/base/listmodel.h"
#include "printing/printjob.h"

#include <QString>
#include <functional>

struct InvoiceOutputs {
    // INVIA_FILE_IN_STAMPA(kind, file, printer, centre).
    std::function<void(const QString& kind, const QString& file, const QString& printer, const QString& centre)> route;
};
InvoiceOutputs& invoiceOutputs();
void resetInvoiceOutputs();

// The invoice's PDF under Stampe (invoicedata.h pdfCopyPath), made from the rows and the print
// array as the preview shows them, readable by its owner alone. A file already there is left
// as it is. False when nothing was written (logged under object, "EseguiCopiaFile").
bool writePdfCopy(const ListModel& rows, const PrintJob& job, const QString& number, const QString& date, const QString& object);
