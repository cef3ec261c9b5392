#include "masterdata/averagecost.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"

#include <cmath>

using platform::Currency;

Currency averageCost(double q, Currency p, Currency price, double quantity) {
    Currency n;
    double d = 0;
    if (q >= 0) {
        n = p * q + price * quantity;
        d = q + quantity;
    } else {
        n = p * q - price * quantity;
        d = q - quantity;
    }
    const Currency result = std::nearbyint(d * 100.0) / 100.0 != 0 ? n / d : n;
    return result < Currency() ? -result : result;
}

Currency CalcolaPrezzoMedio(const QString& barcode, Currency price, double quantity) {
    QString description;
    try {
        const int i = cercacampoprodotti(barcode, 0);
        if (i == 0) return price < Currency() ? -price : price;
        const RecordProdottoRam& r = ProdottiRam()[i];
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
    ram::checkIndex(i, static_cast<qsizetype>(totals.size()));
    return averageCost(totals[i].Quantita, Currency::fromDouble(totals[i].Costo), price, quantity);
}

LoadKind loadKind(const QString& tipo, const QString& causale) {
    // The kind keyword, or an older row's station word.
    const auto is = [&](const char* k) { return isKind(tipo, QLatin1String(k)); };
    if (is("Requisizione")) return LoadKind::Transfer;
    if (is("Nota di credito")) return LoadKind::CreditNote;
    if (is("Fattura") || is("Carico senza Documento") || is("DDT") || is("Ordine") || isKind(causale, QStringLiteral("Reso")))
        return LoadKind::Purchase;
    return LoadKind::Other;
}

double exitQuantity(double stored, const QString& tipo) { return isKind(tipo, QStringLiteral("Nota di credito")) ? -stored : stored; }

double CalcolaFinalStock(const QDate& data, const std::function<bool(int)>& filtro) {
    const QString obj = QStringLiteral("Funz.mag");
    const QString proc = QStringLiteral("CalcolaFinalStock");
    const QDateTime day(data, QTime(0, 0));
    double inventario = 0, entrate = 0, uscite = 0;
    try {
        QSqlQuery inv = DbStoricoCassa.query(QStringLiteral(
            "SELECT IdInventario, DataInventario FROM ListaInventari WHERE DataInventario < ? ORDER BY DataInventario DESC"), {day});
        if (!inv.next()) {
            showFlashNotice(QStringLiteral("Inventario non trovato"));
            return 0;
        }
        const QVariant id = inv.value(0);
        const QVariant since = inv.value(1);
        const auto accepted = [&](const QString& barcode) {
            const int i = cercacampoprodotti(barcode, 0);
            return i > 0 && ProdottiRam()[i].CodReparto > 0 && (!filtro || filtro(i)) ? i : 0;
        };

        QSqlQuery lines = DbStoricoCassa.query(
            QStringLiteral("SELECT BarCode, Quantità, Costo FROM InventarioProdotti WHERE IdInventario = ?"), {id});
        while (lines.next()) {
            if (lines.value(1).isNull() || !accepted(ram::text(lines.value(0)))) continue;
            if (lines.value(2).isNull()) {
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: no cost for ") + ram::text(lines.value(0))), obj, proc);
                continue;
            }
            inventario += lines.value(1).toDouble() * lines.value(2).toDouble();
        }

        const QString centrale = parolaChiave("Magazzino centrale");
        // The loads and the exits of the period in one read, each side by its date's index.
        QSqlQuery moves = DbPuntoCassa.query(QStringLiteral(
            "SELECT 0, CodBarre, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato, Causale FROM MovimentiCarico "
            "WHERE DataCarico >= ? AND DataCarico <= ? UNION ALL "
            "SELECT 1, CodBarre, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato, Causale FROM MovimentiScarico "
            "WHERE DataCarico >= ? AND DataCarico <= ?"), {since, day, since, day});
        while (moves.next()) {
            const QString barcode = ram::text(moves.value(1));
            if (barcode.isEmpty() || !accepted(barcode)) continue;
            if (moves.value(3).isNull() || moves.value(4).isNull()) {
                // One movement without a quantity or price is left out, not the whole value.
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: movement of ") + barcode), obj, proc);
                continue;
            }
            const QString kind = ram::text(moves.value(2));
            if (moves.value(0).toInt() == 1) {
                uscite += exitQuantity(moves.value(3).toDouble(), kind) * moves.value(4).toDouble();
                continue;
            }
            const double amount = moves.value(3).toDouble() * moves.value(4).toDouble();
            switch (loadKind(kind, ram::text(moves.value(7)))) {
            case LoadKind::Transfer:
                if (ram::number(moves.value(5)) == 0)
                    uscite += amount;
                else if (ram::text(moves.value(6)).mid(3).compare(centrale, Qt::CaseInsensitive) == 0)
                    uscite -= amount;
                break;
            case LoadKind::CreditNote: uscite += amount; break;
            case LoadKind::Purchase: entrate += amount; break;
            case LoadKind::Other: break;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    return inventario + entrate - uscite;
}
