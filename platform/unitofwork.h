#pragma once
// One transaction over one or several database files.
//
//   UnitOfWork uow(dbZorid, {{&dbContabilita, "cont"}, {&DbTarvo, "tarvo"}});
//   const qint64 n = advanceCounter(uow, "cont.Progressivi", "comande");
//   uow.exec("INSERT INTO TabellaOrdiniCucina (...) VALUES (?, ...)", {...});
//   uow.exec("INSERT INTO tarvo.CodaComandiTR (...) VALUES (?, ...)", {...});
//   uow.commit();   // all or nothing; a unit destroyed without commit rolls back
//
// The other files are attached to the first file's connection under the given aliases (tables
// of the first file need no prefix). The write lock of every file is taken at the start
// (BEGIN IMMEDIATE), so "largest key plus one" and counters read inside the unit cannot be
// handed out twice, also between stations. While the unit runs, the attached files' own handles
// refuse statements (they would wait on the unit's lock). At most 10 attached files.
// A query of the unit that is still alive after the commit keeps its file attached and read-locked
// until it is destroyed: read what you need inside a block.
// Never keep a unit open across a modal dialog.
#include "platform/database.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace platform {

class UnitOfWork {
public:
    struct Attach {
        Database* db;
        QString alias;
    };
    explicit UnitOfWork(Database& main, std::initializer_list<Attach> others = {});
    ~UnitOfWork();  // rolls back when not committed, then detaches
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();    // AppError on failure (the unit then rolls back)
    void rollback();  // undoes everything; the unit is finished
    bool active() const { return active_; }
    // Runs f once the unit has committed (in the order given); nothing when it rolls back. For
    // what lives beside the files, such as in-memory copies of the rows written.
    void afterCommit(std::function<void()> f);

    // Attaches the files a unit over main takes, as a unit leaves them for the next one over the
    // same files: for a station's idle moment, so that its first unit (the first sale of the day)
    // does not open them and read their schemas. Nothing while a unit runs on main; a file attached
    // already, under any alias, or one that cannot be attached is left to the unit.
    static void attachAhead(Database& main, std::initializer_list<Attach> others);

    int exec(const QString& sql, const QVariantList& params = {});
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 insert(const QString& sql, const QVariantList& params = {});

private:
    detail::Connection& conn() const;
    void finish();

    std::shared_ptr<detail::Connection> main_;
    struct Attached {
        std::shared_ptr<detail::Connection> conn;  // the file's own connection, held meanwhile
        QString alias;
        QString file;
        QString restoreAlias;  // alias of an attached-table link moved aside for the unit
    };
    std::vector<Attached> attached_;
    bool active_ = false;
    std::vector<std::function<void()>> afterCommit_;
};

// Runs f once, just before the next unit of work over db (its first file or an attached one)
// begins its transaction: for what a station reads from the file only when first needed, so that
// the unit's own statements find it read, from the file as committed. Not run when db is never in
// a unit.
void beforeNextUnitOver(Database& db, std::function<void()> f);

// The largest value of a numeric key column plus one (1 for an empty table). table may carry an
// alias ("cont.Progressivi"). Both names come from the code and are checked.
qint64 nextKey(UnitOfWork& uow, const QString& table, const QString& column);
// The same for a key the database numbers as it numbers its rows: never below the table's row
// counter (its ID) plus one, so that a key deleted is never given again.
qint64 nextCounterKey(UnitOfWork& uow, const QString& table, const QString& column);

// Adds step to a counter column and returns the new value (a null counter counts as 0). Without
// keyColumn the table must hold exactly one row; with it, the row whose keyColumn equals keyValue.
// AppError 3021 when there is no such row.
qint64 advanceCounter(UnitOfWork& uow, const QString& table, const QString& column, qint64 step = 1,
                      const QString& keyColumn = QString(), const QVariant& keyValue = QVariant());

}  // namespace platform
