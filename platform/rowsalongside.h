#pragma once
// A long pass over a query's rows whose reading and handling run at once: the rows are read on a
// connection of their own, on a thread of their own, into blocks of cells copied as SQLite holds
// them, and handed on this thread in their order. A year's pass over a million sale lines spends
// about half its time in SQLite's stepping and cells: that half goes to the other core.
#include "platform/database.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A row of a block read aside, each cell as RawRow gives it: the same types, numbers and bytes.
// Valid only within the call that hands it on.
class StoredRow {
public:
    class Cell {
    public:
        bool isNull() const { return tag_ == kNull; }
        bool isText() const { return tag_ == kText || tag_ == kBlob; }
        qint64 integer() const;
        double real() const;
        // A text's (or a blob's) bytes; empty with no data for NULL; a number's text in a column
        // read with its text (see eachRowAlongside), else empty.
        QByteArrayView bytes() const;
        // The cell's stored value with its kind appended to key, as RawRow's cell appends it: two
        // cells of one reading append the same bytes when, and only when, they hold the same value
        // of the same kind (a number's text kept beside it is not part of it).
        void appendKey(std::string& key) const;

    private:
        friend class StoredRow;
        friend class StoredRows;
        enum Tag : char { kNull, kInteger, kReal, kText, kBlob };
        explicit Cell(const char* at);
        Tag tag_;
        const char* at_;  // the cell's payload
    };

    Cell cell(int column) const { return Cell(base_ + offsets_[column]); }
    qint64 integer(int column) const { return cell(column).integer(); }
    QString text(int column) const;    // a null QString for NULL
    QVariant value(int column) const;  // as RawRow::value gives it

private:
    friend class StoredRows;
    StoredRow(const char* base, const std::uint32_t* offsets) : base_(base), offsets_(offsets) {}
    const char* base_;
    const std::uint32_t* offsets_;
};

// Rows of n columns copied from RawRows, one after the other.
class StoredRows {
public:
    // nullColumns (bit c for column c): columns the statement gives as a literal NULL, kept as
    // NULL without being read from SQLite.
    explicit StoredRows(int columns = 0, std::uint64_t textColumns = 0, std::uint64_t nullColumns = 0)
        : columns_(columns), textColumns_(textColumns), nullColumns_(nullColumns) {}
    void add(const RawRow& row);
    void clear() {
        bytes_.clear();
        offsets_.clear();
    }
    size_t size() const { return columns_ ? offsets_.size() / size_t(columns_) : 0; }
    StoredRow row(size_t i) const { return StoredRow(bytes_.data(), offsets_.data() + i * size_t(columns_)); }

private:
    int columns_;
    std::uint64_t textColumns_;  // by column: a number's text kept beside it
    std::uint64_t nullColumns_;  // by column: a literal NULL, its cells the block's first byte
    std::string bytes_;
    std::vector<std::uint32_t> offsets_;  // of each row's cells in bytes_
};

// Runs the query on a read connection of its own to db's file, on a thread of its own, and hands
// each of its rows (columns of them) to row on this thread in order, a block at a time. The
// columns set in textColumns (bit c for column c) keep a number's text as well, for a caller that
// reads a text column's bytes whatever it holds. Where db has writes not yet in its file (a unit
// of work or a transaction open on it), the rows are read on db itself, so that they are the
// ones its own statements see. A failure of the query throws its AppError here; an exception
// from row stops the reading and goes on. Counted as one statement. The columns set in
// nullColumns are the statement's literal NULLs (a reading of a few of a table's columns in the
// places of all of them): handed on as NULL without being read, a year's twenty a line.
void eachRowAlongside(Database& db, const QString& sql, const QVariantList& params, int columns, std::uint64_t textColumns,
                      const std::function<void(const StoredRow&)>& row, std::uint64_t nullColumns = 0);

}  // namespace platform
