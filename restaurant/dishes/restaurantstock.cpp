#include "restaurant/dishes/restaurantstock.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "warehouse/stockitems.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "core/settings/siteregion.h"

#include <QSet>

namespace {

const QString kObject = QStringLiteral("ModZorid");

using ProductNames = QSet<QString>;

QString nameKey(const QString& name) { return platform::foldForCompare(name.trimmed()); }

ProductNames productNames() {
    ProductNames names;
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Prodotti"));
    while (q.next())
        if (!q.value(0).isNull()) names.insert(nameKey(q.value(0).toString()));
    return names;
}

// The department of a category: the one named so, else the first with a generic name (renamed to
// the category), else department 1.
qint64 departmentFor(platform::UnitOfWork& uow, const QString& category) {
    const QVariant named = uow.scalar(QStringLiteral("SELECT Cod FROM Reparti WHERE Descrizione = ?"), {category});
    if (named.isValid()) return named.toLongLong();
    const QString generic = Traduci(QStringLiteral("REPARTO")).toUpper();
    QSqlQuery q = uow.query(QStringLiteral("SELECT Cod, Descrizione FROM Reparti"));
    while (q.next()) {
        if (!q.value(1).toString().toUpper().contains(generic)) continue;
        const QVariant cod = q.value(0);
        q.finish();
        uow.exec(QStringLiteral("UPDATE Reparti SET Iva = ?, Descrizione = ? WHERE Cod = ?"),
                 {siteFoodVatRate(), category, cod});
        return cod.toLongLong();
    }
    return 1;
}

void addDish(const ProductNames& existing, const QString& code, const QString& name, platform::Currency menuPrice,
             platform::Currency realCost, const QString& category, const QString& byKilo) {
    try {
        if (!name.trimmed().isEmpty() && existing.contains(nameKey(name))) return;
        platform::UnitOfWork uow(DbBar);
        const qint64 reparto = departmentFor(uow, category);
        const qint64 cod = platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod"));
        const QString barcode = QStringLiteral("100") + QStringLiteral("%1").arg(cod, 8, 10, QLatin1Char('0'));
        const QString description = name.trimmed();
        uow.exec(QStringLiteral("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2, "
                                "PrezzoAttivo, Icona, numordine, DataOrdine) VALUES (?, ?, ?, ?, ?, ?, 0, 1, '', '0', ?)"),
                 {barcode, cod, description, reparto, QVariant::fromValue(realCost), QVariant::fromValue(menuPrice), QDateTime(platform::now().date(), QTime(0, 0))});
        const QString material = nextMaterialCode(uow);
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Magazzino WHERE BarCode = ?"), {barcode}).toLongLong() == 0) {
            // The unit's keyword, the same on a station of any language.
            const QString unit = byKilo == QLatin1String("1") ? QStringLiteral("KG") : QStringLiteral("PZ");
            uow.exec(QStringLiteral("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità, Costo, "
                                    "UnitaMisura, Minimo, Genere, Fornitore, CodProdottoFornitore, Eliminato, Taglia, COLORE, "
                                    "TipoMateriale) VALUES (?, 100, ?, ?, 0, ?, ?, 0, ?, '-', ?, 0, '-', '-', '-')"),
                     {barcode, material, description, QVariant::fromValue(realCost), unit,
                      category, code});
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("CreaProdottoMagazzino"));
    }
}

platform::Currency displayedAmount(const QString& text) { return isRegionalNumber(text) ? amountFromText(text) : platform::Currency(); }

}  // namespace

void CreaProdottoMagazzino(const QString& code, const QString& name, platform::Currency menuPrice, platform::Currency realCost,
                           const QString& category, const QString& byKilo) {
    ProductNames existing;
    if (!runStep(kObject, QStringLiteral("CreaProdottoMagazzino"), [&] { existing = productNames(); })) return;
    addDish(existing, code, name, menuPrice, realCost, category, byKilo);
}

void CreaMagazzinoRistorante(const std::vector<DishListRow>& dishes) {
    try {
        const ProductNames existing = productNames();
        for (const DishListRow& d : dishes) {
            if (!d.ticked) continue;
            QString code = d.code, byKilo = d.byKilo;
            if (code.contains(QLatin1Char('P'))) {
                code.remove(QLatin1Char('P'));
                byKilo = QStringLiteral("1");
            }
            addDish(existing, code, d.name, displayedAmount(d.menuPrice), displayedAmount(d.realCost), d.category, byKilo);
        }
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("CreaMagazzinoRistorante"));
    }
}

void CreaMagazzinoRistorante(const ListModel& dishList) {
    std::vector<DishListRow> dishes;
    for (int i = 1; i <= dishList.count(); ++i) {
        const ListItem& it = dishList.item(i);
        dishes.push_back({it.Checked, it.Text, it.SubItems(1), it.SubItems(2), it.SubItems(3), it.SubItems(4), it.SubItems(5)});
    }
    CreaMagazzinoRistorante(dishes);
}
