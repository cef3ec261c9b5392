#pragma once
// The records of the restaurant's own invoices and receipts (DataBase\dbcontabilita): one Fatture
// or Ricevute row and its VociFatture payment lines, written in one unit of work together with
// the number they carry.
//
//   Progressivi.Fatture   the next invoice counter: "00012/24", 32766 is followed by 1
//   Progressivi.Ricevute  the receipt counter: "7/24", shared by the recorded receipts (Ricevute)
//                         and the fiscal receipts of table bills (RicevuteStFiscale)
//
// A number is taken inside the unit that inserts the row that carries it, and the counter moves
// past it in that unit, so two documents never carry the same one; a number some stored document
// already carries is skipped, never deleted. On the record-only path the number is the one the
// order terminal gave the table (TavoliAttivi.Fatt_Ric) unless a stored document carries it: the
// terminals and the station count apart, and where their numbers meet the document takes the
// station's next one.
#include "platform/currency.h"
#include "restaurant/bill/documentdraft.h"

#include <QDateTime>
#include <QString>
#include <functional>

// What the printout adds to the draft.
struct DocumentFigures {
    platform::Currency total;   // the document total
    platform::Currency service;  // the service row's amount as printed (0: none)
    QString paymentName;        // the payment form's name
    bool ofReceipt = false;     // an invoice of a sale a receipt already counts (left out of the takings)
};

// The SQL condition on Fatture that keeps the invoices of a sale of their own: an invoice of a
// sale a receipt already counts (DaScontrino) took no money of its own.
QString invoiceTookItsOwnSale();

struct RecordedDocument {
    bool saved = false;       // the unit committed
    QString number;           // "00012/24", "7/24"
    QString counter;          // N: the counter value as text ("12", "7")
    bool counterRestarted = false;  // the invoice counter went from 32766 back to 1
    QString terminalNumberInUse;    // record only: the terminal's number, which a stored document carried
    QString archivePath;      // Nome: the year copy of the last sheet (empty on the record-only path)
    QString order;            // the order number recorded
};

// Takes the number and writes the document's rows in one unit. archivePathFor gives the year copy
// of the last sheet for the counter text N (printed path only). Errors are logged under the main
// window and "StampaRicFat"; then nothing is stored and saved is false.
// alsoWrite writes further rows in the same unit, once the number is taken.
RecordedDocument RegistraDocumento(
    const DocumentDraft& draft, const DocumentFigures& figures, const QDateTime& when,
    const std::function<QString(const QString& counter)>& archivePathFor,
    const std::function<void(platform::UnitOfWork& uow, const RecordedDocument& recorded)>& alsoWrite = {});

// The restaurant receipt number issued now, in the caller's unit (dbcontabilita its main file),
// for a recorded or a fiscal receipt. AppError 3021/94 when the counter row or value is missing.
QString takeRestaurantReceiptNumber(platform::UnitOfWork& uow, const QDate& today);

// The number of a document written on the record-only path when an order terminal printed it:
// the table's Fatt_Ric in the order terminals' TavoliAttivi, "/" and the two-digit year. Empty when
// the terminals printed none (no row, an empty or a zero Fatt_Ric): the document then takes the
// next number of its counter, as a printed one does, so that no two documents share a number.
QString terminalDocumentNumber(const QString& table, const QDate& today);

// The table the station's restaurant receipts are kept in: RicevuteStFiscale on a station whose
// receipts the fiscal printer prints (its table bills' fiscal receipts and the receipts recorded
// there), Ricevute elsewhere. Every reader of the station's receipts reads this one.
QString stationReceiptsTable();

// The lowest-number marker of the document lists: "99999/" and the two-digit year of the program's
// clock, a text that compares above every real number (a number, a slash and a two-digit year).
QString firstNumberMarker();

// The stored time of issue: "hh:mm", except that the first minute after midnight is "00:01".
QString documentTime(const QTime& time);
