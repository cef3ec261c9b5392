#pragma once
// The cash book PrimaNota of DbPuntoCassa: one row per movement of money paid in or out, and the
// site's cash fund DatiProgramma.TotaleFondoCassa. No window here: the cash-book window and the
// tests read and write through these functions.
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One row of PrimaNota. Codes are 0 when the row has none; counterpartKnown is false for a row
// saved without a counterpart (its codes are stored as null).
struct CashBookEntry {
    qint32 IdPrimaNota = 0;  // 0: not stored yet
    QDate DataMovimento, DataScadenza;
    QString TipoOperazione, Note, DocRiferimento, Causale, Ragione_Sociale, ImgDocumento;
    platform::Currency Entrate, Uscite;
    qint32 CodCliente = 0, CodFornitore = 0;
    bool counterpartKnown = false;
    bool Pagato = false;
};

// The four counterpart lists of an entry, in the order that decides: the first whose text,
// trimmed, is not empty names the counterpart; a customer or supplier name also gives its code
// from the in-memory tables (0 when not found). The name is kept as the list shows it.
struct CashBookCounterparts {
    QString clienti, fornitori, agenti, personale;
};
void applyCounterpart(CashBookEntry& entry, const CashBookCounterparts& lists);

// Inserts the entry (IdPrimaNota 0) or rewrites every field of the row of its id, in one unit.
// Returns the row's id. Throws AppError when nothing could be written (also when the row of the
// id is gone).
qint32 saveCashBookEntry(const CashBookEntry& entry);
// Deletes the row of the id; false when there was none.
bool deleteCashBookEntry(qint32 id);

// A search of the list. Without `search`: every row moved on or after `from`. With it: rows
// moved from `from` to `to` (whole days, both included) whose Pagato is `paid`, and each
// non-blank text equal to its field (customer and supplier both compare Ragione_Sociale).
struct CashBookFilter {
    QDate from, to;
    bool search = false;
    bool paid = false;
    QString tipoOperazione, causale, cliente, fornitore;
};
// The rows as list cells (12 columns, see the window; a document kind in the station's words), in
// ascending order of movement date.
// nullCell is told each null value of a column the list shows as a plain value (date, operation,
// amounts, due date, paid flag); a null text of the other columns is an empty cell.
std::vector<QStringList> cashBookRows(const CashBookFilter& filter, const std::function<void(int column)>& nullCell = {});
// The paid column's cell: "True" or "False" in every language (the row loaded back ticks its box
// on "True"). The stored flag stays a yes/no value.
QString paidCellText(bool paid);

// The site's cash fund; nothing while it was never set.
std::optional<platform::Currency> cashFund();
void setCashFund(platform::Currency amount);

// The document archive's scan for an entry: it acquires a picture from the scanner and files it
// as a supplier document with these fields. The result's path is empty and ok false after a
// failed acquisition. Until the archive lands a placeholder stands here.
struct CashBookScanRequest {
    QString docNumber, notes, supplier;
    QString total = QStringLiteral("12000");
    QDate date;
};
struct CashBookScanResult {
    QString path;
    bool ok = false;
};
std::function<CashBookScanResult(const CashBookScanRequest&)>& cashBookScanner();
