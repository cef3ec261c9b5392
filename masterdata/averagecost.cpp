/*
 * Computes weighted average costs in Currency and rebuilds the stock's value at a date by rolling
 * forward from the last inventory. The averaging functions share one formula and differ in where
 * they read quantity and cost. For the valuation, loads are first classified by document and
 * transfers resolved to a destination barcode; loads, exits and dish movements then add to two
 * running sums. Product lookups go through the in-memory product table, whose index 0 means not
 * found.
 */
#include "masterdata/averagecost.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "warehouse/warehouses.h"

#include <cmath>

using platform::Currency;

Currency averageCost(double q, Currency p, Currency price, double quantity) {
    Currency n;
    double d = 0;
    // Below zero both numerator and denominator turn negative, so their signs cancel: -2 at 1,00
    // with 2 loaded at 4,00 gives -10 / -4 = 2,50.
    if (q >= 0) {
        n = p * q + price * quantity;
        d = q + quantity;
    } else {
        n = p * q - price * quantity;
        d = q - quantity;
    }
    // The guard avoids dividing by a zero or tiny denominator: removing 3 from a stock of 3 makes
    // d 0, and n itself is returned.
    const Currency result = std::nearbyint(d * 100.0) / 100.0 != 0 ? n / d : n;
    // A removal priced above the average can drive this negative: 5 at 1,00 less 3 at 3,00 is -4 /
    // 2, returned as 2,00.
    return result < Currency() ? -result : result;
}

Currency CalcolaPrezzoMedio(const QString& barcode, Currency price, double quantity) {
    QString description;
    try {
        const int i = cercacampoprodotti(barcode, 0);
        if (i == 0) return price < Currency() ? -price : price;
        const RecordProdottoRam& r = ProdottiRam()[i];
        // Kept outside the try block so that the catch can name the product; it is still empty if
        // the lookup itself throws.
        description = r.Descrizione;
        return averageCost(r.Quantita, r.Costo, price, quantity);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("CalcolaPrezzoMedio di:") + description);
    }
    return Currency();
}

Currency CalcolaPrezzoMedioInventario(const QString& barcode, Currency price, double quantity,
                                      const std::vector<RecordTotaleProdotto>& totals) {
    const int i = cercacampoprodotti(barcode, 0);
    if (i == 0) return price < Currency() ? -price : price;
    // The totals must share the product table's indexes; a shorter vector is stopped here before
    // it is read. No catch here, unlike CalcolaPrezzoMedio.
    ram::checkIndex(i, static_cast<qsizetype>(totals.size()));
    return averageCost(totals[i].Quantita, totals[i].Costo, price, quantity);
}

LoadKind loadKind(const QString& tipo, const QString& causale) {
    // The kind keyword, or an older row's station word.
    const auto is = [&](const char* k) { return isKind(tipo, QLatin1String(k)); };
    // The document type decides first: a credit note whose causal is "Reso" stays a CreditNote,
    // since the causal is only consulted in the Purchase test.
    if (is("Requisizione")) return LoadKind::Transfer;
    if (is("Nota di credito")) return LoadKind::CreditNote;
    if (is("Fattura") || is("Carico senza Documento") || is("DDT") || is("Ordine") || isKind(causale, QStringLiteral("Reso")))
        return LoadKind::Purchase;
    return LoadKind::Other;
}

QString TransferDestinations::barcode(const QString& left, int sourceWarehouse, const QString& stato) {
    // Drops the three characters of the "-->" marker, leaving the warehouse name.
    const QString name = stato.mid(3);
    auto id = ids_.constFind(name.toUpper());
    if (id == ids_.constEnd()) {
        // Warehouse 0 is stored under its keyword whatever the site's warehouse table holds.
        const int found = !stato.startsWith(QLatin1String("-->"))                              ? -1
                          : name.compare(QLatin1String("Magazzino centrale"), Qt::CaseInsensitive) == 0 ? 0
                                                                                                  : CercaNomeMagazzino(name);
        // Failed lookups are cached too, as a negative id, so an unknown name isn't searched
        // again. The upper-case key makes the cache ignore case.
        id = ids_.insert(name.toUpper(), found);
    }
    if (*id < 0) return QString();
    // The item's central barcode: its own in warehouse 0, without the two-digit prefix elsewhere.
    const QString base = sourceWarehouse == 0 ? left : left.mid(2);
    return *id == 0 ? base : warehouseBarcode(*id, base);
}

double exitQuantity(double stored, const QString& tipo) { return isKind(tipo, QStringLiteral("Nota di credito")) ? -stored : stored; }

void eachDishExit(const QString& period, const QVariantList& bounds,
                  const std::function<void(const QString& barcode, double quantity, platform::Currency cost)>& exit) {
    // Nets what came back against what went out, a null counting as 0: 5 out and 2 in gives 3. The
    // placeholders in period must match bounds in number and order.
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT BarCode, COALESCE(QtaUscita, 0) - COALESCE(QtaEntrata, 0), Costo FROM MagazzinoMovimenti "
                                             "WHERE %1 AND TipoMov = 'U' AND BarCode <> ''")
                                  .arg(period),
                              bounds);
    while (q.next()) exit(q.value(0).toString(), q.value(1).toDouble(), platform::Currency::fromVariant(q.value(2)));
}

