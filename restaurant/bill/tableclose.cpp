/*
 * Writes what a table's close leaves in the databases, and keeps the receipt mark of the open
 * order. writeTableClose neither opens nor commits: the caller takes the unit from
 * openTableCloseUnit, and the names attached there, "zor" and "tarvo", are the prefixes the stock
 * unload and the deletions rely on. Its errors go up to the caller, while the functions around the
 * mark catch and log theirs. pendingReceiptSettled joins these: it reads the mark, asks, and
 * clears it or stops the close.
 */
#include "restaurant/bill/tableclose.h"

#include "core/base/errorlog.h"
#include "core/base/paymentkeywords.h"
#include "core/dialogs/msgbox.h"
#include "core/data/databaseset.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/orders/orderdelete.h"

namespace {

const QString kObject = QStringLiteral("Chiusura tavolo");

}  // namespace

std::function<void(TableCloseStage)> tableCloseStageHook;

platform::UnitOfWork openTableCloseUnit() {
    if (DbBar.isOpen())
        return platform::UnitOfWork(dbContabilita, {{&DbBar, QStringLiteral("bar")}, {&dbZorid, QStringLiteral("zor")},
                                                    {&DbTarvo, QStringLiteral("tarvo")}});
    return platform::UnitOfWork(dbContabilita, {{&dbZorid, QStringLiteral("zor")}, {&DbTarvo, QStringLiteral("tarvo")}});
}

void writeTableClose(platform::UnitOfWork& uow, const TableClose& c) {
    DocumentServices& s = documentServices();
    if (c.splitPart) {
        s.splitHistory(uow, c.kind, c.historyNumber, c.rows);
        // When a part also closes the table, the block below unloads the same rows, so unloading
        // here too would take the dishes from stock twice.
        if (!c.closeTable) s.unloadStock(uow, QStringLiteral("zor"), billStockLines(c.rows, c.documentWord), c.documentWord);
    }
    if (c.closeTable) {
        s.unloadStock(uow, QStringLiteral("zor"), billStockLines(c.rows, c.documentWord), c.documentWord);
        s.orderHistory(uow, c.kind, c.historyNumber);
        uow.exec(QString::fromUtf8("INSERT INTO VociFatture (NumeroFatture, CodMerce, Quantità, Imponibile) VALUES (?, ?, 1, ?)"),
                 {c.paymentWord, paymentKeywordOfChosen(c.paymentForm).left(7), QVariant::fromValue(c.paymentAmount)});
        // Order 0 skips only the bill's own deletion; the gathered orders are deleted all the
        // same.
        if (c.order > 0) deleteOpenOrderRows(uow, c.order, wholeNumberOrZero(c.table), QStringLiteral("tarvo"), QStringLiteral("zor"));
        for (const auto& [order, table] : c.gathered)
            deleteOpenOrderRows(uow, order, wholeNumberOrZero(table), QStringLiteral("tarvo"), QStringLiteral("zor"));
    }
}

std::vector<std::pair<qint64, QString>> gatheredWithOrder(qint64 order) {
    std::vector<std::pair<qint64, QString>> out;
    const BillSession& s = billSession();
    // The session must hold this very order as its first: with 40 open, a call for 41 gives none,
    // so closing 41 cannot delete the orders gathered on 40.
    if (order <= 0 || s.ComandeConto.empty() || s.ComandeConto[0].numero != order) return out;
    for (const OrdineConto& o : gatheredOrders(s)) out.emplace_back(o.numero, o.tavolo);
    return out;
}

bool receiptPending(qint64 order) {
    if (order <= 0) return false;
    try {
        return dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = ? AND ScontrinoInCorso <> 0"),
                              {order})
                   .toInt() > 0;
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("receiptPending"));
        return false;
    }
}

namespace {

// An order of 0 or less has nothing to mark and counts as done. True means the update was
// committed, not that a row matched.
bool setPending(qint64 order, bool on, const QString& procedure) {
    if (order <= 0) return true;
    try {
        platform::UnitOfWork uow(dbZorid);
        uow.exec(QStringLiteral("UPDATE TabellaTavoloCamerieri SET ScontrinoInCorso = ? WHERE NumOrdine = ?"), {on ? 1 : 0, order});
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kObject, procedure);
        return false;
    }
}

}  // namespace

bool markReceiptPending(qint64 order) { return setPending(order, true, QStringLiteral("markReceiptPending")); }
void clearReceiptPending(qint64 order) { setPending(order, false, QStringLiteral("clearReceiptPending")); }

QString pendingReceiptQuestion() {
    return QString::fromUtf8("Lo scontrino di questo conto è stato avviato ma non risulta registrato. È uscito dalla stampante?");
}

bool pendingReceiptSettled(qint64 order) {
    if (!receiptPending(order)) return true;
    // The answer "6" is taken as the receipt having come out: the mark then stays, so that the
    // fiscal close still finds it.
    if (NewMsgBox(pendingReceiptQuestion(), 4, QStringLiteral("Scontrino fiscale")) == QLatin1String("6")) {
        NewMsgBox(QString::fromUtf8("Chiudere il tavolo con lo scontrino fiscale: sarà registrato senza stamparlo di nuovo."), 0);
        return false;
    }
    clearReceiptPending(order);
    return true;
}
