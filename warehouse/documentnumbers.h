#pragma once
// Invoice and receipt numbers: a progressive counter, a separator and the two-digit year.
//
//   Counter                       file                         form   proposed by / issued by
//   ProgressivoFatture            Dati\DbStoricoCassa          n/yy   CalcolaNumeroFattura
//   ProgRicevute (hotel, docs)    dbPrenotazioni               n-yy   CalcolaNumeroRicevuta / nextReceiptNumber
//   Ricevute (restaurant)         DataBase\dbcontabilita       n/yy   CalcolaNumRicevuta / nextReceiptNumber
//
// A proposed number is not consumed. A receipt takes its number with nextReceiptNumber inside the
// unit of work that writes it, so two stations never issue the same number:
//
//   platform::UnitOfWork uow(dbContabilita);
//   const QString number = nextReceiptNumber(uow, ReceiptCounter::Restaurant);
//   uow.exec("INSERT INTO Ricevute (CodRicevuta, ...) VALUES (?, ...)", {number, ...});
//   uow.commit();
#include <QString>

namespace platform {
class UnitOfWork;
}

enum class ReceiptCounter {
    Restaurant,         // Progressivi.Ricevute of dbcontabilita, 1..32766 then 1 again
    HotelAndDocuments,  // Progressivi.ProgRicevute of dbPrenotazioni, no upper limit
};

// The receipt number issued now: the counter as it stands, then the counter raised, both in the
// caller's unit. alias: where the counter's file is attached to the unit, empty for its main file.
// AppError 3021 when the counter row is missing, 94 when the counter is empty.
QString nextReceiptNumber(platform::UnitOfWork& uow, ReceiptCounter counter, const QString& alias = QString());

// The next free invoice number; raises the stored counter past the numbers invoices already carry.
// Without a counter row the candidate is "/yy", returned as it is (logged when already taken).
QString CalcolaNumeroFattura();
// The same walk for any counter of Progressivi (DbStoricoCassa) over the numbers n/yy a table of
// DbPuntoCassa holds. keepsNext: the counter holds the next number and is raised to the one
// returned; otherwise it holds the last one issued, the walk starts one above it and writes
// nothing. A failing look-up ends the walk at the candidate reached; failures are logged as
// obj/proc. The column and table names come from the code.
QString steppedDocumentNumber(const char* counterColumn, const char* documentTable, const char* numberColumn,
                              const QString& obj, const QString& proc, bool keepsNext);
// The invoice number issued now, in the caller's unit where Dati\DbStoricoCassa is attached as
// counterAlias and Dati\DbPuntoCassa as invoicesAlias (empty: the unit's main file): the first
// number from the counter on that no invoice carries; the counter is left one past it.
// AppError 3021 when the counter row is missing or empty.
QString nextInvoiceNumber(platform::UnitOfWork& uow, const QString& counterAlias, const QString& invoicesAlias);
// Raises the counter by one in the caller's unit (nothing when its row is missing).
void raiseReceiptCounter(platform::UnitOfWork& uow, ReceiptCounter counter, const QString& alias = QString());

// The proposed receipt numbers (nothing changes): "n-yy" of the hotel counter ("-yy" without the
// hotel database), "n/yy" of the restaurant counter (empty when its row is missing).
QString CalcolaNumeroRicevuta();
QString CalcolaNumRicevuta();
// Raise the counters by one, each as one statement (the restaurant counter wraps 32766 -> 1).
void IncrementaProgRicevuta();
void IncrementaNumRicevuta();

// A receipt's cash-desk number, the number its rows carry among the till's (told from the till's
// own receipts by the receipt number beside it): the whole number before the first "-", 0 otherwise.
qint32 receiptCashNumber(const QString& number);

// The other form of a stored document number: 123 <-> 00000123; zeros alone give an empty text.
QString FormattaNumeroDocumento(const QString& numero);
