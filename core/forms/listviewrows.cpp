#include "core/forms/listviewrows.h"

#include "core/base/errorlog.h"
#include "platform/database.h"
#include "platform/rowsalongside.h"

#include <QHash>
#include <algorithm>
#include <map>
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
ListModel::RowMaker keyedRows(platform::Database& db, const QString& select, std::shared_ptr<const std::vector<Key>> shared,
                              std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure) {
    return [&db, shared, select, make = std::move(make), window, procedure](int first, int n) {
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
    };
}

template <class Key>
void setKeyedRowsOnDemand(ListModel& list, platform::Database& db, const QString& select, std::shared_ptr<const std::vector<Key>> shared,
                          std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure) {
    const int count = int(shared->size());
    list.setRowsOnDemand(count, keyedRows(db, select, std::move(shared), std::move(make), window, procedure));
}

// Every listed record read by the ordered statement and given in its place. The rows that come
// ahead of their place wait for it (a few, held back by a listed record gone meanwhile or read in
// another order); when they grow to kWaiting, or the statement ends, the places before them are read
// by key, so that each place is given once, in order, and no more than kWaiting rows are held.
// With stored, the statement's rows are read alongside and written by it instead; with inPlace as
// well, a row that comes in its place is given to inPlace as read, unwritten.
using StoredWriter = std::function<void(const platform::StoredRow&, ListItem&)>;
using InPlace = std::function<void(int place, const platform::StoredRow&)>;
ListModel::RowReader orderedReader(platform::Database& db, const OrderedRecords& ordered, std::shared_ptr<const std::vector<qint64>> keys,
                                   const ListModel::RowMaker& byKey, std::function<void(const QSqlQuery&, ListItem&)> make,
                                   const QString& window, const QString& procedure, StoredWriter stored = {}, InPlace inPlace = {}) {
    return [&db, ordered, keys, byKey, make = std::move(make), window, procedure, stored = std::move(stored),
            inPlace = std::move(inPlace)](const std::function<void(int, const ListItem&)>& row) {
        constexpr size_t kWaiting = 2 * ListModel::kOnDemandBlock;
        const int count = int(keys->size());
        int next = 1;
        // Each key with its place, by key: made only when a row comes out of the list's order (a
        // year's list read in its order needs none, and it would hold 16 bytes a row).
        std::vector<std::pair<qint64, int>> places;
        const auto placeOf = [&](qint64 key) {
            if (next <= count && (*keys)[size_t(next - 1)] == key) return next;
            if (places.empty()) {
                places.reserve(keys->size());
                for (int i = 0; i < count; ++i) places.push_back({(*keys)[size_t(i)], i + 1});
                std::sort(places.begin(), places.end());
            }
            const auto it = std::lower_bound(places.begin(), places.end(), std::pair<qint64, int>{key, 0});
            return it != places.end() && it->first == key ? it->second : 0;
        };
        std::map<int, ListItem> waiting;
        const auto give = [&](int upTo) {  // the places before upTo: waiting rows, the others by key
            while (next < upTo) {
                if (const auto w = waiting.find(next); w != waiting.end()) {
                    row(next++, w->second);
                    waiting.erase(w);
                    continue;
                }
                int n = 1;  // the run of places without a waiting row, read by key
                while (next + n < upTo && n < ListModel::kOnDemandBlock && !waiting.count(next + n)) ++n;
                for (const ListItem& item : byKey(next, n)) row(next++, item);
            }
        };
        const auto take = [&](qint64 key, const std::function<void(ListItem&)>& made) {
            const int place = placeOf(key);
            if (place < next) return;  // not listed, or given already
            ListItem item;
            runStep(window, procedure, [&] { made(item); });
            if (place == next) row(next++, item);
            else waiting.emplace(place, std::move(item));
            if (waiting.size() >= kWaiting) give(waiting.begin()->first + 1);
            while (!waiting.empty() && waiting.begin()->first == next) give(next + 1);
        };
        if (stored) {
            runStep(window, procedure, [&] {
                platform::eachRowAlongside(db, ordered.sql, ordered.values, ordered.columns, 0, [&](const platform::StoredRow& q) {
                    const qint64 key = q.integer(0);
                    if (inPlace && placeOf(key) == next) {
                        inPlace(next, q);  // as a row given: what it throws ends the reading
                        ++next;
                        while (!waiting.empty() && waiting.begin()->first == next) give(next + 1);
                        return;
                    }
                    take(key, [&](ListItem& item) { stored(q, item); });
                }, ordered.nullColumns);
            });
        } else if (ordered.raw) {
            runStep(window, procedure, [&] {
                db.eachRow(ordered.sql, ordered.values, [&](const platform::RawRow& q) {
                    take(q.integer(0), [&](ListItem& item) { ordered.raw(q, item); });
                });
            });
        } else {
            QSqlQuery q;
            const bool read = runStep(window, procedure, [&] { q = db.query(ordered.sql, ordered.values); });
            while (read && q.next()) take(q.value(0).toLongLong(), [&](ListItem& item) { make(q, item); });
        }
        give(count + 1);
    };
}

}  // namespace

