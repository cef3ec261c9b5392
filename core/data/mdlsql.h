#pragma once
// The SQL routine of the document windows: a query on one of the set's connections, read at once
// into a detached result. Values are bound as parameters; the SQL text comes from the code.
#include "platform/database.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace mdlSql {

// Rows read at once; not open when the query failed (error() tells why).
class Recordset {
public:
    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }
    int recordCount() const { return int(rows_.size()); }
    const QStringList& fieldNames() const { return names_; }

    bool eof() const { return pos_ >= rows_.size(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() {
        if (pos_ < rows_.size()) ++pos_;
    }
    // Field of the current row by name (case ignored) or position: AppError 3021 without a current
    // row, 3265 for an unknown name.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;

private:
    friend Recordset Execute(const QString&, platform::Database&, int, const QVariantList&);
    bool open_ = false;
    QString error_;
    QStringList names_;
    QList<QVariantList> rows_;
    qsizetype pos_ = 0;
};

// Runs the query on the connection and returns its rows detached from it. The mode (1 and 2 were
// updatable cursors) does not change the result: changes go through statements. A failure leaves
// the result not open; nothing is logged, the caller tests isOpen().
Recordset Execute(const QString& sql, platform::Database& connection, int mode, const QVariantList& params = {});

}  // namespace mdlSql
