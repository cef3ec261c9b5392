#pragma once
// Archive clearing and the restaurant's system reset.
//
// The three clearings empty one group of database files each and rebuild the base rows that the
// program edits in place. They run only with a confirmation the user gave (ConfermaAzzeramentoArchivi),
// under the database semaphore (and the order-terminal flag for the restaurant group), each group
// in one transaction, after a copy of each file of the group was written to the program's Bak
// folder. Reference data that nothing recreates stays: VAT rates, municipalities, nations,
// identity-document kinds and the hotel's payment modes.
//
//   if (const auto ok = ConfermaAzzeramentoArchivi()) {
//       AzzeraDataBasePuntoCassa(*ok);
//       AzzeraDataBaseRistorante(*ok);
//       AzzeraDataBasePrenotazioni(*ok);
//   }
#include <QString>
#include <QStringList>
#include <optional>

// Proof that the user confirmed the clearing; only ConfermaAzzeramentoArchivi makes one.
class ArchiveClearingConfirmation {
    ArchiveClearingConfirmation() = default;
    friend std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi();
    friend std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi(const QString& domandaSiNo);
};

// Asks the user (themed message box); a confirmation after "Conferma", nothing otherwise.
std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi();
// The same through the caller's own yes/no question (style 4): a confirmation only after yes.
std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi(const QString& domandaSiNo);

// Each answers whether the group was cleared (false: nothing changed, told to the user and logged).
// A table that is missing or refused is logged and the next one is emptied (cash desk, restaurant);
// the hotel group is cleared whole or not at all.
bool AzzeraDataBasePuntoCassa(const ArchiveClearingConfirmation&);
bool AzzeraDataBaseRistorante(const ArchiveClearingConfirmation&);
bool AzzeraDataBasePrenotazioni(const ArchiveClearingConfirmation&);

// The copies written before the last clearing (local paths), for the caller's notice.
QStringList lastClearingBackups();

// Empties the restaurant's working tables (open orders, their notices, bill requests, table
// bookings, order-terminal queues), unjoins every table and redraws the table plan. mode: 1.
void AzzeraSistema(qint16 mode);

// Restarts the cash-desk receipt numbering at 0.
void AzzeraProgScontrino();
