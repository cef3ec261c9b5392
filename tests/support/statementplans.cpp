/*
 * Records the statements that run on the open SQLite connections and afterwards asks SQLite how it
 * plans each one. The constructor hooks a trace onto the connections it finds open, and the trace
 * gathers distinct statement texts in one list per connection. The first question goes through
 * naming(), which ends the recording for good and then plans the texts on the connection they came
 * from. The other questions filter what naming() returns, so the work under test has to be
 * finished before the first of them is asked.
 */
#include "statementplans.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <mutex>

#include "platform/database.h"

// One per watched connection. SQLite holds its address as the trace's context, so it is made on
// the heap and stays in place until the destructor deletes it, after the trace has come off.
struct StatementPlans::Watched {
    sqlite3* handle = nullptr;
    QStringList sql;
    std::mutex m;  // a connection of its own reading on another thread records here too
};

namespace {

int recordStatementRun(unsigned kind, void* context, void* statement, void*) {
    if (kind != SQLITE_TRACE_STMT) return 0;
    auto* w = static_cast<StatementPlans::Watched*>(context);
    // The expanded text has the bound values written in, so one query run with two different
    // values gives two entries. SQLite returns null when it runs short of memory or the text
    // passes its length limit, and that run is not recorded.
    if (char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        const QString sql = QString::fromUtf8(text);
        sqlite3_free(text);
        const std::lock_guard lock(w->m);
        if (!w->sql.contains(sql)) w->sql << sql;
    }
    return 0;
}

// EXPLAIN QUERY PLAN describes the statement without running it, so an INSERT or DELETE can be
// planned here and changes no row. A statement that no longer prepares, for instance because its
// table has been dropped, yields SQLite's message in place of a plan.
QString statementPlanText(sqlite3* handle, const QString& sql) {
    sqlite3_stmt* s = nullptr;
    const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
        return QStringLiteral("(not planned: %1)").arg(QString::fromUtf8(sqlite3_errmsg(handle)));
    QStringList steps;
    while (sqlite3_step(s) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
    return steps.join(QStringLiteral("; "));
}

// Matches whole words: "Movimenti" is found in "FROM Movimenti m" but not in "FROM
// MovimentiBolle". The text is not parsed, so the word inside a quoted value counts too.
bool statementNamesTable(const QString& sql, const QString& table) {
    return sql.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                           QRegularExpression::CaseInsensitiveOption));
}

}  // namespace

StatementPlans::StatementPlans() {
    for (const QString& name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a connection that is closed.
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || !db.driver()) continue;
        const QVariant h = db.driver()->handle();
        // The handle comes as an untyped variant, so its type name is checked before the cast;
        // connections of other database drivers are passed over.
        if (qstrcmp(h.typeName(), "sqlite3*") != 0) continue;
        sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
        if (!handle) continue;
        auto* w = new Watched{handle, {}, {}};
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, recordStatementRun, w);
        watched_.push_back(w);
    }
    // A read on a connection of its own is recorded with the statements of its file's connection,
    // whose schema plans it.
    platform::setReadConnectionOpened([this](sqlite3* reader) {
        // SQLite reports a database file by its full path, so two connections on one file compare
        // equal. The first watched connection on that file takes the reader's statements.
        const char* file = sqlite3_db_filename(reader, "main");
        for (Watched* w : watched_)
            if (file && qstrcmp(sqlite3_db_filename(w->handle, "main"), file) == 0) {
                sqlite3_trace_v2(reader, SQLITE_TRACE_STMT, recordStatementRun, w);
                return;
            }
    });
}

StatementPlans::~StatementPlans() {
    stop();
    for (Watched* w : watched_) delete w;
}

// Runs once, though both naming() and the destructor call it. The watched connections must still
// be open at that moment, as their handles are passed to SQLite.
void StatementPlans::stop() {
    if (stopped_) return;
    stopped_ = true;
    platform::setReadConnectionOpened(nullptr);
    for (Watched* w : watched_) sqlite3_trace_v2(w->handle, 0, nullptr, nullptr);
}

