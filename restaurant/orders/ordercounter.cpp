/*
 * Hands out order numbers from the stored counter and keeps the in-memory ProgressivoComanda in
 * step with it. takeOrderNumber searches and writes inside a unit its caller commits;
 * ScriviProgressivoComande gives it a unit of its own and copies the number to memory after the
 * commit. giveBackOrderNumber undoes the latest take, and the remaining functions read or zero the
 * counter.
 */
#include "restaurant/orders/ordercounter.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "restaurant/base/restaurantstate.h"

namespace {

const QString kLog = QStringLiteral("LEGGIIMPOSTAZCASSA");

AppError overflow() { return AppError(6, QStringLiteral("Overflow")); }

}  // namespace

// With the counter at 41 and orders 42 and 43 open, the result is 44, both stored and returned.
// The write lasts only if the caller commits.
qint32 takeOrderNumber(platform::UnitOfWork& uow, const QString& countersTable, const QString& openOrdersTable) {
    platform::checkIdentifier(countersTable, true);
    platform::checkIdentifier(openOrdersTable, true);
    bool hasRow = false;
    qint64 n = 1;
    {
        QSqlQuery row = uow.query("SELECT Comande FROM " + countersTable);
        hasRow = row.next();
        // No row, or a Null counter, leaves n at 1.
        if (hasRow && !row.value(0).isNull()) n = row.value(0).toLongLong() + 1;
    }
    if (n > kLastOrderNumber) {
        // The counter cannot grow past the last number: logged, and counted again from 1.
        TracciaErrore(overflow(), kLog, QStringLiteral("ScriviProgressivoComande"));
        n = 1;
    }
    // A negative counter would give a number below 1: -5 leads to -4, which becomes 1.
    if (n < 1) n = 1;
    const QString inUse = "SELECT COUNT(*) FROM " + openOrdersTable + " WHERE NumOrdine = ?";
    // The search wraps from 32767 to 1, so tried ends it after 32767 occupied numbers; without
    // that bound it would circle for ever.
    for (qint64 tried = 1; uow.scalar(inUse, {n}).toLongLong() > 0; ++tried) {
        if (tried >= kLastOrderNumber) throw overflow();  // every number is held by an open order
        if (++n > kLastOrderNumber) {
            TracciaErrore(overflow(), kLog, QStringLiteral("ScriviProgressivoComande"));
            n = 1;
        }
    }
    if (hasRow)
        uow.exec("UPDATE " + countersTable + " SET Comande = ?", {n});
    else
        uow.exec("INSERT INTO " + countersTable + " (Comande, Fatture, Ricevute, Stampe) VALUES (?, 1, 1, 1)", {n});
    return static_cast<qint32>(n);
}

// Stored values from -32768 to 32767 pass; 32768, or text that is no number, is thrown, caught
// below and returned as 0.
qint32 LeggiProgressivoComande() {
    try {
        const QVariant v = dbContabilita.scalar(QStringLiteral("SELECT Comande FROM Progressivi"));
        if (!v.isValid() || v.isNull()) return 0;
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // A counter beyond the 16-bit numbers is no order number.
        if (!ok || n > kLastOrderNumber || n < -qint64(kLastOrderNumber) - 1) throw overflow();
        return static_cast<qint32>(n);
    } catch (...) {
        TracciaErrore(currentError(), kLog, QStringLiteral("Leggi LeggiProgressivoComande"));
        return 0;
    }
}

qint32 ScriviProgressivoComande() {
    try {
        platform::UnitOfWork uow(dbContabilita, {{&dbZorid, QStringLiteral("rist")}});
        const qint32 n = takeOrderNumber(uow, QStringLiteral("Progressivi"), QStringLiteral("rist.TabellaOrdiniCucina"));
        uow.commit();
        restaurantState().ProgressivoComanda = n;
        return n;
    } catch (...) {
        TracciaErrore(currentError(), kLog, QStringLiteral("ScriviProgressivoComande"));
        return 0;
    }
}

void giveBackOrderNumber(qint32 number) {
    runStep(QStringLiteral("ModuloRISTORANTE"), QStringLiteral("giveBackOrderNumber"), [&] {
        if (number <= 0) return;
        platform::UnitOfWork uow(dbContabilita);
        // The WHERE is the test for a later take: giving back 44 turns a counter of 44 into 43,
        // while a counter of 45 matches no row and memory is left alone.
        if (uow.exec(QStringLiteral("UPDATE Progressivi SET Comande = ? WHERE Comande = ?"), {number - 1, number}) > 0 &&
            restaurantState().ProgressivoComanda == number)
            restaurantState().ProgressivoComanda = number - 1;
        uow.commit();
    });
}

void ControlloProgressivoOrdini() { restaurantState().ProgressivoComanda = LeggiProgressivoComande(); }

void AzzeraProgressivoOrdini() {
    runStep(QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("AzzeraProgressivoOrdini"), [] {
        platform::UnitOfWork uow(dbContabilita, {{&dbZorid, QStringLiteral("rist")}});
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM rist.TabellaOrdiniCucina")).toLongLong() != 0) return;
        // Null rows are not counted here, so memory is zeroed only when a stored counter was
        // updated.
        const int reset = uow.exec(QStringLiteral("UPDATE Progressivi SET Comande = 0 WHERE Comande IS NOT NULL"));
        uow.commit();
        if (reset > 0) restaurantState().ProgressivoComanda = 0;
    });
}
