#include "warehouse/warehouses.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"

namespace {
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

QString CaricaMagazzini(ListModel& lista, bool soloPuntiCassa) {
    QString selected;
    try {
        lista.clear();
        if (soloPuntiCassa) {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
                "SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini WHERE Note = ? ORDER BY NomeMagazzino"),
                {QStringLiteral("Cash point")});
            while (q.next()) lista.add(text(q.value(0))).setSubItems(1, text(q.value(1)));
            return QString();
        }
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini ORDER BY NomeMagazzino"));
        bool any = false;
        int central = 0;
        while (q.next()) {
            any = true;
            lista.add(text(q.value(1)));
            if (!q.value(0).isNull() && q.value(0).toInt() == 0 && central == 0) {
                central = lista.count();
                selected = text(q.value(1));
            }
        }
        if (!any) {
            lista.add(parolaChiave("Magazzino centrale"));
            central = 1;
            selected = parolaChiave("Magazzino centrale");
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
            QStringLiteral("SELECT IdMagazzino FROM UbicazioneMagazzini WHERE NomeMagazzino = ? ORDER BY rowid"), {nome});
        return id.isValid() ? static_cast<qint16>(id.toInt()) : qint16(-1);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("CercaNomeMagazzino"));
    }
    return 0;
}

QString CercaIdMagazzino(qint16 id) {
    try {
        return text(DbPuntoCassa.scalar(
            QStringLiteral("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = ? ORDER BY rowid"), {id}));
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

