#include "warehouse/warehouses.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"

#include "core/base/translation.h"
#include "platform/unitofwork.h"

#include <array>

namespace {
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

const QString& centralKeyword() {
    static const QString k = QStringLiteral("Magazzino centrale");
    return k;
}
QString centralWord() { return Traduci(centralKeyword()); }

// The two warehouses the program makes itself, each named by its keyword in every language.
struct NamedWarehouse {
    int id;
    QString keyword;
};
const std::array<NamedWarehouse, 2>& namedWarehouses() {
    static const std::array<NamedWarehouse, 2> all{
        NamedWarehouse{0, centralKeyword()}, NamedWarehouse{100, restaurantMenuWarehouseKeyword()}};
    return all;
}
}  // namespace

const QString& restaurantMenuWarehouseKeyword() {
    static const QString k = QString::fromUtf8("Menù Ristorante");
    return k;
}

QString shownWarehouseName(const QString& stored) {
    for (const NamedWarehouse& w : namedWarehouses())
        if (stored == w.keyword || stored == Traduci(w.keyword)) return Traduci(w.keyword);
    return stored;
}

QString storedWarehouseName(const QString& shown) {
    for (const NamedWarehouse& w : namedWarehouses())
        if (shown == w.keyword || shown == Traduci(w.keyword)) return w.keyword;
    return shown;
}

void storeCentralWarehouseAsKeyword() {
    const QString word = centralWord();
    if (word == centralKeyword()) return;
    platform::UnitOfWork uow(DbPuntoCassa);
    if (!uow.scalar(QStringLiteral("SELECT 1 FROM UbicazioneMagazzini WHERE IdMagazzino = 0 AND NomeMagazzino = ?"), {word}).isValid())
        return;
    uow.exec(QStringLiteral("UPDATE UbicazioneMagazzini SET NomeMagazzino = ? WHERE IdMagazzino = 0"), {centralKeyword()});
    uow.exec(QStringLiteral("UPDATE UbicazioneMagazzini SET TipoMagazzino = ? WHERE IdMagazzino = 0 AND TipoMagazzino = ?"),
             {centralKeyword(), word});
    uow.exec(QStringLiteral("UPDATE MovimentiCarico SET Stato = ? WHERE Stato = ?"),
             {QStringLiteral("-->") + centralKeyword(), QStringLiteral("-->") + word});
    uow.commit();
}

void storeRestaurantMenuWarehouseAsKeyword(platform::UnitOfWork& uow) {
    const QString keyword = restaurantMenuWarehouseKeyword();
    const QString kind = QStringLiteral("Ristorante");
    const QVariant held = uow.scalar(QStringLiteral("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = 100"));
    if (!held.isValid()) {
        uow.exec(QStringLiteral("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Indirizzo, Cap, Città, "
                                "TipoMagazzino, Telefono, Mail, Note) VALUES (100, ?, '', '', '', ?, '', '', '')"),  // text, never Null
                 {keyword, kind});
        return;
    }
    const QString old = text(held);
    if (old == keyword) return;
    uow.exec(QStringLiteral("UPDATE UbicazioneMagazzini SET NomeMagazzino = ?, TipoMagazzino = ? WHERE IdMagazzino = 100"),
             {keyword, kind});
    // The transfers to it carried the old name; they follow unless another warehouse still bears it.
    if (!uow.scalar(QStringLiteral("SELECT 1 FROM UbicazioneMagazzini WHERE NomeMagazzino = ? AND IdMagazzino <> 100"), {old}).isValid())
        uow.exec(QStringLiteral("UPDATE MovimentiCarico SET Stato = ? WHERE Stato = ?"),
                 {QStringLiteral("-->") + keyword, QStringLiteral("-->") + old});
}

QString CaricaMagazzini(ListModel& lista, bool soloPuntiCassa) {
    QString selected;
    try {
        lista.clear();
        if (soloPuntiCassa) {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
                "SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini WHERE Note = ? ORDER BY NomeMagazzino"),
                {QStringLiteral("Cash point")});
            while (q.next()) lista.add(text(q.value(0))).setSubItems(1, shownWarehouseName(text(q.value(1))));
            return QString();
        }
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini ORDER BY NomeMagazzino"));
        bool any = false;
        int central = 0;
        while (q.next()) {
            any = true;
            lista.add(shownWarehouseName(text(q.value(1))));
            if (!q.value(0).isNull() && q.value(0).toInt() == 0 && central == 0) {
                central = lista.count();
                selected = lista.item(central).Text;
            }
        }
        if (!any) {
            lista.add(centralWord());
            central = 1;
            selected = centralWord();
        }
        lista.select(central);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("MultiMagFunz"), QStringLiteral("CaricaMagazzini"));
    }
    return selected;
}

qint16 CercaNomeMagazzino(const QString& nome) {
    try {
        const QVariant id = DbPuntoCassa.scalar(
            QStringLiteral("SELECT IdMagazzino FROM UbicazioneMagazzini WHERE NomeMagazzino IN (?, ?) ORDER BY rowid"),
            {storedWarehouseName(nome), nome});
        return id.isValid() ? static_cast<qint16>(id.toInt()) : qint16(-1);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("CercaNomeMagazzino"));
    }
    return 0;
}

QString CercaIdMagazzino(qint16 id) {
    try {
        return shownWarehouseName(text(DbPuntoCassa.scalar(
            QStringLiteral("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = ? ORDER BY rowid"), {id})));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("CercaIdMagazzino"));
    }
    return QString();
}

ListModel& LstMagazzini() {
    static ListModel list = [] {
        ListModel l;
        l.Name = QStringLiteral("LstMagazzini");
        l.addColumn(QStringLiteral("Id"));
        l.addColumn(QStringLiteral("Name"));
        return l;
    }();
    return list;
}

QString warehouseBarcode(int idMagazzino, const QString& barcode) {
    return QStringLiteral("%1").arg(idMagazzino, 2, 10, QLatin1Char('0')) + barcode;
}

