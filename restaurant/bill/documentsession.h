#pragma once
// The outcome of the document windows (invoice, receipt, split) and of the document printout,
// read by their openers after a modal show returns. Only these windows and StampaRicFat write it;
// the error logger never does. The bill's own flags stay where they are: orderTaking().ContoConcluso
// (the bill finished the table) and billSession() (DocumentoEmesso, ContoChiuso, ImportoConto).
#include "core/base/listmodel.h"

#include <QString>
#include <optional>

struct DocumentSession {
    qint16 EsitoDocumento = 1;              // 1 after "Esci"; 0 once a document was issued from the bill rows
    bool VenditaNonConclusa = false;        // the till's total key did not conclude the sale
    bool MultiPagamentoConfermato = false;  // the multi-payment dialog was confirmed
    QString OrigineConto;                   // "RichiestaConto" when the bill answers a bill request
    qint16 CodicePagamento = 0;             // payment-form code of the last look-up
    qint16 NumRipartizioni = 0;             // parts of the last confirmed split, kept between openings
    // The rows of the split part whose receipt window is open on a fiscal printer, in the bill's
    // columns: the window prints them on the part's fiscal receipt (nothing for a whole bill).
    std::optional<ListModel> RigheScontrinoParte;
    // The dishes a split part's document records in the order history and takes from stock when
    // they are not its own rows (the document window's list): a bill split in equal shares records
    // the table's dishes with its first share issued, and none with the others.
    std::optional<ListModel> PiattiParte;

    // The last document StampaRicFat handled.
    bool DocumentoRegistrato = false;  // its row was committed
    QString NumeroDocumento;           // e.g. "00012/24" or "7/24"
    QString FileStampa;                // the last sheet's print file (kept for a reprint when printing failed)
    bool StampaFallita = false;        // recorded, but a sheet could not be handed to the printer
    QString TavoloDocumento;           // the table as the document names it (its label)
    QString ComandaDocumento;          // the order number recorded
};

DocumentSession& documentSession();
void resetDocumentSession();