platform::Currency CalcolaFinalStock(const QDate& data, const std::function<bool(int)>& filtro) {
    const QString obj = QStringLiteral("Funz.mag");
    const QString proc = QStringLiteral("CalcolaFinalStock");
    const QDateTime day(data, QTime(0, 0));
    platform::Currency inventario, entrate, uscite;
    try {
        // Newest first, so the first row is the inventory to start from. The comparison is strict:
        // one stamped exactly at the date's midnight is not used.
        QSqlQuery inv = DbStoricoCassa.query(QStringLiteral(
            "SELECT IdInventario, DataInventario FROM ListaInventari WHERE DataInventario < ? ORDER BY DataInventario DESC"), {day});
        if (!inv.next()) {
            showFlashNotice(QStringLiteral("Inventario non trovato"));
            return {};
        }
        const QVariant id = inv.value(0);
        const QVariant since = inv.value(1);
        // Returns the product index, or 0 for a product that is unknown, has no positive
        // CodReparto or is refused by the filter. An empty filter accepts every product that
        // passes the other tests.
        const auto accepted = [&](const QString& barcode) {
            const int i = cercacampoprodotti(barcode, 0);
            return i > 0 && ProdottiRam()[i].CodReparto > 0 && (!filtro || filtro(i)) ? i : 0;
        };

        QSqlQuery lines = DbStoricoCassa.query(
            QStringLiteral("SELECT BarCode, Quantità, Costo FROM InventarioProdotti WHERE IdInventario = ?"), {id});
        while (lines.next()) {
            // Rejected products are skipped before the cost check, so missing costs are logged
            // only for products that count.
            if (lines.value(1).isNull() || !accepted(ram::text(lines.value(0)))) continue;
            if (lines.value(2).isNull()) {
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: no cost for ") + ram::text(lines.value(0))), obj, proc);
                continue;
            }
            inventario += ram::money(lines.value(2)) * lines.value(1).toDouble();
        }

        // Lives for the whole loop so that its name cache serves every transfer. UNION ALL below
        // keeps identical movements, which a plain UNION would merge into one.
        TransferDestinations destinations;
        // The loads and the exits of the period in one read, each side by its date's index.
        QSqlQuery moves = DbPuntoCassa.query(QStringLiteral(
            "SELECT 0, CodBarre, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato, Causale FROM MovimentiCarico "
            "WHERE DataCarico >= ? AND DataCarico <= ? UNION ALL "
            "SELECT 1, CodBarre, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato, Causale FROM MovimentiScarico "
            "WHERE DataCarico >= ? AND DataCarico <= ?"), {since, day, since, day});
        while (moves.next()) {
            const QString barcode = ram::text(moves.value(1));
            const QString kind = ram::text(moves.value(2));
            const bool exit = moves.value(0).toInt() == 1;
            // Exits need no load kind; their document type matters only for the sign in
            // exitQuantity.
            const LoadKind k = exit ? LoadKind::Other : loadKind(kind, ram::text(moves.value(7)));
            // A transfer counts where its goods left and where they arrived.
            const QString arrival =
                k == LoadKind::Transfer ? destinations.barcode(barcode, int(ram::number(moves.value(5))), ram::text(moves.value(6))) : QString();
            // The two ends are tested separately because the filter may accept just one. A
            // transfer of 10 at 2,00 nets to 0 with both accepted, but takes 20,00 off when only
            // the source is.
            const bool left = !barcode.isEmpty() && accepted(barcode), arrived = !arrival.isEmpty() && accepted(arrival);
            if (!left && !arrived) continue;
            if (moves.value(3).isNull() || moves.value(4).isNull()) {
                // One movement without a quantity or price is left out, not the whole value.
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: movement of ") + barcode), obj, proc);
                continue;
            }
            if (exit) {
                // A credit note gives a negative amount here, which lowers the exits and so raises
                // the final value.
                uscite += ram::money(moves.value(4)) * exitQuantity(moves.value(3).toDouble(), kind);
                continue;
            }
            const platform::Currency amount = ram::money(moves.value(4)) * moves.value(3).toDouble();
            // Only a transfer has an arrival barcode, so in the other cases left is already known
            // to be true.
            switch (k) {
            case LoadKind::Transfer:
                if (left) uscite += amount;
                if (arrived) entrate += amount;
                break;
            case LoadKind::CreditNote: uscite += amount; break;
            case LoadKind::Purchase: entrate += amount; break;
            case LoadKind::Other: break;
            }
        }
        eachDishExit(QStringLiteral("Data >= ? AND Data <= ?"), {since, day}, [&](const QString& barcode, double quantity, platform::Currency cost) {
            if (accepted(barcode)) uscite += cost * quantity;
        });
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    // After a logged exception this still returns the sums reached so far. With 100,00 counted,
    // 40,00 in and 30,00 out the result is 110,00.
    return inventario + entrate - uscite;
}
