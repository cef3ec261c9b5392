#include "core/stockitems.h"

#include "core/databaseset.h"
#include "core/errorlog.h"
#include "core/translation.h"

QString nextMaterialCode(platform::UnitOfWork& uow) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodMateriale FROM Magazzino"));
    double largest = 0;
    bool any = false;
    while (q.next()) {
        bool ok = false;
        const double v = q.value(0).toString().trimmed().toDouble(&ok);
        if (ok && (!any || v > largest)) {
            largest = v;
            any = true;
        }
    }
    return QString::number(any ? static_cast<qint64>(largest) + 1 : 1);
}

QString calcolacodmateriale() {
    platform::UnitOfWork uow(DbBar);
    const QString code = nextMaterialCode(uow);
    uow.rollback();
    return code;
}

qint32 GeneraMovimentoStock(const QString& descrizione, qint16 codReparto) {
    try {
        const QString desc = Traduci(descrizione).trimmed();
        platform::UnitOfWork uow(DbBar);
        qint64 cod = 0;
        QString barcode;
        QSqlQuery p = uow.query(
            QStringLiteral("SELECT Cod, BarCodeField FROM Prodotti WHERE TRIM(Descrizione) = ? COLLATE JET"), {desc});
        if (p.next()) {
            cod = p.value(0).toLongLong();
            barcode = p.value(1).toString();
        } else {
            cod = platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod"));
            barcode = QStringLiteral("%1").arg(cod, 8, 10, QLatin1Char('0'));
            uow.exec(QStringLiteral("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, "
                                    "Prezzo2, PrezzoAttivo) VALUES (?, ?, ?, ?, 0, 0, 0, 1)"),
                     {cod, barcode, desc, codReparto});
        }
        p.finish();
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Magazzino WHERE TRIM(Descrizione) = ? COLLATE JET"), {desc})
                .toLongLong() == 0) {
            uow.exec(QStringLiteral("INSERT INTO Magazzino (BarCode, CodMateriale, Descrizione, Quantità, Costo) "
                                    "VALUES (?, ?, ?, 0, 0)"),
                     {barcode, nextMaterialCode(uow), desc});
        }
        uow.commit();
        return static_cast<qint32>(cod);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo Funzioni"), QStringLiteral("GeneraMovimentoStock"));
        return 0;
    }
}
