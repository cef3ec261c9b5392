#pragma once
// A long list (a year's records) shown a screen at a time: its records' keys read first, each
// block of rows read by key and made when the view first asks for it.
#include "core/base/listmodel.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Database;
class RawRow;
class StoredRow;
}

// The records of the list in its order, read in one statement: "SELECT rowid, <columns> FROM
// <table> WHERE ... ORDER BY ..." of which the keys are the rowids of some rows, in the same order.
struct OrderedRecords {
    QString sql;
    QVariantList values;
    // Where given, that statement's rows are written by it from the cells as SQLite holds them
    // (a print of a year's list reads a million), not from a query: the same row as make writes.
    std::function<void(const platform::RawRow&, ListItem&)> raw = {};
    // Where given, a reading of some cells (a print, its sums) makes only those of each row, by
    // the cells made for that reading (which may keep what they made during it: a cell that
    // repeats, made once). Such a reading's statement runs on a read connection of its own on a
    // thread of its own (platform::eachRowAlongside), its rows of columns cells handed on in order;
    // a reading by keys (ListModel::eachKeyedRow) gives each row in its place without making it.
    class StoredCells {
    public:
        virtual ~StoredCells() = default;
        // The bytes of the stored values cell of row is made of, into key (emptied first).
        virtual void key(const platform::StoredRow& row, int cell, std::string& key) = 0;
        // The cell's text; key is its key.
        virtual QString text(const platform::StoredRow& row, int cell, const std::string& key) = 0;
    };
    std::function<std::shared_ptr<StoredCells>()> storedCells = {};
    // Where given, the statement such a reading runs instead of sql: the same rows in the same
    // order with only what those cells read, so that an index may hold all of it; the columns
    // they do not read stand as literal NULLs in their places, set in nullColumns (bit c for
    // column c), which the reading hands on as NULL without reading them.
    struct CellsStatement {
        QString sql;
        std::uint64_t nullColumns = 0;
    };
    std::function<CellsStatement(const std::vector<int>& cells)> sqlOfCells = {};
    int columns = 0;  // of the statement's rows, rowid included: a reading of some cells reads them all
    std::uint64_t nullColumns = 0;  // of sql's
};

// Gives list the rows of the records of table whose rowids are keys, in that order. A block is
// read as "SELECT rowid, <columns> FROM <table> WHERE rowid IN (...)"; make writes one row from
// the query (its column 0 the rowid, columns from 1). A block that cannot be read is left of
// empty rows and its failure logged under window and procedure; a record gone meanwhile leaves
// its row empty. With ordered, every row (a print) is read by that one statement, the records
// not listed passed over; a listed record that does not come in its place is read by its key.
void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::vector<qint64> keys, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure, const OrderedRecords& ordered = {});
// The same over keys the caller holds too.
void setRecordRowsOnDemand(ListModel& list, platform::Database& db, const QString& table, const QString& columns,
                           std::shared_ptr<const std::vector<qint64>> keys, std::function<void(const QSqlQuery&, ListItem&)> make,
                           const QString& window, const QString& procedure, const OrderedRecords& ordered = {});

// The same for the rows of a join, one list row per pair of keys (the first the driving table's
// rowid, the second the joined table's, kNoJoinedKey where the left join found nothing). select is
// the block's reading up to "IN (" over the first key, its columns 0 and 1 the two keys; make
// reads the row's cells from column 2 on.
constexpr qint64 kNoJoinedKey = std::numeric_limits<qint64>::min();
void setJoinedRowsOnDemand(ListModel& list, platform::Database& db, const QString& select, std::vector<std::pair<qint64, qint64>> keys,
                           std::function<void(const QSqlQuery&, ListItem&)> make, const QString& window, const QString& procedure);
