/*
 * Runs one SQLite transaction over a main file and others attached to its connection. The
 * constructor settles what earlier units left attached, runs the callbacks waiting for these
 * files, attaches what is still absent and begins the transaction last. Statements go through
 * conn(), which refuses a finished unit. Commit, rollback and destruction end in finish(), which
 * frees the connection but normally leaves the files attached for the next unit. The connection's
 * attached list has to mirror what SQLite has attached.
 */
#include "platform/unitofwork.h"
#include "platform/openunits.h"

#include "platform/apperror.h"
#include "platform/connection_p.h"

#include <algorithm>

namespace platform {

namespace {

// Units open on the calling thread. The constructor adds one once its transaction has begun, and
// finish() takes it off only while the connection is marked inUnit.
int& unitsOpen() {
    thread_local int n = 0;
    return n;
}

AppError unitError(const QString& text) { return AppError(DbErr::StatementFailed, text); }

// Changes the record only, not SQLite. The alias may be a reference into the very entry being
// removed, so it must not be read after removeAt.
void removeAttachment(detail::Connection& c, const QString& alias) {
    for (qsizetype i = 0; i < c.attached.size(); ++i)
        if (c.attached[i].alias == alias) {
            c.attached.removeAt(i);
            return;
        }
}

// False while a query of the caller still reads the file (SQLite refuses the detach); the file
// then stays attached and recorded until a later unit detaches or reuses it.
bool tryDetach(detail::Connection& c, const QString& alias) {
    try {
        detail::run(c, QStringLiteral("DETACH DATABASE ") + alias, {});
    } catch (const AppError&) {
        return false;
    }
    removeAttachment(c, alias);
    return true;
}

// The files earlier units left attached, but those the new unit takes again as they are: the same
// file under the same alias, not replaced since.
void detachLeftovers(detail::Connection& c, std::initializer_list<UnitOfWork::Attach> wanted) {
    // Collected first, because tryDetach() removes entries from the list this loop walks.
    QStringList aliases;
    for (const auto& a : std::as_const(c.attached)) {
        if (a.link) continue;
        bool reused = false;
        // Alias, path and identity must all match. A file left as cont and now wanted as tarvo is
        // detached here and attached anew by the constructor; an empty identity proves nothing and
        // counts as replaced.
        for (const UnitOfWork::Attach& w : wanted)
            // (a handle's path is its connection's canonical file already)
            if (w.db && w.db->isOpen() && a.alias.compare(w.alias, Qt::CaseInsensitive) == 0 && w.db->path() == a.file &&
                !a.identity.isEmpty() &&
                detail::fileIdentity(a.file) == a.identity)
                reused = true;
        if (!reused) aliases << a.alias;
    }
    for (const QString& alias : aliases) tryDetach(c, alias);
}

// A callback and the database it waits for; the pointer is only compared, not owned.
struct BeforeUnit {
    Database* db;
    std::function<void()> f;
};
std::vector<BeforeUnit>& beforeUnits() {
    static std::vector<BeforeUnit> list;
    return list;
}

// The waiting callbacks of the unit's files, taken off the list before they run (a callback may
// open units of its own or wait again).
void runBeforeUnit(Database& main, std::initializer_list<UnitOfWork::Attach> others) {
    auto& list = beforeUnits();
    if (list.empty()) return;
    std::vector<std::function<void()>> due;
    for (auto it = list.begin(); it != list.end();) {
        bool ours = it->db == &main;
        for (const UnitOfWork::Attach& a : others) ours = ours || it->db == a.db;
        if (!ours) {
            ++it;
            continue;
        }
        due.push_back(std::move(it->f));
        it = list.erase(it);
    }
    for (const auto& f : due) {
        try {
            f();
        } catch (...) {
            // the callback logs its own failure; the unit runs all the same
        }
    }
}

}  // namespace

void beforeNextUnitOver(Database& db, std::function<void()> f) { beforeUnits().push_back({&db, std::move(f)}); }

UnitOfWork::UnitOfWork(Database& main, std::initializer_list<Attach> others) {
    main.liveForUnit();
    main_ = main.conn_;
    // Thrown outside the try block below: finish() would clear inUnit, which here belongs to the
    // unit already running.
    if (main_->inUnit) throw unitError(QStringLiteral("A unit of work is already open on %1.").arg(main.name()));
    {
        QList<detail::KeptAttachment> again;
        for (const Attach& a : others)
            if (a.db && a.db->isOpen()) again.append({a.db->path(), a.alias});
        detail::giveBackLinks(*main_, again);
    }
    detachLeftovers(*main_, others);
    // No transaction has begun and inUnit is still false, so a callback can open a unit over these
    // same files.
    runBeforeUnit(main, others);
    // No destructor runs for an object whose constructor throws, so the catch block has to release
    // what was attached and held so far.
    try {
        for (const Attach& a : others) {
            if (!a.db) throw unitError(QStringLiteral("No database for alias '%1'.").arg(a.alias));
            checkIdentifier(a.alias);
            if (a.alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
                a.alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
                throw unitError(QStringLiteral("Alias '%1' is reserved.").arg(a.alias));
            detail::Connection& oc = a.db->live();
            if (oc.file == main_->file)
                throw unitError(QStringLiteral("%1 is the unit's own file.").arg(a.db->name()));
            for (const Attached& done : attached_)
                if (done.alias.compare(a.alias, Qt::CaseInsensitive) == 0 || done.file == oc.file)
                    throw unitError(QStringLiteral("%1 is attached twice to the unit.").arg(a.db->name()));

            Attached entry{a.db->conn_, a.alias, oc.file, QString()};
            bool alreadyThere = false;
            if (const detail::Connection::Attached* prev = main_->attachment(oc.file)) {
                if (prev->alias.compare(a.alias, Qt::CaseInsensitive) == 0) {
                    alreadyThere = true;  // an attached-table link under the same alias: use it
                } else {
                    // One file attached twice to one connection would lock against itself:
                    // the link's alias steps aside for the unit and comes back after it.
                    entry.restoreAlias = prev->alias;
                    detail::run(*main_, QStringLiteral("DETACH DATABASE ") + prev->alias, {});
                    removeAttachment(*main_, prev->alias);
                }
            }
            if (!alreadyThere) {
                if (main_->attached.size() >= detail::kMaxAttached)
                    throw unitError(QStringLiteral("Too many database files in one unit of work (at most %1).")
                                        .arg(detail::kMaxAttached));
                try {
                    detail::attachFile(*main_, oc.file, a.alias);
                } catch (...) {
                    // The link goes back under its old alias here because the entry is not in
                    // attached_ yet, and finish() would know nothing of it.
                    if (!entry.restoreAlias.isEmpty()) {
                        detail::attachFile(*main_, oc.file, entry.restoreAlias);
                        main_->attached.append({entry.restoreAlias, oc.file, true});
                    }
                    throw;
                }
                // Marked as no link and stored with the file's identity: detachLeftovers() reads
                // both to decide whether a later unit can use it as it is.
                main_->attached.append({a.alias, oc.file, false, detail::fileIdentity(oc.file)});
            } else {
                entry.alias.clear();  // nothing to detach afterwards
            }
            // Done last, together with the entry: finish() lowers the count only for files in
            // attached_, so a file refused above must not have raised it.
            ++oc.heldByUnits;
            attached_.push_back(std::move(entry));
        }
        // Begun after the attaching, so that the write lock covers the other files too.
        detail::runOnce(*main_, QStringLiteral("BEGIN IMMEDIATE"), {});
    } catch (...) {
        finish();
        throw;
    }
    main_->inUnit = true;
    ++unitsOpen();
    active_ = true;
}

void UnitOfWork::attachAhead(Database& main, std::initializer_list<Attach> others) {
    if (!main.isOpen()) return;
    detail::Connection& c = main.liveForUnit();
    if (c.inUnit) return;
    for (const Attach& a : others) {
        if (!a.db || !a.db->isOpen() || c.attached.size() >= detail::kMaxAttached) continue;
        checkIdentifier(a.alias);
        const detail::Connection& oc = a.db->live();
        if (oc.file == c.file || c.attachment(oc.file)) continue;
        const bool aliasTaken = std::any_of(c.attached.cbegin(), c.attached.cend(), [&](const detail::Connection::Attached& at) {
            return at.alias.compare(a.alias, Qt::CaseInsensitive) == 0;
        });
        if (aliasTaken) continue;
        try {
            detail::attachFile(c, oc.file, a.alias);
        } catch (const AppError&) {
            continue;  // the unit attaches it, or says why it cannot
        }
        // Recorded as the constructor does it, so detachLeftovers() recognises the file.
        // heldByUnits stays unchanged, since no unit holds the file yet.
        c.attached.append({a.alias, oc.file, false, detail::fileIdentity(oc.file)});
    }
}

UnitOfWork::~UnitOfWork() {
    if (active_) {
        // An exception leaving a destructor would end the program, so a failed rollback is dropped
        // here; rollback() passes it to the caller instead.
        try {
            detail::run(*main_, QStringLiteral("ROLLBACK"), {});
        } catch (...) {
        }
        active_ = false;
    }
    try {
        finish();
    } catch (...) {
    }
}

void UnitOfWork::finish() {
    // Counted down before inUnit is cleared, because inUnit tells whether the constructor got as
    // far as counting.
    if (main_ && main_->inUnit) --unitsOpen();
    if (main_) main_->inUnit = false;
    for (auto it = attached_.rbegin(); it != attached_.rend(); ++it) {
        // The swap back is only noted in linksOwed; meanwhile the file stays attached under the
        // unit's alias.
        if (!it->restoreAlias.isEmpty() && main_->alive) {
            // kept for the next unit too: the link's alias comes back at the connection's next use
            main_->linksOwed.append({it->restoreAlias, it->alias, it->file});
            if (it->conn) --it->conn->heldByUnits;
            continue;
        }
        // kept for the next unit
        if (!it->alias.isEmpty() && (!it->restoreAlias.isEmpty() || !main_->alive)) tryDetach(*main_, it->alias);
        if (!it->restoreAlias.isEmpty()) {
            try {
                detail::attachFile(*main_, it->file, it->restoreAlias);
                main_->attached.append({it->restoreAlias, it->file, true});
            } catch (const AppError&) {
                // the attached tables of this file stay missing until it is opened again
            }
        }
        if (it->conn) --it->conn->heldByUnits;
    }
    attached_.clear();
}

void UnitOfWork::commit() {
    detail::Connection& c = conn();
    try {
        detail::runOnce(c, QStringLiteral("COMMIT"), {});
    } catch (...) {
        // A failure of this rollback is swallowed so that the caller gets the error of the COMMIT.
        // The afterCommit() callbacks do not run on this path.
        try {
            detail::run(c, QStringLiteral("ROLLBACK"), {});
        } catch (...) {
        }
        active_ = false;
        finish();
        throw;
    }
    active_ = false;
    finish();
    // The unit is over and its connection free by now, so a callback can open a unit over the same
    // files.
    auto done = std::move(afterCommit_);
    afterCommit_.clear();
    for (const auto& f : done) f();
}

void UnitOfWork::afterCommit(std::function<void()> f) {
    conn();  // a finished unit takes nothing more
    afterCommit_.push_back(std::move(f));
}

void UnitOfWork::rollback() {
    detail::Connection& c = conn();
    // Cleared before the statement runs, so the destructor does not repeat a ROLLBACK that failed.
    active_ = false;
    try {
        detail::run(c, QStringLiteral("ROLLBACK"), {});
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

detail::Connection& UnitOfWork::conn() const {
    if (!active_ || !main_ || !main_->alive) throw unitError(QStringLiteral("The unit of work is finished."));
    return *main_;
}

int UnitOfWork::exec(const QString& sql, const QVariantList& params) { return detail::runOnce(conn(), sql, params).rowsAffected; }

QSqlQuery UnitOfWork::query(const QString& sql, const QVariantList& params) { return detail::run(conn(), sql, params); }

QVariant UnitOfWork::scalar(const QString& sql, const QVariantList& params) { return detail::runOnce(conn(), sql, params).first; }

qint64 UnitOfWork::insert(const QString& sql, const QVariantList& params) {
    return detail::runOnce(conn(), sql, params).lastInsertId.toLongLong();
}

qint64 nextKey(UnitOfWork& uow, const QString& table, const QString& column) {
    checkIdentifier(table, true);
    checkIdentifier(column);
    const QVariant v = uow.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table));
    // MAX over no rows is null and gives 1. Keys 3 and 7 give 8; once 7 is deleted the answer is
    // 4.
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

qint64 nextCounterKey(UnitOfWork& uow, const QString& table, const QString& column) {
    const qint64 next = nextKey(uow, table, column);
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    // "cont.Progressivi" splits into cont and Progressivi, because each attached file has an
    // sqlite_sequence of its own; a table without a prefix is looked up in main.
    const QString schema = dot < 0 ? QStringLiteral("main") : table.left(dot), name = dot < 0 ? table : table.mid(dot + 1);
    // The counters of the file's tables (there is none before its first counted row).
    if (!uow.scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence'").arg(schema)).isValid()) return next;
    // The stored name keeps the case used when the table was created, while SQL table names ignore
    // case.
    const QVariant seq = uow.scalar(QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ? COLLATE NOCASE").arg(schema), {name});
    // With a largest key of 5 and a row counter of 9 the answer is max(6, 10) = 10. A table
    // without a counter row falls back to the largest key.
    return seq.isValid() && !seq.isNull() ? std::max(next, seq.toLongLong() + 1) : next;
}

qint64 advanceCounter(UnitOfWork& uow, const QString& table, const QString& column, qint64 step,
                      const QString& keyColumn, const QVariant& keyValue) {
    checkIdentifier(table, true);
    checkIdentifier(column);
    QString where;
    QVariantList whereParams;
    if (!keyColumn.isEmpty()) {
        checkIdentifier(keyColumn);
        where = QStringLiteral(" WHERE %1 = ?").arg(keyColumn);
        whereParams << keyValue;
    }
    // The step is bound first because its mark stands in SET, ahead of the one in WHERE. A counter
    // at 41 with step 1 becomes 42, and a null one becomes 1.
    const int n = uow.exec(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + ?").arg(table, column) + where,
                           QVariantList{step} + whereParams);
    if (n == 0) throw AppError(DbErr::NoCurrentRecord, QStringLiteral("No current record."));
    // The rows have already been changed at this point; it takes the unit's rollback to undo them.
    if (n > 1) throw unitError(QStringLiteral("More than one counter row in %1.").arg(table));
    return uow.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table) + where, whereParams).toLongLong();
}

int openUnitsOfWork() { return unitsOpen(); }

}  // namespace platform
