/*
 * Books goods out of the pantry and, where the pantry falls short, out of the warehouse.
 * MemorizzaUscita opens one unit of work and hands it to the stock helpers, so the pantry row, its
 * document, the warehouse stock and the movement are committed together. The helpers report the
 * stock before and after, from which the movement is written; they never commit themselves. A
 * default service registered at start-up gives other modules the same booking without the window's
 * extra return.
 */
#include "restaurant/pantry/pantrybooking.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/base/pantryservices.h"

#include <QSqlQuery>
#include <cmath>

using platform::Currency;
using platform::UnitOfWork;

namespace {

constexpr int kExitMovementType = 5;

double twoDecimals(double v) { return halfEvenCents(v); }

struct WarehouseItem {
    QString code;
    Currency unitCost;
    QString kind;
};

std::optional<WarehouseItem> itemByDescription(UnitOfWork& unit, const QString& description) {
    QSqlQuery q = unit.query(QStringLiteral("SELECT CodProdotto, Costo, TipoMagazzino FROM Magazzino WHERE Descrizione = ?"), {description});
    // The description serves as the key: when several items share it, the first row returned is
    // taken.
    if (!q.next()) return std::nullopt;
    return WarehouseItem{q.value(0).toString(), platform::currencyValue(q.value(1)), q.value(2).toString()};
}

// Moves the stock of the item of that description by delta: its per-warehouse row (CodMag the
// character code of TipoMagazzino's first character, "1" giving 49), else Magazzino.Quantità.
std::optional<WarehouseDeduction> moveWarehouseStock(UnitOfWork& unit, const QString& description, double delta) {
    const std::optional<WarehouseItem> item = itemByDescription(unit, description);
    if (!item) return std::nullopt;
    // The stock figures stay 0 when neither table has a row for the item; the caller still gets
    // its code and cost.
    WarehouseDeduction d{item->code, item->unitCost, 0, 0};
    // An empty TipoMagazzino binds null, and "CodMag = NULL" matches no row in SQL, so such an
    // item goes on to the plain stock in Magazzino.
    const QVariant store = item->kind.isEmpty() ? QVariant() : QVariant(int(item->kind.at(0).unicode()));
    QSqlQuery own = unit.query(QStringLiteral("SELECT ID, QtaInGiacenza FROM MagazzinoOperativoQta WHERE codProd = ? AND CodMag = ?"),
                               {item->code, store});
    if (own.next()) {
        d.stockBefore = own.value(1).toDouble();
        d.stockAfter = d.stockBefore + delta;
        // The new stock is written as an absolute figure worked out from the value just read, and
        // the row is addressed by its ID. No lower limit applies, so the stock may go below 0.
        unit.exec(QStringLiteral("UPDATE MagazzinoOperativoQta SET QtaInGiacenza = ? WHERE ID = ?"), {d.stockAfter, own.value(0)});
        return d;
    }
    QSqlQuery plain = unit.query(QStringLiteral("SELECT ID, Quantità FROM Magazzino WHERE CodProdotto = ?"), {item->code});
    if (plain.next()) {
        d.stockBefore = plain.value(1).toDouble();
        d.stockAfter = d.stockBefore + delta;
        unit.exec(QStringLiteral("UPDATE Magazzino SET Quantità = ? WHERE ID = ?"), {d.stockAfter, plain.value(0)});
    }
    return d;
}

// An exit movement of the restaurant warehouse; Id the largest plus one.
void writeExitMovement(UnitOfWork& unit, const WarehouseDeduction& d, double qty, const QDate& today) {
    // The key is taken through the same unit of work that inserts the row.
    const qint64 id = platform::nextKey(unit, QStringLiteral("MagazzinoMovimenti"), QStringLiteral("ID"));
    // With a stock of 10, an exit of 3 and a unit cost of 2.00 the row holds QtaUscita 3, Prezzo
    // 6.00, giacIniziali 10 and GiacFinali 7. The closing stock is worked out again from the
    // rounded opening stock, not taken from stockAfter.
    unit.exec(QStringLiteral("INSERT INTO MagazzinoMovimenti (ID, IdTipoMov, CodProdotto, Data, QtaEntrata, QtaUscita, Prezzo, "
                             "giacIniziali, GiacFinali, TipoMov) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, 'U')"),
              {id, kExitMovementType, d.code, today, qty, QVariant::fromValue(d.unitCost * qty), d.stockBefore,
               twoDecimals(twoDecimals(d.stockBefore) - qty)});
}

// The service drops the result and passes false for fromWindow, so a "Restituzione M." booked this
// way returns nothing to the warehouse.
const bool registered = setDefaultPantryServices([](PantryServices& s) {
    s.MemorizzaUscita = [](const QString& product, const QString& quantity, const QString& causal) {
        MemorizzaUscita(product, quantity, causal, false);
    };
});

}  // namespace

