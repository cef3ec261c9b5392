/*
 * Copies an offer's template rows, those with CodiceCliente 0, to one holder in the department and
 * product tables, and fills a list with the offers. The assignment goes through both tables in one
 * unit of work and commits once at the end. A table whose templates cannot be read is logged and
 * left out, while the other is still processed and committed.
 */
#include "cashdesk/discounts/offerassignment.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QVariant>
#include <limits>

namespace {

// One detail table of the offers: its name and the column that names what the row covers.
struct DetailTable {
    const char* table;
    const char* key;
    const char* rowId;
};
const DetailTable kDetails[] = {{"ScontiReparto", "NomeReparto", "IdRepSconti"},
                                {"ScontiProdotto", "CodiceBarreProdotto", "ID"}};

void assignRows(platform::UnitOfWork& uow, const DetailTable& d, qint32 offerta, qint32 holder) {
    const QString table = QString::fromLatin1(d.table), key = QString::fromLatin1(d.key), id = QString::fromLatin1(d.rowId);
    QStringList templates;
    try {
        // The templates are read to the end before the first write, so the rows written below
        // cannot turn up in this reading.
        QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM %2 WHERE IdOffertaSconti = ? AND CodiceCliente = 0 ORDER BY %3")
                                    .arg(key, table, id),
                                {offerta});
        while (q.next()) templates << q.value(0).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FUNZIONI"), QStringLiteral("AssegnaOfferta"));
        return;
    }
    for (const QString& value : templates) {
        runStep(QStringLiteral("FUNZIONI"), QStringLiteral("AssegnaOfferta"), [&] {
            const QVariant row =
                uow.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CodiceCliente = ? AND %3 = ? ORDER BY %1").arg(id, table, key),
                           {holder, value});
            // For offer 7 with a row for product X, a holder whose X row points at offer 3 has
            // that row rewritten to offer 7; a holder without an X row gets a new one.
            if (row.isValid())
                uow.exec(QStringLiteral("UPDATE %1 SET %2 = ?, CodiceCliente = ?, IdOffertaSconti = ? WHERE %3 = ?").arg(table, key, id),
                         {value, holder, offerta, row});
            else
                uow.exec(QStringLiteral("INSERT INTO %1 (%2, CodiceCliente, IdOffertaSconti) VALUES (?, ?, ?)").arg(table, key),
                         {value, holder, offerta});
        });
    }
}

}  // namespace

void AssegnaOfferta(qint32 idOfferta, qint32 codiceCliente) {
    try {
        platform::UnitOfWork uow(DbPuntoCassa);
        for (const DetailTable& d : kDetails) assignRows(uow, d, idOfferta, codiceCliente);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FUNZIONI"), QStringLiteral("AssegnaOfferta"));
    }
}

void CaricaScontiOfferte(ListModel& l) {
    try {
        l.clear();
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT IdOffertaSconti, Descrizione, Sconto, ScontoPercentuale, NumAcquisti, "
                                                        "NumGratis FROM ScontiOfferte ORDER BY IdOffertaSconti"));
        // A missing number of pieces shows as an empty cell, not as 0.
        const auto text = [](const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); };
        while (q.next()) {
            // The item counter of the list is 16-bit.
            if (l.count() >= std::numeric_limits<qint16>::max()) throw AppError(6, QStringLiteral("Overflow"));
            ListItem& item = l.add(q.value(0).toString());
            // The item is already in the list when this is checked, so an offer without
            // description or discount leaves a last row with its id alone.
            if (q.value(1).isNull() || q.value(2).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            item.setSubItems(1, q.value(1).toString());
            item.setSubItems(2, regionalNumberText(q.value(2).toDouble()));
            item.setSubItems(3, parolaChiave(q.value(3).toBool() ? QStringLiteral("Si") : QStringLiteral("No")));
            item.setSubItems(4, text(q.value(4)));
            item.setSubItems(5, text(q.value(5)));
        }
        l.changed();
    } catch (...) {
        // The rows added before the failure are announced too, so the view shows what was loaded.
        l.changed();
        TracciaErrore(currentError(), QStringLiteral("ModFunz"), QStringLiteral("CaricaScontiOfferte"));
    }
}
