/*
 * Moves an order out of the working tables into the history tables, in two variants. A delivery
 * also books its lines as stock loads and copies the linked purchase orders before deleting them;
 * archiving a customer order does neither. Each variant can run in the caller's unit, where errors
 * reach the caller, or in a unit of its own, where they are logged. Copies come before the
 * deletes, since they read the rows that the deletes remove.
 */
#include "warehouse/orderarchive.h"

#include "core/base/errorlog.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QDateTime>
#include <set>

namespace {

// Used both as the insert list and as the select list, which keeps the columns paired. A name
// added here must exist in the working table and in the history table.
const QString kHeader = QStringLiteral(
    "numordine, nomeordine, DataOrdine, DataConsegna, DataInvio, DataUltimaModifica, NumModifiche, CodCliente, "
    "Stato, NumColli, Ora, Note, IdCorriere");
const QString kLine16 = QStringLiteral(
    "numordine, NumOrdineFornitore, BarCode, Prezzo, Costo, Qta, um, NumColli, CodFornitore, CodProdFor, Stato, "
    "TipologiaImballo, Note, IdMagazzino, CodCliente, IdAgente");
// Used when a customer order is archived; a delivery copies only the sixteen columns above.
const QString kLine19 = kLine16 + QStringLiteral(", DataMovimento, OraMovimento, Matricola");
const QString kPurchase = QStringLiteral("CodFornitore, DataOrdine, NumOrdineProd, Totale, Stato");
// Finds purchase orders through the order's lines, so it must run while these are still in
// OrdiniInviati; afterwards it matches nothing. Lines without a purchase order number are left
// out.
const QString kPurchaseOfLines = QStringLiteral(
    "NumOrdineProd IN (SELECT NumOrdineFornitore FROM OrdiniInviati WHERE NumOrdine = ? AND NumOrdineFornitore IS NOT NULL)");

// The steps of a delivery, in order; each is one statement over the whole order.
std::vector<std::pair<QString, QVariantList>> deliverySteps(qint32 n) {
    // One clock reading serves both date and time, so they cannot fall on different sides of
    // midnight.
    const QDateTime now = platform::now();
    const QDateTime today(now.date(), QTime(0, 0));
    // Callers use positions in this list, and the order matters: the purchase orders are copied,
    // then deleted, and the lines that lead to them go last. The stock load binds today, the time,
    // today again as DataScadenza, then the order number.
    return {
        {QStringLiteral("INSERT INTO StoricoListaOrdini (%1) SELECT %1 FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid").arg(kHeader), {n}},
        {QStringLiteral("INSERT INTO StoricoOrdiniInviati (%1) SELECT %1 FROM OrdiniInviati WHERE NumOrdine = ? ORDER BY rowid").arg(kLine16), {n}},
        {QStringLiteral("INSERT INTO MovimentiCarico (NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, Causale, "
                        "CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, "
                        "CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine) "
                        "SELECT NumOrdineFornitore, numordine, ?, ?, 'Carico da Ordine', BarCode, NumColli, Qta, um, 0, "
                        "Costo, Prezzo, TipologiaImballo, CodFornitore, CodCliente, ?, '-', Note, Stato, 0 "
                        "FROM OrdiniInviati WHERE NumOrdine = ? ORDER BY rowid"),
         {today, now.time().toString(QStringLiteral("HH:mm:ss")), today, n}},
        {QStringLiteral("INSERT INTO a (%1) SELECT %1 FROM OrdiniProduzione WHERE %2").arg(kPurchase, kPurchaseOfLines), {n}},
        {QStringLiteral("DELETE FROM OrdiniProduzione WHERE %1").arg(kPurchaseOfLines), {n}},
        {QStringLiteral("DELETE FROM ListaOrdini WHERE NumOrdine = ?"), {n}},
        {QStringLiteral("DELETE FROM OrdiniInviati WHERE NumOrdine = ?"), {n}},
    };
}

}  // namespace