double pantryQuantity(const QString& quantity) { return twoDecimals(readRegionalNumber(quantity)); }

std::optional<WarehouseDeduction> DetrazioneInMagazzino(UnitOfWork& unit, const QString& description, double qty) {
    return moveWarehouseStock(unit, description, -qty);
}

std::optional<WarehouseDeduction> ReintegraInMagazzino(UnitOfWork& unit, const QString& description, double qty) {
    return moveWarehouseStock(unit, description, qty);
}

bool MemorizzaUscita(const QString& description, const QString& quantity, const QString& causal, bool fromWindow) {
    try {
        // Read before the description is tested: a text that is no number is logged as a failure
        // even when the description is empty.
        const double q = pantryQuantity(quantity);
        if (description.isEmpty()) return false;
        const QDate today = platform::now().date();
        UnitOfWork unit(dbZorid);
        QSqlQuery row = unit.query(QStringLiteral("SELECT ID, CodProdotto, Giacenze, UnitaMisura, Costo FROM Dispensa WHERE Descrizione = ?"),
                                   {description});
        if (row.next()) {
            const QVariant id = row.value(0);
            // Below 0 when the exit exceeds the pantry: 5 in stock and 8 booked give -3, so the
            // row is deleted and 3 leave the warehouse. Exactly 0 deletes the row and leaves the
            // warehouse alone.
            const double left = twoDecimals(row.value(2).toDouble() - q);
            unit.exec(QStringLiteral("UPDATE Dispensa SET Data = ?, Giacenze = ? WHERE ID = ?"), {today, left, id});
            // The document carries the whole quantity, including what the warehouse supplies, and
            // the cost of that quantity. A product without a pantry row gets no document, only the
            // warehouse movement.
            unit.exec(QStringLiteral("INSERT INTO DocumentiDiDispensa (CodProdotto, Descrizione, Quantita, UnitaM, Costo, Causale, "
                                     "Movimento, Data) VALUES (?, ?, ?, ?, ?, ?, 'U', ?)"),
                      {row.value(1), description, q, row.value(3), QVariant::fromValue(platform::currencyValue(row.value(4)) * q), causal, today});
            if (left <= 0) unit.exec(QStringLiteral("DELETE FROM Dispensa WHERE ID = ?"), {id});
            if (left < 0) {
                // Only what the pantry lacked leaves the warehouse.
                const double shortfall = -left;
                // When no warehouse item has the description there is no movement, and the exit is
                // still booked.
                if (const auto d = DetrazioneInMagazzino(unit, description, shortfall)) writeExitMovement(unit, *d, shortfall, today);
            }
        } else if (const auto d = DetrazioneInMagazzino(unit, description, q)) {
            writeExitMovement(unit, *d, q, today);
        }
        // Compared in capitals, so the case of the causal does not matter. The whole quantity goes
        // back, not just the shortfall: with 5 in the pantry and 8 booked, the warehouse first
        // loses 3 and then gains 8.
        if (fromWindow && causal.toUpper() == QStringLiteral("RESTITUZIONE M.")) ReintegraInMagazzino(unit, description, q);
        unit.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Dispensa"), QStringLiteral("MemorizzaUscita"));
        return false;
    }
}
