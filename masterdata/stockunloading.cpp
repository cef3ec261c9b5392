#include "masterdata/stockunloading.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/stockdeduction.h"

#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace {

enum class Movement { Unload, Sale };

void saleMovement(platform::UnitOfWork& uow, const QString& bar, const QVariant& row, double quantity);

// Lowers the stock row and writes its movement in the unit, where DbBar's tables are named with
// the prefix bar ("" or "alias."); the product at index in memory follows once the unit commits.
// False when the barcode has no stock row.
bool unloadIn(platform::UnitOfWork& uow, const QString& bar, const QString& barcode, double quantity, Movement kind, int index) {
    const QVariant row = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM %1Magazzino WHERE BarCode = ?").arg(bar), {barcode});
    if (row.isNull()) return false;
    uow.exec(QStringLiteral("UPDATE %1Magazzino SET Quantità = COALESCE(Quantità, 0) - ? WHERE rowid = ?").arg(bar), {quantity, row});
    if (kind == Movement::Unload) {
        recordDishExit(uow, bar, row, quantity);
    } else {
        saleMovement(uow, bar, row, quantity);
    }
    if (index > 0)
        uow.afterCommit([index, quantity] {
            const RecordProdottoRam& r = ProdottiRam()[index];
            ProdottiRam().setStock(index, r.Quantita - quantity, r.QuantitaConOrdini - quantity, r.Costo);
        });
    return true;
}

// An item sold on a customer's account: its movement carries quantity in QtaUscita, or, for goods
// coming back, its size in QtaEntrata.
void saleMovement(platform::UnitOfWork& uow, const QString& bar, const QVariant& row, double quantity) {
    QVariant material, left;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale, Quantità FROM %1Magazzino WHERE rowid = ?").arg(bar), {row});
        q.next();
        material = q.value(0);
        left = q.value(1);
    }
    const QDateTime today(platform::now().date(), QTime(0, 0));
    const QString inColumn = quantity >= 0 ? QStringLiteral("QtaUscita") : QStringLiteral("QtaEntrata");
    uow.exec(QStringLiteral("INSERT INTO %2MagazzinoMovimenti (IdTipoMov, CodProdotto, Data, %1, GiacFinali, TipoMov) VALUES (5, ?, ?, ?, ?, 'U')")
                 .arg(inColumn, bar),
             {material, today, std::abs(quantity), left});
}

