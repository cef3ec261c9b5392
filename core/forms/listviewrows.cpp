#include "core/forms/listviewrows.h"

#include "core/base/errorlog.h"
#include "platform/database.h"

#include <QHash>
#include <memory>

void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::vector<qint64> keys, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure) {
    const int count = int(keys.size());
    auto shared = std::make_shared<const std::vector<qint64>>(std::move(keys));
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (").arg(columns, table);
    list.setRowsOnDemand(count, [&db, shared, select, make = std::move(make), window, procedure](int first, int n) {
        std::vector<ListItem> rows(static_cast<size_t>(n));
        runStep(window, procedure, [&] {
            QHash<qint64, int> at;
            QVariantList values;
            values.reserve(n);
            QString sql = select;
            for (int k = 0; k < n; ++k) {
                const qint64 key = (*shared)[size_t(first - 1 + k)];
                at.insert(key, k);
                values << key;
                sql += k ? QStringLiteral(",?") : QStringLiteral("?");
            }
            sql += QLatin1Char(')');
            QSqlQuery q = db.query(sql, values);
            while (q.next()) {
                const auto it = at.constFind(q.value(0).toLongLong());
                if (it != at.constEnd()) make(q, rows[size_t(*it)]);
            }
        });
        return rows;
    });
}
