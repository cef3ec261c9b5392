/*
 * Removes an open order from the restaurant tables and frees its table on the plan. LiberaITavoli
 * cleans up its arguments, has CancellaOrdineCucina delete the rows, clears the pending bill
 * request in memory and ends with releaseTableOnPlan. CancellaOrdineCucina settles the table code,
 * then runs deleteOpenOrderRows in its own unit under the database lock; code that already has a
 * unit can call deleteOpenOrderRows directly.
 */
#include "restaurant/orders/orderdelete.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/msgbox.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/base/restaurantstate.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString kFunzioni = QStringLiteral("Modulo_FUNZIONI");

}  // namespace

// Halves go to the even neighbour under the default rounding mode: 2.5 gives "2" and 3.5 gives
// "4".
QString wholeNumberOrZero(const QString& text) {
    if (!isRegionalNumber(text)) return QStringLiteral("0");
    return QString::number(static_cast<qint64>(std::nearbyint(readRegionalNumber(text))));
}

void deleteOpenOrderRows(platform::UnitOfWork& uow, qint64 number, const QString& codTavolo, const QString& tarvo, const QString& zor) {
    // Aliases are joined into the SQL text, where a bound parameter cannot stand, so they are
    // checked first; numbers and codes are bound.
    platform::checkIdentifier(tarvo);
    if (!zor.isEmpty()) platform::checkIdentifier(zor);
    // An alias of "rist" gives "rist.TabellaOrdiniCucina"; an empty one leaves the bare table name
    // of the main file.
    const QString z = zor.isEmpty() ? QString() : zor + QLatin1Char('.');
    const auto del = [&](const QString& table, const QString& where, const QVariant& value) {
        uow.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where + QStringLiteral(" = ?"), {value});
    };
    // The order's room, read before its header goes: the booking rows of the same table number in
    // another room belong to another table.
    QVariant room = uow.scalar(QStringLiteral("SELECT Sala FROM ") + z + QStringLiteral("TabellaTavoloCamerieri WHERE NumOrdine = ?"),
                               {number});
    // An invalid value means that no header row was found, so the order-terminal row is asked
    // instead. A header whose Sala is Null counts as found and is dealt with below.
    if (!room.isValid())
        room = uow.scalar(QStringLiteral("SELECT Sala FROM ") + tarvo + QStringLiteral(".TavoliAttivi WHERE NumeroOrdine = ?"), {number});
    del(z + QStringLiteral("TabellaOrdiniCucina"), QStringLiteral("NumOrdine"), number);
    del(z + QStringLiteral("avvisocomanda"), QStringLiteral("NumOrdine"), number);
    del(z + QStringLiteral("TabellaTavoloCamerieri"), QStringLiteral("NumOrdine"), number);
    del(z + QStringLiteral("AiutoConto"), QStringLiteral("Quantita"), number);
    del(tarvo + QStringLiteral(".TavoliAttivi"), QStringLiteral("NumeroOrdine"), number);
    // An order already freed (by an earlier close) has neither: its booking rows went with it.
    if (room.isValid()) {
        const QString sala = room.isNull() ? QStringLiteral("") : room.toString();
        // Booking rows carry no order number in this condition, so table and room pick them out;
        // those with Ordine 0 stay.
        uow.exec(QStringLiteral("DELETE FROM ") + z +
                     QStringLiteral("TabellaPrenotazioni WHERE CodTavolo = ? AND (Sala = ? OR (Sala IS NULL AND ? = '')) AND Ordine <> 0"),
                 {codTavolo, sala, sala});
    }
    del(z + QStringLiteral("Messaggi"), QStringLiteral("Comanda"), number);
}

bool CancellaOrdineCucina(QString& order, const QString& table) {
    try {
        order = wholeNumberOrZero(order);
        const qint64 number = order.toLongLong();
        // Text such as "abc" has become "0" by now and stops here, before the lock is taken or a
        // row is touched.
        if (number == 0) {
            TracciaErrore(AppError(5, QStringLiteral("Order 0 names no order: nothing deleted")), kFunzioni,
                          QStringLiteral("CancellaOrdineCucina"));
            return false;
        }
        QString codTavolo = table;
        if (codTavolo.isEmpty()) {
            // With several headers for one order, the one with the lowest rowid supplies the table
            // code.
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"),
                                        {number});
            if (q.next()) {
                codTavolo = q.value(0).toString();
            } else {
                // The deletion still goes ahead with "*": the rows found by order number do not
                // depend on the table code, which serves only the booking rows.
                codTavolo = QStringLiteral("*");
                TracciaErrore(QStringLiteral("non trovato! Chiudo Tav: ") + codTavolo,
                              QStringLiteral("Sala: ") + QStringLiteral("  Comanda: ") + order);
                NewMsgBox(QStringLiteral("Problemi nello svolgere correttamente la funzione!"), 0);
            }
        }
        BloccaDb();
        bool done = false;
        // This inner try keeps a failed deletion from skipping SbloccaDb, which would leave the
        // lock held. done turns true only after the commit, so a failure in the unit returns
        // false.
        try {
            platform::UnitOfWork uow(dbZorid, {{&DbTarvo, QStringLiteral("tarvo")}});
            deleteOpenOrderRows(uow, number, codTavolo, QStringLiteral("tarvo"));
            uow.commit();
            done = true;
        } catch (...) {
            TracciaErrore(currentError(), kFunzioni, QStringLiteral("CancellaOrdineCucina"));
        }
        SbloccaDb();
        return done;
    } catch (...) {
        TracciaErrore(currentError(), kFunzioni, QStringLiteral("CancellaOrdineCucina"));
        return false;
    }
}

void LiberaITavoli(QString& room, QString& table, QString& order) {
    const QString procedura = QStringLiteral("LiberaITavoli");
    // The arguments are normalised first because the later steps rely on it: the bill request is
    // matched by table number and room, and the plan by a table number above 0.
    runStep(kFunzioni, procedura, [&] {
        order = wholeNumberOrZero(order);
        table = wholeNumberOrZero(table);
        if (room.trimmed().isEmpty()) room = restaurantState().StanzaCorrente;
    });
    CancellaOrdineCucina(order, table);
    // The table's bill request is settled with its bill.
    runStep(kFunzioni, procedura, [&] {
        // Matching entries are reset to their default value in place, so the list keeps its
        // length; there is no early exit, so duplicates of the same table and room are cleared
        // too.
        for (RestaurantState::TavoloDaPagare& t : restaurantState().TavoliDaPagare)
            if (t.tavolo == table.toInt() && t.sala.compare(room, Qt::CaseInsensitive) == 0) t = RestaurantState::TavoloDaPagare{};
    });
    releaseTableOnPlan(table);
}

// Each table sends its own refresh notice, so three tables send three.
void releaseTablesOnPlan(const std::vector<QString>& tables) {
    for (const QString& table : tables) releaseTableOnPlan(table);
}

void releaseTableOnPlan(const QString& table) {
    runStep(kFunzioni, QStringLiteral("LiberaITavoli"), [&] {
        // Table "0", which is what a non-numeric table becomes in LiberaITavoli, is not closed on
        // the plan, yet the notice below still goes out.
        if (table.toLongLong() > 0) orderNeighbours().ChiudiTavolo(table);
    });
    NotificaRefresh();
}
