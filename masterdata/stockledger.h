#pragma once
// Stock booking: keeps the stock rows (Magazzino), the product rows (Prodotti) and the in-memory
// product table in step when stock moves.
//
//   platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, "bar"}});
//   StockLedger ledger(uow, "bar");
//   uow.exec("INSERT INTO MovimentiCarico ...", {...});
//   ledger.RegistraQtaCosto(barcode, qty, ledger.CalcolaPrezzoMedio(barcode, price, qty));
//   ledger.commit();  // the unit, then the in-memory table, then the notices
//
// Quantities are booked relative to what the row holds inside the caller's unit of work, so two
// stations never lose each other's bookings. Until the commit the in-memory changes wait in the
// ledger's overlay, which its own look-ups and averages see; a unit that is not committed leaves
// the table as it was. Statements throw AppError to the caller, whose boundary logs it.
#include "masterdata/products.h"
#include "platform/unitofwork.h"

#include <QStringList>
#include <map>

class StockLedger {
public:
    // dbBarAlias: the alias under which Dati\DbBar is attached to the unit, empty when it is the
    // unit's main file.
    explicit StockLedger(platform::UnitOfWork& uow, const QString& dbBarAlias = QString());
    StockLedger(const StockLedger&) = delete;
    StockLedger& operator=(const StockLedger&) = delete;

    // Adds quantity to the stock item and sets its cost (stock row, product row, memory). False,
    // with the notice "Errore. barcode. non trovato ...", when Magazzino has no row of the barcode.
    bool RegistraQtaCosto(const QString& barcode, double quantity, platform::Currency cost);
    // The same, the cost left as it is (stock row, product row, memory).
    bool RegistraQta(const QString& barcode, double quantity);

    // The product and stock item of the product at index in warehouse target (barcode and
    // description derived from the source warehouse's), made or rewritten; returns the index of
    // its record in memory (the existing record when memory holds the barcode). With
    // keepStoredStock an existing stock row keeps its quantity and cost.
    int CopiaProdottoMagazzino(int index, int target, double quantity, platform::Currency cost, int source,
                               bool keepStoredStock = false);

    // Moves quantity of the warehouse-0 product at index from warehouse source to target at cost;
    // the target's new average cost, 0 when nothing moved (both stock rows must exist).
    platform::Currency RequisisciProdotto(int source, int target, int index, double quantity, platform::Currency cost);

    // The average cost after a movement, on the stock as booked so far in this unit.
    platform::Currency CalcolaPrezzoMedio(const QString& barcode, platform::Currency price, double quantity) const;
    // Index of the product of the barcode as this unit sees it (its new records included); 0 none.
    int find(const QString& barcode) const;
    // The record at index as this unit sees it.
    RecordProdottoRam record(int index) const;

    // Commits the unit, then applies the overlay to the in-memory table and shows the notices.
    void commit();
    const QStringList& notices() const { return notices_; }

private:
    QString table(const char* name) const;
    bool stockRowExists(const QString& barcode);
    bool book(const QString& barcode, double quantity, const platform::Currency* cost);
    void notFound(const QString& barcode);

    platform::UnitOfWork& uow_;
    QString prefix_;
    int base_;                                   // first index of a new record
    std::map<int, RecordProdottoRam> changed_;   // records of the table as changed in this unit
    std::vector<RecordProdottoRam> appended_;    // new records, at base_, base_ + 1, ...
    QStringList notices_;
};

// The same operations as one act of their own on DbBar; failures are logged ("Mod.Funz." and the
// routine's name) and change nothing.
bool RegistraQtaCosto(const QString& barcode, double quantity, platform::Currency cost);
int CopiaProdottoMagazzino(int index, int target, double quantity, platform::Currency cost, int source);
platform::Currency RequisisciProdotto(int source, int target, int index, double quantity, platform::Currency cost);
