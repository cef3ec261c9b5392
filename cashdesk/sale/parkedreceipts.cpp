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

QVariant numberOrNull(const QString& text) {
    if (!isRegionalNumber(text)) return {};
    return FormattaNumero(text, false);
}
QVariant amountOrNull(const QString& text) {
    if (!isRegionalNumber(text)) return {};
    return QVariant::fromValue(amountFromText(text));
}
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Stored column and receipt column, in the order of the statement below (after the owner,
// quantity, unit price and amount).
struct TextColumn {
    const char* field;
    Column column;
};
constexpr TextColumn kTextColumns[] = {
    {"Descrizione", Descrizione}, {"CodProdotto", CodProdotto}, {"CodReparto", CodReparto}, {"CodBarre", Elaborato},
    {"CodElemMag", CodElemMag},   {"Reparto", Reparto},         {"Giacenza", Giac},         {"Taglia", Tg},
    {"COLORE", Col},              {"Misura", Mat},              {"Sconto", Sconto},         {"IdOfferta", IdOfferta},
    {"BarCode", BarCode},
};

QString fieldList() {
    QString f = QStringLiteral("Quantità, ImportoUnitario, ImportoTotale");
    for (const TextColumn& c : kTextColumns) f += QStringLiteral(", ") + QLatin1String(c.field);
    return f + QStringLiteral(", ChiaveRiga");
}

}  // namespace

void parkReceipt(int owner, ListModel& list) {
    const QString station = ::station().name;
    for (int i = 1; i <= list.count(); ++i)
        if (!isRegionalNumber(list.item(i).cell(Giac))) list.item(i).setCell(Giac, QStringLiteral("0"));
    platform::UnitOfWork uow(DbStoricoCassa);
    uow.exec(QStringLiteral("DELETE FROM ScontriniAperti WHERE ") + kOwnRows, {owner, station});
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
    for (size_t k = 0; k < std::size(kTextColumns); ++k) marks += QStringLiteral(", ?");
    const QString sql = QStringLiteral("INSERT INTO ScontriniAperti (IdOperatore, Postazione, ") + fieldList() +
                        QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        QVariantList values{owner, station, numberOrNull(row.cell(Qta)), amountOrNull(row.cell(PrezzoUn)),
                            amountOrNull(row.cell(Importo))};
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
        ListItem& row = list.add(qta.isNull() ? QString() : regionalNumberText(qta.toDouble()), list.count() + 1);
        for (int k : {1, 2}) {
            const QVariant v = q.value(k);
            row.setCell(k == 1 ? PrezzoUn : Importo, v.isNull() ? QString() : amountText(platform::currencyValue(v), true));
        }
        int at = 3;
        for (const TextColumn& c : kTextColumns) row.setCell(c.column, text(q.value(at++)));
        const QString key = text(q.value(at));
        // A line's key is unique in the list: a charge already there is not brought back twice.
        bool taken = false;
        for (const ListItem& other : list.items()) taken = taken || (!key.isEmpty() && other.Key == key);
        if (!taken) row.Key = key;
    }
    list.changed();
}

void dropParkedReceipt(int owner) {
    DbStoricoCassa.exec(QStringLiteral("DELETE FROM ScontriniAperti WHERE ") + kOwnRows, {owner, ::station().name});
}

void dropParkedReceipt(platform::UnitOfWork& uow, const QString& prefix, int owner) {
    uow.exec(QStringLiteral("DELETE FROM ") + prefix + QStringLiteral("ScontriniAperti WHERE ") + kOwnRows, {owner, ::station().name});
}

std::vector<int> parkedOwners() {
    std::vector<int> owners;
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT DISTINCT IdOperatore FROM ScontriniAperti WHERE Postazione = ? OR Postazione IS NULL OR Postazione = '' "
                       "ORDER BY IdOperatore"),
        {::station().name});
    while (q.next()) owners.push_back(q.value(0).toInt());
    return owners;
}
