/*
 * Stores a till's receipt as rows of ScontriniAperti and rebuilds the list from them. A slot is an
 * owner at a station; kOwnRows selects it and takes the owner first, then the station name.
 * parkReceipt and restoreReceipt both build their statement from kTextColumns through fieldList,
 * so writing and reading follow one column order. Restoring deletes nothing: rows go when the slot
 * is dropped or parked again. A row without a station matches at every station until one of them
 * does either.
 */
#include "cashdesk/sale/parkedreceipts.h"

#include "cashdesk/base/receiptlist.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QVariant>

using namespace receipt;

namespace {

// The slots of this station, and the rows of an earlier build that carry none.
const QString kOwnRows = QStringLiteral("IdOperatore = ? AND (Postazione = ? OR Postazione IS NULL OR Postazione = '')");

// NULL rather than 0 keeps an empty figure apart from a real zero, so restoreReceipt can bring the
// cell back empty. amountOrNull does the same for prices.
QVariant numberOrNull(const std::optional<Quantity>& q) {
    if (!q) return {};
    return q->toDouble();
}
QVariant amountOrNull(const std::optional<platform::Currency>& v) {
    if (!v) return {};
    return QVariant::fromValue(*v);
}
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Stored column and receipt column, in the order of the statement below (after the owner,
// quantity, unit price and amount).
struct TextColumn {
    const char* field;
    Column column;
};
// The order matters: cells are bound and read back by position, and a new entry also needs its
// column in ScontriniAperti. Field and cell names do not always agree: CodBarre holds the
// Elaborato cell, while the BarCode cell has its own field.
constexpr TextColumn kTextColumns[] = {
    {"Descrizione", Descrizione}, {"CodProdotto", CodProdotto}, {"CodReparto", CodReparto}, {"CodBarre", Elaborato},
    {"CodElemMag", CodElemMag},   {"Reparto", Reparto},         {"Giacenza", Giac},         {"Taglia", Tg},
    {"COLORE", Col},              {"Misura", Mat},              {"Sconto", Sconto},         {"IdOfferta", IdOfferta},
    {"BarCode", BarCode},
};

// Fixes the positions restoreReceipt reads: the three figures at 0 to 2, the thirteen text columns
// at 3 to 15, the line key at 16.
QString fieldList() {
    QString f = QStringLiteral("Quantità, ImportoUnitario, ImportoTotale");
    for (const TextColumn& c : kTextColumns) f += QStringLiteral(", ") + QLatin1String(c.field);
    return f + QStringLiteral(", ChiaveRiga");
}

}  // namespace

void parkReceipt(int owner, ListModel& list) {
    // The local name hides the function, hence the leading :: in the call.
    const QString station = ::station().name;
    for (int i = 1; i <= list.count(); ++i)
        if (!isRegionalNumber(list.item(i).cell(Giac))) list.item(i).setCell(Giac, QStringLiteral("0"));
    // The delete and the inserts share one unit, so a failing insert does not cost the owner the
    // rows parked before. An empty list simply empties the slot.
    platform::UnitOfWork uow(DbStoricoCassa);
    uow.exec(QStringLiteral("DELETE FROM ScontriniAperti WHERE ") + kOwnRows, {owner, station});
    // Six marks for owner, station, quantity, unit price, amount and key, then one for each text
    // column: 19 in all. The key is bound last, as in fieldList.
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
    for (size_t k = 0; k < std::size(kTextColumns); ++k) marks += QStringLiteral(", ?");
    const QString sql = QStringLiteral("INSERT INTO ScontriniAperti (IdOperatore, Postazione, ") + fieldList() +
                        QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        const SaleLine line = tillLine(row);
        QVariantList values{owner, station, numberOrNull(line.quantity), amountOrNull(line.unitPrice), amountOrNull(line.amount)};
        for (const TextColumn& c : kTextColumns) values << row.cell(c.column);
        values << row.Key;
        uow.exec(sql, values);
    }
    uow.commit();
}

void restoreReceipt(int owner, ListModel& list) {
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT ") + fieldList() + QStringLiteral(" FROM ScontriniAperti WHERE ") +
                                           kOwnRows + QStringLiteral(" ORDER BY ID"),
                                       {owner, ::station().name});
    while (q.next()) {
        const QVariant qta = q.value(0);
        ListItem& row = list.add(QString(), list.count() + 1);
        if (qta.isNull()) setTillQuantity(row, std::nullopt, QString());
        else setTillQuantity(row, shownQuantity(qta.toDouble()));
        // Position 1 is the unit price and 2 the line amount. A NULL clears both the figure and
        // its text.
        for (int k : {1, 2}) {
            const QVariant v = q.value(k);
            const std::optional<ShownAmount> a = v.isNull() ? std::nullopt : std::optional<ShownAmount>(cutAmount(platform::currencyValue(v), true));
            if (k == 1) a ? setTillUnitPrice(row, *a) : setTillUnitPrice(row, std::nullopt, QString());
            else a ? setTillAmount(row, *a) : setTillAmount(row, std::nullopt, QString());
        }
        int at = 3;
        for (const TextColumn& c : kTextColumns) row.setCell(c.column, text(q.value(at++)));
        // The stored discount mark and offer of the line, as the discount engine wrote them.
        SaleLine line = tillLine(row);
        // Both values are read from cells the loop above has just filled, so this must stay after
        // it. An offer cell that is empty or not a number gives 0.
        line.discountPercent = discountPercentOfMark(row.cell(Sconto));
        line.offer = row.cell(IdOfferta).trimmed().toInt();
        setTillLine(row, line);
        const QString key = text(q.value(at));
        // A line's key is unique in the list: a charge already there is not brought back twice.
        bool taken = false;
        // The scan includes the new row itself, so its key may only be assigned afterwards;
        // otherwise it would find itself. Empty keys are not compared, as many lines may have
        // none.
        for (const ListItem& other : list.items()) taken = taken || (!key.isEmpty() && other.Key == key);
        if (!taken) row.Key = key;
    }
    list.changed();
}

void dropParkedReceipt(int owner) {
    DbStoricoCassa.exec(QStringLiteral("DELETE FROM ScontriniAperti WHERE ") + kOwnRows, {owner, ::station().name});
}

// Runs on the caller's unit and does not commit, so the parked rows disappear only if the rest of
// that unit is committed.
void dropParkedReceipt(platform::UnitOfWork& uow, const QString& prefix, int owner) {
    uow.exec(QStringLiteral("DELETE FROM ") + prefix + QStringLiteral("ScontriniAperti WHERE ") + kOwnRows, {owner, ::station().name});
}

// Rows without a station count here as they do in kOwnRows, so an owner listed here has rows that
// restoreReceipt will find.
std::vector<int> parkedOwners() {
    std::vector<int> owners;
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT DISTINCT IdOperatore FROM ScontriniAperti WHERE Postazione = ? OR Postazione IS NULL OR Postazione = '' "
                       "ORDER BY IdOperatore"),
        {::station().name});
    while (q.next()) owners.push_back(q.value(0).toInt());
    return owners;
}
