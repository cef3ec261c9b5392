/*
 * Takes back one stock load: the movement's row is read, the opposite quantity and cost are booked
 * through the StockLedger according to the kind of document, and the matching purchase history is
 * deleted. reverseLoadMovement answers with an empty text on success or the reason for refusal,
 * and leaves commit and rollback to its caller. EliminaMovimentoMagazzino is such a caller,
 * turning that answer into one or the other.
 */
#include "masterdata/loadreversal.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "warehouse/warehouses.h"

#include <QSqlQuery>

namespace {

// Index 0 stands for a product not found and gives an empty description.
QString descriptionOf(int index) { return index > 0 ? ProdottiRam()[index].Descrizione : QString(); }

}  // namespace

// The two table names are placed into the SQL text itself, so pass fixed names only; the values
// are bound. The movement's own row is read, not deleted.
QString reverseLoadMovement(platform::UnitOfWork& uow, StockLedger& ledger, const QString& movements, const QString& history,
                            const QString& numDocumento, const QString& tipoDocumento, qint32 idMovimento) {
    QVariant loadDate;
    double q = 0;
    platform::Currency p;
    int d = 0;
    QString codBarre, arrivalName;
    {
        QSqlQuery m = uow.query(
            QStringLiteral("SELECT DataCarico, Quantità, PrezzoAcquisto, IdMagazzino, CodBarre, Stato FROM %1 WHERE ID = ?").arg(movements),
            {idMovimento});
        if (!m.next()) return translatePiece(QStringLiteral("Movimento non trovato"));
        loadDate = m.value(0);
        q = m.value(1).toDouble();
        p = platform::Currency::fromVariant(m.value(2));
        d = m.value(3).toInt();
        codBarre = m.value(4).toString();
        // Drops the first three characters of Stato; the rest is the arrival warehouse's name.
        arrivalName = m.value(5).toString().mid(3);
    }
    const QString departureName = CercaIdMagazzino(static_cast<qint16>(d));
    const int a = CercaNomeMagazzino(arrivalName);
    const QString base = a == 0 ? codBarre.mid(2) : loadedProductBarcode(codBarre, d);
    const QString arrival = a == 0 ? base : warehouseBarcode(a, base);

    const QString notFound = translatePiece(QStringLiteral("Prodotto non trovato"));
    if (isKind(tipoDocumento, QStringLiteral("Requisizione"))) {
        // Only a transfer needs both warehouses; the other kinds book on the movement's own
        // barcode.
        if (a == -1 || d == -1) return translatePiece(QStringLiteral("Centro non trovato:")) + departureName + u'-' + arrivalName;
        const int arrivalIndex = ledger.find(arrival), baseIndex = ledger.find(base);
        if (arrivalIndex == 0 || baseIndex == 0)
            return notFound + descriptionOf(baseIndex) + QStringLiteral(" - ") + descriptionOf(arrivalIndex);
        ledger.RequisisciProdotto(a, d, baseIndex, q, p);
    } else if (isKind(tipoDocumento, QStringLiteral("Nota di credito"))) {
        // A credit note is undone by adding q, any other load by subtracting it: 10 pieces loaded
        // are booked as -10. The average price is an argument, so it is worked out before the
        // quantity changes.
        ledger.RegistraQtaCosto(codBarre, q, ledger.CalcolaPrezzoMedio(codBarre, p, q));
    } else {
        const int index = ledger.find(codBarre);
        if (index == 0) return notFound + QStringLiteral(" - ");
        IndiceProdottoCorrente = index;
        ledger.RegistraQtaCosto(codBarre, -q, ledger.CalcolaPrezzoMedio(codBarre, p, -q));
    }
    // Reached only after the ledger has accepted the reversal; a refusal above leaves the history
    // untouched.
    uow.exec(QStringLiteral("DELETE FROM %1 WHERE NumDocumento = ? AND DataAcquisto = ? AND BarCode = ?").arg(history),
             {numDocumento, loadDate, base});
    return QString();
}

QString loadedProductBarcode(const QString& codBarre, int idMagazzino) {
    // An item without its warehouse's digits in front is taken as it stands, never cut short.
    return idMagazzino != 0 && codBarre.startsWith(warehouseBarcode(idMagazzino, QString())) ? codBarre.mid(2) : codBarre;
}

// The date passed in is not used; the history is matched on the date stored in the movement.
bool EliminaMovimentoMagazzino(const QString& numDocumento, const QDate&, const QString& tipoDocumento, qint32 idMovimento) {
    const QString obj = QStringLiteral("Mod. funzioni"), proc = QStringLiteral("EliminaMovimentoMagazzino");
    try {
        // The aliases must agree with "bar" given to the ledger and "st." before the history
        // table.
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}, {&DbStoricoCassa, QStringLiteral("st")}});
        StockLedger ledger(uow, QStringLiteral("bar"));
        const QString why = reverseLoadMovement(uow, ledger, QStringLiteral("MovimentiCarico"), QStringLiteral("st.StoricoAcquisti"),
                                                numDocumento, tipoDocumento, idMovimento);
        if (!why.isEmpty()) {
            // Rolled back before the message, so no transaction stays open while the user reads
            // it.
            uow.rollback();
            NewMsgBox(why, 0);
            return false;
        }
        ledger.commit();
    } catch (...) {
        // Nothing of the reversal is kept; the movement stays.
        TracciaErrore(currentError(), obj, proc);
        return false;
    }
    return true;
}

// A plain mean per purchase row, quantities ignored: prices 10 and 20 give 15. Without purchases
// the count is 0, the division is skipped and 0 is shown and returned.
double calcolaprezzodaacquisti(const QString& barcode) {
    double result = 0;
    runStep(QStringLiteral("Mod. funzioni"), QStringLiteral("calcolaprezzodaacquisti"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT SUM(PrezzoAcquisto), COUNT(*) FROM StoricoAcquisti WHERE BarCode = ?"), {barcode});
        if (q.next() && q.value(1).toLongLong() > 0) result = q.value(0).toDouble() / q.value(1).toDouble();
    });
    MsgBox(regionalNumberText(result));
    return result;
}