// Plans are made now, not when the statement ran: an index created in between shows up in them.
std::vector<StatementPlans::Ran> StatementPlans::naming(const QString& table) {
    stop();
    std::vector<Ran> out;
    // Statements that were themselves EXPLAIN are left out, since a second EXPLAIN put before them
    // would not parse.
    for (Watched* w : watched_)
        for (const QString& sql : w->sql)
            if (statementNamesTable(sql, table) && !sql.startsWith(QLatin1String("EXPLAIN"), Qt::CaseInsensitive)) out.push_back({sql, statementPlanText(w->handle, sql)});
    return out;
}

namespace {

// The names a statement's plan may give the table: its own and the aliases it is given.
QStringList namesInPlan(const QString& sql, const QString& table) {
    // Words that can follow a table name without being its alias, as in "FROM Fatture WHERE". AS
    // is among them because before a quoted alias the pattern captures the AS itself.
    static const QStringList keywords{"WHERE", "JOIN", "ON", "SET", "ORDER", "GROUP", "LEFT", "INNER", "CROSS", "LIMIT", "VALUES",
                                      "USING", "UNION", "NATURAL", "INDEXED", "NOT", "AND", "OR", "AS", "SELECT"};
    QStringList out{table};
    // For "FROM Movimenti AS m JOIN Movimenti n" the captures are m and n, so the names become
    // Movimenti, m, n. SQLite's plan may speak of the alias alone, as in "SCAN m".
    const QRegularExpression named(QStringLiteral("\\b(?:\\w+\\.)?%1\\s+(?:AS\\s+)?(\\w+)").arg(QRegularExpression::escape(table)),
                                   QRegularExpression::CaseInsensitiveOption);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const QString alias = it.next().captured(1);
        if (!keywords.contains(alias.toUpper()) && !out.contains(alias, Qt::CaseInsensitive)) out << alias;
    }
    return out;
}

}  // namespace

QStringList StatementPlans::scanning(const QString& table) {
    QStringList out;
    for (const Ran& r : naming(table)) {
        for (const QString& name : namesInPlan(r.sql, table)) {
            // A whole read: a scan, or an index SQLite builds for the statement from the whole table;
            // a table of an attached file is named with its alias ("SCAN pren.Movimenti").
            const QRegularExpression whole(QStringLiteral("\\b(SCAN (?:\\w+\\.)?%1\\b|SEARCH (?:\\w+\\.)?%1 USING AUTOMATIC)")
                                               .arg(QRegularExpression::escape(name)),
                                           QRegularExpression::CaseInsensitiveOption);
            // "SCAN m USING COVERING INDEX" matches as well: it walks the whole index, which also
            // grows with the table.
            if (r.plan.contains(whole)) {
                out << r.plan + QStringLiteral(" <- ") + r.sql;
                // One entry per statement, even when several of its names are scanned.
                break;
            }
        }
    }
    return out;
}

// The words are compared literally and with their case, unlike the table's name.
QStringList StatementPlans::plansWith(const QString& table, const QString& words) {
    QStringList out;
    for (const Ran& r : naming(table))
        if (r.sql.contains(words)) out << r.plan;
    return out;
}

// A statement that scans two of the tables is listed once for each.
QStringList StatementPlans::scanningAny(const QStringList& tables) {
    QStringList out;
    for (const QString& t : tables) out << scanning(t);
    return out;
}

const QStringList& StatementPlans::salesTables() {
    static const QStringList tables{
        "Scontrini",       "Movimenti",        "MovimentiScarico", "StoricoComande",   "Fatture",       "Ricevute",
        "RicevuteStFiscale", "ListaFatture",   "MovimentiFattura", "ListaRicevute",    "MovimentiRicevuta", "ListaBolle",
        "MovimentiBolle",  "SchedaCliente",    "MovimentiCliente", "ScontiProdottiVenduti", "VociFatture"};
    return tables;
}