void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::vector<qint64> keys, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure, const OrderedRecords& ordered) {
    setRecordRowsOnDemand(list, db, table, columns, std::make_shared<const std::vector<qint64>>(std::move(keys)), std::move(make), window,
                          procedure, ordered);
}

void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::shared_ptr<const std::vector<qint64>> shared, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure, const OrderedRecords& ordered) {
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (").arg(columns, table);
    if (ordered.sql.isEmpty()) {
        setKeyedRowsOnDemand(list, db, select, std::move(shared), std::move(make), window, procedure);
        return;
    }
    const int count = int(shared->size());
    ListModel::RowMaker byKey = keyedRows(db, select, shared, make, window, procedure);
    ListModel::RowReader read = orderedReader(db, ordered, shared, byKey, make, window, procedure);
    list.setRowsOnDemand(count, byKey, std::move(read));
    if (!ordered.storedCells) return;
    // A reading of some cells: the statement of those cells, its rows' cells made by the cells of
    // the reading.
    const auto reading = [&db, ordered, shared, byKey, make, window, procedure](const std::vector<int>& cells, OrderedRecords::StoredCells& made,
                                                                               InPlace inPlace) {
        OrderedRecords some = ordered;
        if (ordered.sqlOfCells) {
            OrderedRecords::CellsStatement statement = ordered.sqlOfCells(cells);
            some.sql = std::move(statement.sql);
            some.nullColumns = statement.nullColumns;
        }
        StoredWriter stored = [&made, &cells](const platform::StoredRow& q, ListItem& item) {
            if (const auto last = std::max_element(cells.begin(), cells.end()); last != cells.end() && *last >= 1)
                item.setSubItems(*last, QString(""));  // the row's cells made room for at once
            std::string key;
            for (int c : cells) {
                made.key(q, c, key);
                if (const QString text = made.text(q, c, key); !text.isNull()) item.setCell(c, text);  // null: no such cell
            }
        };
        return orderedReader(db, some, shared, byKey, make, window, procedure, std::move(stored), std::move(inPlace));
    };
    list.setCellsReader([reading, storedCells = ordered.storedCells](const std::vector<int>& cells,
                                                                     const std::function<void(int, const ListItem&)>& row) {
        const std::shared_ptr<OrderedRecords::StoredCells> made = storedCells();
        reading(cells, *made, {})(row);
    });
    list.setKeyedCellsReader([reading, storedCells = ordered.storedCells](const std::vector<int>& cells, const ListModel::KeyedRowSink& row) {
        const std::shared_ptr<OrderedRecords::StoredCells> made = storedCells();
        // A row read in its place, its cells' keys made when first asked (room kept from row to row).
        struct Keyed final : ListModel::KeyedRow {
            OrderedRecords::StoredCells* made = nullptr;
            const platform::StoredRow* row = nullptr;
            mutable std::vector<std::string> keys;
            mutable std::vector<char> keyed;  // by cell: its key made for this row
            std::string_view key(int c) const override {
                if (c < 0 || size_t(c) >= keys.size()) return {};
                if (!keyed[size_t(c)]) {
                    made->key(*row, c, keys[size_t(c)]);
                    keyed[size_t(c)] = 1;
                }
                return keys[size_t(c)];
            }
            QString text(int c) const override {
                if (c < 0 || size_t(c) >= keys.size()) return QString();
                key(c);
                return made->text(*row, c, keys[size_t(c)]);
            }
        } keyed;
        const int cellsEnd = cells.empty() ? 0 : *std::max_element(cells.begin(), cells.end()) + 1;
        keyed.made = made.get();
        keyed.keys.resize(size_t(std::max(cellsEnd, 0)));
        keyed.keyed.assign(keyed.keys.size(), 0);
        reading(cells, *made, [&](int place, const platform::StoredRow& q) {
            keyed.row = &q;
            std::fill(keyed.keyed.begin(), keyed.keyed.end(), 0);
            row(place, &keyed, nullptr);
        })([&](int place, const ListItem& item) { row(place, nullptr, &item); });
    });
}

void setJoinedRowsOnDemand(ListModel& list, platform::Database& db, const QString& select, std::vector<std::pair<qint64, qint64>> keys,
                           std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure) {
    setKeyedRowsOnDemand(list, db, select, std::make_shared<const std::vector<std::pair<qint64, qint64>>>(std::move(keys)), std::move(make), window,
                         procedure);
}