// The same in a unit of its own over DbBar.
bool unload(const QString& barcode, double quantity, Movement kind, int index) {
    platform::UnitOfWork uow(DbBar);
    if (!unloadIn(uow, QString(), barcode, quantity, kind, index)) return false;
    uow.commit();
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

namespace {

// Where the dish stock window pours the dishes (restaurant/dishes/restaurantstock.cpp).
constexpr int kRestaurantMenuWarehouse = 100;

// One bill's unload; each stock item through unloadItem.
void unloadBill(const std::vector<BillStockLine>& lines, const QString& kind, const std::function<QSqlQuery(const QString&, const QVariantList&)>& dishes,
                const std::function<void(const QString& barcode, double quantity)>& unloadItem,
                const std::function<bool(const QString& dishCode)>& ownItem = {}) {
    const bool hotel = kind == QLatin1String("Hotel");
    for (const BillStockLine& line : lines) {
        try {
            const QString& dish = line.dish;
            if (!line.quantity) continue;  // course calls and notes carry no quantity
            // A restaurant bill's line carries its dish's code, which holds whatever the line's text
            // says beside the dish (a variant, a course call); a line without one names its dish: the
            // 1024x768 bill by its short name, the 800x600 bill by its full name.
            const QString lineCode = hotel ? QString() : line.dishCode.trimmed();
            QString shortName, fullName, code;
            {
                QSqlQuery q = lineCode.isEmpty()
                                  ? dishes(QStringLiteral("SELECT NomeAbb, nomeitaliano, CodPiatto FROM %1TabellaPiatti WHERE NomeAbb = ? OR "
                                                          "nomeitaliano = ? ORDER BY NomeAbb <> ?, rowid"),
                                           {dish, dish, dish})
                                  : dishes(QStringLiteral("SELECT NomeAbb, nomeitaliano, CodPiatto FROM %1TabellaPiatti WHERE CodPiatto = ?"),
                                           {lineCode});
                if (!q.next()) continue;
                shortName = q.value(0).toString();
                fullName = q.value(1).toString();
                code = q.value(2).toString();
            }
            // The dish's product among the shop's goods (warehouse 0), else, for a table's bill,
            // among the dishes poured into stock, which live in the restaurant-menu warehouse.
            int product = 0;
            for (const int warehouse : {0, kRestaurantMenuWarehouse}) {
                if (warehouse == kRestaurantMenuWarehouse && hotel) break;
                if (product == 0 && warehouse == kRestaurantMenuWarehouse && !code.isEmpty()) product = cercacampoprodotti(code, 4);
                if (product == 0) product = CercaNomeProdotto(shortName, warehouse);
                if (product == 0) product = CercaNomeProdotto(fullName, warehouse);
            }
            if (product == 0) continue;
            const QString barcode = ProdottiRam()[product].BarCode;
            const double quantity = *line.quantity;
            QVariant bill, action;
            {
                QSqlQuery q = DbStoricoCassa.query(
                    QStringLiteral("SELECT IdDistintaPadre, IdAzioneMagPadre FROM DistintaPadre WHERE CodBarrePadre = ? ORDER BY rowid"), {barcode});
                if (q.next()) {
                    bill = q.value(0);
                    action = q.value(1);
                }
            }
            // A dish with a stock item of its own (material code: the dish code) leaves stock
            // through the order history of the bill, which lowers that item: its product is not
            // taken out a second time here. The components of its bill of materials are.
            const bool leftByHistory = !hotel && ownItem && ownItem(code);
            if ((!bill.isValid() || action.toInt() == 0) && !leftByHistory) unloadItem(barcode, quantity);
            if (!bill.isValid()) continue;
            std::vector<std::pair<QString, double>> components;
            {
                QSqlQuery q = DbStoricoCassa.query(
                    QStringLiteral("SELECT CodBarreFiglio, Quantità FROM DistintaFiglio WHERE IdDistintaPadre = ? ORDER BY rowid"), {bill});
                while (q.next()) components.emplace_back(q.value(0).toString(), q.value(1).toDouble() * quantity);
            }
            for (const auto& [code, amount] : components) unloadItem(code, amount);
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Mod.Funz."),
                          QStringLiteral("DecurtazioneMagazzinoDaZorid ") + QString::number(PassoErrore));
        }
    }
}

}  // namespace

void DecurtazioneMagazzinoDaZorid(const ListModel& lista, const QString& kind) {
    unloadBill(
        billStockLines(lista, kind), kind, [](const QString& sql, const QVariantList& v) { return dbZorid.query(sql.arg(QString()), v); },
        [](const QString& barcode, double quantity) { DecurtaZorid(barcode, quantity); });
}

void DecurtazioneMagazzinoDaZorid(platform::UnitOfWork& uow, const QString& barAlias, const QString& zorAlias, const ListModel& lista,
                                  const QString& kind) {
    DecurtazioneMagazzinoDaZorid(uow, barAlias, zorAlias, billStockLines(lista, kind), kind);
}

void DecurtazioneMagazzinoDaZorid(platform::UnitOfWork& uow, const QString& barAlias, const QString& zorAlias,
                                  const std::vector<BillStockLine>& lines, const QString& kind) {
    platform::checkIdentifier(barAlias);
    platform::checkIdentifier(zorAlias);
    const QString bar = barAlias + QLatin1Char('.');
    unloadBill(
        lines, kind, [&](const QString& sql, const QVariantList& v) { return uow.query(sql.arg(zorAlias + QLatin1Char('.')), v); },
        [&](const QString& barcode, double quantity) {
            try {
                unloadIn(uow, bar, barcode, quantity, Movement::Unload, cercacampoprodotti(barcode, 0));
            } catch (...) {
                TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("DecurtaZorid ") + QString::number(PassoErrore));
            }
        },
        [&](const QString& code) {
            return !code.isEmpty() &&
                   uow.scalar(QStringLiteral("SELECT COUNT(*) FROM %1Magazzino WHERE CodMateriale = ?").arg(bar), {code}).toInt() > 0;
        });
}
