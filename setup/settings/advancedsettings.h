#pragma once
// The steps of the settings window FrmSetUp that need no widgets: the checks and the storing of
// the fiscal values, the default header lines, the priority production centre and the reset of
// the restaurant accounting.
#include <QString>
#include <QStringList>
#include <array>

// The nine fiscal boxes in the order they are checked.
enum class FiscalBox { MezzaPorzione, Consumazione, Servizio, Iva1, Ritenuta, Iva2, Euro, Fatture, Ricevute };
constexpr int kFiscalBoxes = 9;
using FiscalTexts = std::array<QString, kFiscalBoxes>;

// The first box whose text is not a number in the station's number format (an empty text fails);
// -1 when all pass.
int firstBadFiscalBox(const FiscalTexts& texts);
// The message of a failed check of box index.
QString fiscalBoxMessage(int index);

// Stores the next invoice and receipt numbers into the first row of Progressivi (dbcontabilita).
// AppError 3021 when the table has no row.
void storeRestaurantCounters(const QString& fatture, const QString& ricevute);
// Reads them; empty texts when there is no row.
std::array<QString, 2> readRestaurantCounters();

// Stores the seven values into the settings state, each step on its own (a failure is logged
// under "cmdconferma_click" and the next step runs). The tax rates are whole numbers 0 to 255.
void storeFiscalSettings(const FiscalTexts& texts, bool usoServizio, bool usoConsumazione, const QString& window);

// A header line (1 to 4) of the company data held in memory: the company name; the address,
// "-" and the town cut to 42 characters; the telephone; the VAT number.
QString headerDefault(int line);

// The priority production centre "Centro Prioritario" of AreeProduzione: added when missing.
// True when its port still needs assigning (added now, or its VirtualCom is Null).
bool ensurePriorityCentre();
QString priorityCentreWarning();

// The restaurant accounting back to its start: refused while any table has an open order.
enum class ResetOutcome { Done, OrdersOpen };
// One unit over dbcontabilita and dbristorante: the open-order check, the counters (invoices 1,
// receipts 1, orders 0, prints 1) and the emptied tables commit together or not at all; then the
// order number held in memory becomes 0 and the folders are cleaned. Throws AppError when the unit
// fails (nothing is changed then).
ResetOutcome resetRestaurantAccounts();
// Deletes the files (not the subfolders) of Fatture-Ricevute, of this year's Storico folder in
// it, of Stampe and of the backup folder Vexano\BckP of the backup unit. Failures are logged.
void PulisciCartelle();
// The accounting tables the reset empties, in order.
const QStringList& accountingTables();
