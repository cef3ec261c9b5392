#include "masterdata/stockunloading.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

enum class Movement { Unload, Sale };

// Lowers the stock row and writes its movement in one unit; then lowers the product at index in
// memory. False when the barcode has no stock row.
bool unload(const QString& barcode, double quantity, Movement kind, int index) {
    {
        platform::UnitOfWork uow(DbBar);
        const QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM Magazzino WHERE BarCode = ?"), {barcode});
        if (row.isNull()) return false;
        uow.exec(QStringLiteral("UPDATE Magazzino SET Quantità = COALESCE(Quantità, 0) - ? WHERE rowid = ?"), {quantity, row});
        QVariant material, left;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale, Quantità FROM Magazzino WHERE rowid = ?"), {row});
            q.next();
            material = q.value(0);
            left = q.value(1);
        }
        const QDateTime today(platform::now().date(), QTime(0, 0));
        QString inColumn = QStringLiteral("QtaEntrata, QtaUscita, ");
        QVariantList values{5, material, today};
        if (kind == Movement::Unload) {
            values << 0 << quantity;
        } else if (quantity >= 0) {
            inColumn = QStringLiteral("QtaUscita, ");
            values << quantity;
        } else {
            inColumn = QStringLiteral("QtaEntrata, ");
            values << -quantity;
        }
        values << left << QStringLiteral("U");
        uow.exec(QStringLiteral("INSERT INTO MagazzinoMovimenti (IdTipoMov, CodProdotto, Data, %1GiacFinali, TipoMov) "
                                "VALUES (?, ?, ?, %2?, ?)")
                     .arg(inColumn, kind == Movement::Sale ? QStringLiteral("?, ") : QStringLiteral("?, ?, ")),
                 values);
        uow.commit();
    }
    if (index > 0) {
        const RecordProdottoRam& r = ProdottiRam()[index];
        ProdottiRam().setStock(index, r.Quantita - quantity, r.QuantitaConOrdini - quantity, r.Costo);
    }
    return true;
}

}  // namespace

void DecurtaZorid(const QString& barcode, double quantity) {
    try {
        unload(barcode, quantity, Movement::Unload, cercacampoprodotti(barcode, 0));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("DecurtaZorid ") + QString::number(PassoErrore));
    }
}

double DecurtazioneGiacenzeMagazzino(const QString& barcode, double quantity) {
    try {
        const int index = cercacampoprodotti(barcode, 0);
        if (index > 0) unload(barcode, quantity, Movement::Sale, index);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("DecurtazioneGiacenzeMagazzino ") + QString::number(PassoErrore));
    }
    return 0;
}

void DecurtazioneMagazzinoDaZorid(const ListModel& lista, const QString& kind) {
    const bool hotel = kind == QLatin1String("Hotel");
    for (int row = 1; row <= lista.count(); ++row) {
        try {
            const ListItem& line = lista.item(row);
            const QString dish = hotel ? line.SubItems(2) : line.Text;
            const QString quantityText = hotel ? line.SubItems(3) : line.SubItems(1);
            if (!isRegionalNumber(quantityText)) continue;  // course calls and notes carry no quantity
            QString fullName;
            {
                QSqlQuery q = dbZorid.query(QStringLiteral("SELECT nomeitaliano FROM TabellaPiatti WHERE NomeAbb = ? ORDER BY rowid"), {dish});
                if (!q.next()) continue;
                fullName = q.value(0).toString();
            }
            int product = CercaNomeProdotto(dish, 0);
            if (product == 0) product = CercaNomeProdotto(fullName, 0);
            if (product == 0) continue;
            const QString barcode = ProdottiRam()[product].BarCode;
            const double quantity = readRegionalNumber(quantityText);

            QVariant bill, action;
            {
                QSqlQuery q = DbStoricoCassa.query(
                    QStringLiteral("SELECT IdDistintaPadre, IdAzioneMagPadre FROM DistintaPadre WHERE CodBarrePadre = ? ORDER BY rowid"), {barcode});
                if (q.next()) {
                    bill = q.value(0);
                    action = q.value(1);
                }
            }
            if (!bill.isValid() || action.toInt() == 0) DecurtaZorid(barcode, quantity);
            if (!bill.isValid()) continue;
            std::vector<std::pair<QString, double>> components;
            {
                QSqlQuery q = DbStoricoCassa.query(
                    QStringLiteral("SELECT CodBarreFiglio, Quantità FROM DistintaFiglio WHERE IdDistintaPadre = ? ORDER BY rowid"), {bill});
                while (q.next()) components.emplace_back(q.value(0).toString(), q.value(1).toDouble() * quantity);
            }
            for (const auto& [code, amount] : components) DecurtaZorid(code, amount);
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Mod.Funz."),
                          QStringLiteral("DecurtazioneMagazzinoDaZorid ") + QString::number(PassoErrore));
        }
    }
}
