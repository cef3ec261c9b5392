#pragma once
// One restaurant invoice or receipt about to be issued from a table's bill: everything the
// document printout reads of the open document window (invoice window frmemissionefattura, receipt
// window frmemissionericevuta, either layout). Both windows build one value and hand it to
// StampaRicFat (documentprint.h); nothing reads the windows while the document is printed.
//
//   DocumentDraft d;
//   d.kind = DocumentKind::Receipt;
//   d.kindWord = parolaChiave("Ricevuta");
//   d.tavolo = txtTavolo->text(); ...
//   d.righe = rowsOf(lstRicevuta);
//   const bool saved = StampaRicFat(d);
//
// The rows carry their figures as the window's rows hold them, the discount and extra the
// window's money.
#include "core/base/saleline.h"
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class UnitOfWork;
}

enum class DocumentKind { Invoice, Receipt };

// A row of lstRicevuta: its description and the line it stands for (quantity, unit price, amount).
struct DocumentRow {
    QString descrizione;
    SaleLine figures;
};

// A row of so many pieces at the given figures (a free description's: one at the amount typed for it).
inline DocumentRow documentRow(const QString& description, int pieces, platform::Currency unitPrice, platform::Currency amount) {
    DocumentRow r{description, {}};
    r.figures.description = description;
    r.figures.quantity = Quantity::fromDouble(pieces);  // a whole number: exact
    r.figures.unitPrice = unitPrice;
    r.figures.unitPriceBlank = false;
    r.figures.amount = amount;
    return r;
}

// One line of a confirmed multi-payment split (lsStampe): payment-form name and amount.
struct PaymentLine {
    QString forma;
    platform::Currency importo;
};

// The invoice's customer block (invoice window only).
struct DraftCustomer {
    QString nome;           // CmbCliente
    QString partitaIva;     // txtPIVA; empty: no customer block on the sheet
    QString codiceFiscale;  // TxtCodFiscale
    QString indirizzo;      // txtIndirizzo
    QString citta;          // txtCitta
};

struct DocumentDraft {
    DocumentKind kind = DocumentKind::Receipt;
    QString kindWord;  // FATTURA_RICEVUTA: the translated keyword "Fattura" / "Ricevuta"

    // Heading of the bill.
    qint16 tipoPagamento = 1;  // payment-form code (1 cash, 2 debit card, 3 credit card, >3 ModPagamenti.IDP)
    QString tavolo;            // nTav, the table number as typed on the window
    qint32 coperti = 0;        // nCop
    QString sala;              // NSala (receipt: txtsala)
    QString cameriere;         // NCameriere
    QString numComanda;        // sNumComanda; empty: the bill window's txtComanda
    QString eccezione;         // sQualeEccezione: "OMAGGIO", "GRUPPI", "PASTI PER PERSONALE", the fixed-menu phrase or empty
    QString termine;           // sQualeTermine: the invoice's payment term (invoice window's Termine), empty on a receipt

    // Rows of lstRicevuta, in list order.
    std::vector<DocumentRow> righe;

    // Totals as the window shows them.
    std::optional<platform::Currency> sconto;  // the discount (txtImportoSconto); none: the box holds no amount
    std::optional<platform::Currency> extra;   // the extra charge (invoice Text3, receipt txtExtra); none: none
    platform::Currency imponibile;  // the invoice's taxable base (TxtImponibileFattura)
    platform::Currency iva;         // the invoice's VAT (TxtIvaFattura)
    platform::Currency totale;      // the document total (invoice Text7, receipt txtTotaleConIVA)
    QString importoTicket;   // TxtImportoTicket (meal ticket)
    QString descrizioneLibera;  // the free description, when the window is in that mode

    // Fixed menu: the window's exception choice (invoice Combo3(1), receipt CmbEccezzioni) and
    // the number of fixed menus (TxtQtaMenùFisso).
    QString sceltaEccezione;
    QString qtaMenuFisso;

    // Invoice window.
    bool finestraVisibile = true;  // Visible; not visible: no customer block
    DraftCustomer cliente;

    // Receipt window.
    QString numeroParte;  // txtnparte (number of parts; above 1: no discount lines)
    bool saldata = true;  // ckSaldata
    QString note;         // TxtNote
    QString nominativo;   // NominativoRicevuta: the customer name typed for a receipt

    // Split and closing.
    qint16 numeroParti = 0;         // parts of a split bill (NumeroParti / NumRipartizioni); 2 or more divides the extra
    bool ripartizione = false;      // TxtRipartizione holds "Ripartizione": one part of a split bill
    bool chiudiTavolo = false;      // "Chiudi Tavolo": invoice CheckChiudiTavolo, receipt CheckChiusura
    bool soloRegistrazione = false; // RegistraSenzaStampa: record under the terminal's number, print nothing

    // A confirmed multi-payment split (MultiPagamentoConfermato): one payment row per line.
    bool multiPagamento = false;
    std::vector<PaymentLine> pagamenti;

    // Written in the document's own unit when set: the close of the table the document settles
    // (tableclose.h), given the number the document took.
    std::function<void(platform::UnitOfWork& uow, const QString& number)> alsoRecord;

    bool isInvoice() const { return kind == DocumentKind::Invoice; }
};