void StoricizzaOrdine(qint32 numOrdine) {
    const QString obj = QStringLiteral("Mod.Funz."), proc = QStringLiteral("StoricizzaOrdine");
    // Kept across attempts: a step once ignored stays skipped until the function ends.
    std::set<size_t> ignored;
    for (;;) {
        size_t failed = 0;
        AppError error;
        try {
            // A new unit for each attempt, as the previous one was rolled back. The remaining
            // steps therefore all run again from the first.
            platform::UnitOfWork uow(DbPuntoCassa);
            const auto steps = deliverySteps(numOrdine);
            for (size_t k = 0; k < steps.size(); ++k) {
                if (ignored.count(k)) continue;
                // Set before the call, so the handler knows which statement threw.
                failed = k;
                uow.exec(steps[k].first, steps[k].second);
            }
            // An index past the last step marks a failure of the commit itself.
            failed = steps.size();
            uow.commit();
            return;
        } catch (...) {
            error = currentError();
            TracciaErrore(error, obj, proc);
        }
        // The unit is rolled back: nothing of this attempt stays, and no unit is open while asking.
        const QString answer = NewMsgBox(
            translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + error.description,
            2, QStringLiteral("MESSAGGIO DI ERRORE"));
        // "4" tries again with the same steps and "5" leaves out the failed one; another answer
        // gives up with the order unchanged. If step 3 fails and "5" is answered, the next attempt
        // runs 0, 1, 2, 4, 5 and 6.
        if (answer == QLatin1String("4")) continue;
        if (answer == QLatin1String("5")) {
            ignored.insert(failed);  // a failed commit (failed == steps) is retried as a whole
            continue;
        }
        return;
    }
}

void deliverOrder(platform::UnitOfWork& uow, qint32 numOrdine) {
    // No step can be skipped here: the first error leaves the loop and reaches the caller, who
    // must not commit then.
    for (const auto& [sql, params] : deliverySteps(numOrdine)) uow.exec(sql, params);
}

void archiveCustomerOrder(platform::UnitOfWork& uow, qint32 numOrdine) {
    // MIN gives Null when the order has no header. With several headers of one number only the
    // first is archived, though all are deleted below.
    const QVariant first = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM ListaOrdini WHERE NumOrdine = ?"), {numOrdine});
    if (!first.isNull()) {
        uow.exec(QStringLiteral("INSERT INTO StoricoListaOrdini (%1) SELECT %1 FROM ListaOrdini WHERE rowid = ?").arg(kHeader), {first});
        uow.exec(QStringLiteral("INSERT INTO StoricoOrdiniInviati (%1) SELECT %1 FROM OrdiniInviati WHERE NumOrdine = ? ORDER BY rowid").arg(kLine19),
                 {numOrdine});
        // Must precede the delete from OrdiniInviati, which the condition reads. Unlike in a
        // delivery, these purchase orders are not copied first.
        uow.exec(QStringLiteral("DELETE FROM OrdiniProduzione WHERE %1").arg(kPurchaseOfLines), {numOrdine});
    }
    // Both deletes run even without a header; lines left under that number are then removed with
    // no history copy.
    uow.exec(QStringLiteral("DELETE FROM ListaOrdini WHERE NumOrdine = ?"), {numOrdine});
    uow.exec(QStringLiteral("DELETE FROM OrdiniInviati WHERE NumOrdine = ?"), {numOrdine});
}

void StoricizzaOrdineCliente(qint32 numOrdine) {
    try {
        platform::UnitOfWork uow(DbPuntoCassa);
        archiveCustomerOrder(uow, numOrdine);
        uow.commit();
    } catch (...) {
        // The failure is only logged: the order stays in the working tables and the caller gets no
        // sign of it.
        TracciaErrore(currentError(), QStringLiteral("Modulo Funzioni"), QStringLiteral("StoricizzaOrdineCliente"));
    }
}
