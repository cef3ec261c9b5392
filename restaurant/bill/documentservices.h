#pragma once
// What the invoice and receipt windows need of areas that own it (the order history and the
// stock of the cash desk, the payment forms, VAT rates and customers of the master data, the
// order terminals, and the windows of issues not built yet: the customer register, the
// invoice-from-receipts window and the multi-payment dialog). The owners install theirs through
// addDocumentServicesInstaller; tests replace single entries; resetStationState() puts the
// defaults back and runs the installer again.
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "platform/currency.h"
#include "restaurant/bill/stocklines.h"
#include "restaurant/bill/documentdraft.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class UnitOfWork;
}

struct VatRate {
    qint16 aliquota = 0;  // a whole percentage
    QString descrizione;
};

// A customer as the invoice window shows it.
struct DocumentCustomer {
    QString nome, indirizzo, citta, cap, partitaIva, codiceFiscale;
};

// The invoice handed to the invoice-from-receipts window on a fiscal-printer station.
struct InvoiceHandOver {
    QString intestazione, indirizzo, citta, codiceFiscale, partitaIva, note, numero;
    // A row: the seven texts the window shows and prints, made from its figures, and the
    // figures the totals and the printed amounts are worked from (the texts are never read back).
    struct Row {
        QString codice, descrizione, quantita, prezzo, reparto, iva, netto;
        Quantity quantity;
        platform::Currency amount;  // the row's total, VAT included ("Prezzo")
        int rate = 0;               // its VAT, a whole percentage ("IVA")
    };
    std::vector<Row> righe;
};
Q_DECLARE_METATYPE(InvoiceHandOver::Row)

// The invoice-from-receipts window (frmFatture) as the restaurant's invoice windows reach it.
class InvoiceFromReceipts {
public:
    virtual ~InvoiceFromReceipts() = default;
    // Loads the window afresh (its start-up runs), writes the customer header, the number and the
    // rows of an invoice already recorded into it and shows it modally.
    virtual void showFilled(const InvoiceHandOver& invoice) = 0;
};

struct DocumentServices {
    // Payment forms: every name (CaricaFormePagamento); the code of a name (CercaNomeFormaPagamento:
    // 1..3 for cash, debit and credit cards, IDP + 10, 1 for an unknown name, 0 when the look-up fails).
    std::function<QStringList()> paymentForms;
    std::function<qint16(const QString& name)> paymentCode;
    // The causal code of a payment-form name in TabellaCausali.ini (CodificaModalitaPagamento), 0 none.
    std::function<qint16(const QString& name)> causalCode;
    // The in-memory VAT rates, highest first (without the spare element).
    std::function<std::vector<VatRate>()> vatRates;
    // The VAT rate of every dish: the rate of the department the till books restaurant lines
    // under; the site's food rate until the department table is installed.
    std::function<qint16()> restaurantVatRate;
    // The in-memory customers, in name order (records 1..n).
    std::function<std::vector<DocumentCustomer>()> customers;
    // Order history of the whole bill (StoricoComanda) and of one split part (StoricoComandaRip),
    // and the unload of the rows' dishes from stock (DecurtazioneMagazzinoDaZorid), each inside the
    // table close's unit (tableclose.h: dbcontabilita its main file, DbBar attached as "bar"); the
    // unload reads the dishes from dbristorante under zorAlias ("zor" there, "main" in the unit of a
    // close without a document, whose main file it is).
    std::function<void(platform::UnitOfWork& uow, int kind, const QString& number)> orderHistory;
    std::function<void(platform::UnitOfWork& uow, int kind, const QString& number, const ListModel& rows)> splitHistory;
    std::function<void(platform::UnitOfWork& uow, const QString& zorAlias, const std::vector<BillStockLine>& lines, const QString& kind)>
        unloadStock;
    // Closes the table on the order terminals (ChiudiTavoloPalmari), when they are in use.
    std::function<bool()> usesOrderTerminals;
    std::function<void(const QString& table)> closeOnTerminals;
    // The customer register in choosing mode, opened with a search text: the chosen company name
    // (ValoreScelto), empty when none was chosen.
    std::function<QString(const QString& search)> chooseCustomer;
    // The invoice-from-receipts window, filled and shown modally.
    InvoiceFromReceipts* invoiceFromReceipts = nullptr;
    // The multi-payment dialog for the document keyword and total: the confirmed payment lines,
    // nothing when it was left.
    std::function<std::optional<std::vector<PaymentLine>>(const QString& keyword, platform::Currency total)> multiPayment;
};

DocumentServices& documentServices();
void resetDocumentServices();
// An owner's installer, run now and after every reset.
void addDocumentServicesInstaller(std::function<void(DocumentServices&)> installer);
