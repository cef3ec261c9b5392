#include "core/forms/listviewrows.h"

#include "core/base/errorlog.h"
#include "platform/database.h"

#include <QHash>
#include <memory>

namespace {

qint64 firstKey(qint64 key) { return key; }
qint64 firstKey(const std::pair<qint64, qint64>& key) { return key.first; }

qint64 readKey(const QSqlQuery& q, qint64) { return q.value(0).toLongLong(); }
// A null second key (a left join that found nothing) reads as the smallest key.
std::pair<qint64, qint64> readKey(const QSqlQuery& q, const std::pair<qint64, qint64>&) {
    return {q.value(0).toLongLong(), q.value(1).isNull() ? kNoJoinedKey : q.value(1).toLongLong()};
}

// The rows on demand of a reading by keys: select ends in "IN (" over the first key; each block's
// rows are matched to their places by the whole key read back from the row.
template <class Key>
void setKeyedRowsOnDemand(ListModel& list, platform::Database& db, const QString& select, std::vector<Key> keys,
                          std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure) {
    const int count = int(keys.size());
    auto shared = std::make_shared<const std::vector<Key>>(std::move(keys));
    list.setRowsOnDemand(count, [&db, shared, select, make = std::move(make), window, procedure](int first, int n) {
        std::vector<ListItem> rows(static_cast<size_t>(n));
        runStep(window, procedure, [&] {
            QHash<Key, int> at;
            QVariantList values;
            values.reserve(n);
            QString sql = select;
            for (int k = 0; k < n; ++k) {
                const Key& key = (*shared)[size_t(first - 1 + k)];
                at.insert(key, k);
                values << firstKey(key);
                sql += k ? QStringLiteral(",?") : QStringLiteral("?");
            }
            sql += QLatin1Char(')');
            QSqlQuery q = db.query(sql, values);
            while (q.next()) {
                const auto it = at.constFind(readKey(q, Key{}));
                if (it != at.constEnd()) make(q, rows[size_t(*it)]);
            }
        });
        return rows;
    });
}

}  // namespace

void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::vector<qint64> keys, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure) {
    setKeyedRowsOnDemand(list, db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (").arg(columns, table), std::move(keys),
                         std::move(make), window, procedure);
}

void setJoinedRowsOnDemand(ListModel& list, platform::Database& db, const QString& select, std::vector<std::pair<qint64, qint64>> keys,
                           std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure) {
    setKeyedRowsOnDemand(list, db, select, std::move(keys), std::move(make), window, procedure);
}
