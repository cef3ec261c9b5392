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
        QSqlQuery moves = DbPuntoCassa.query(QStringLiteral(
            "SELECT CodBarre, TipoDocumento, Quantità, PrezzoAcquisto, IdMagazzino, Stato FROM MovimentiCarico "
            "WHERE DataCarico >= ? AND DataCarico <= ?"), {since, day});
        while (moves.next()) {
            if (!accepted(ram::text(moves.value(0)))) continue;
            if (moves.value(2).isNull() || moves.value(3).isNull()) {
                // One movement without a quantity or price is left out, not the whole value.
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: movement of ") + ram::text(moves.value(0))), obj, proc);
                continue;
            }
            const double amount = moves.value(2).toDouble() * moves.value(3).toDouble();
            const QString kind = ram::text(moves.value(1));
            // The kind keyword, or an older row's station word.
            if (isKind(kind, QStringLiteral("Requisizione"))) {
                if (ram::number(moves.value(4)) == 0)
                    uscite += amount;
                else if (ram::text(moves.value(5)).mid(3).compare(centrale, Qt::CaseInsensitive) == 0)
                    uscite -= amount;
            } else if (isKind(kind, QStringLiteral("Nota di credito"))) {
                uscite += amount;
            } else {
                entrate += amount;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    return inventario + entrate - uscite;
}
