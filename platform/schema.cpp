/*
 * Brings a SQLite file up to a schema given as text. splitStatements cuts the text,
 * parseDeclarations reads the pieces with Reader and maps the column types, and applyDeclarations
 * creates or extends what the file holds. migrateDatabase ties these together: it checks version
 * and mark, copies the file, runs the outstanding steps, applies what declarationsPending still
 * finds lacking and stamps the mark. Two numbers in the file header carry the state between runs,
 * user_version and application_id. createDatabaseFile builds a new file under a temporary name and
 * then renames it.
 */
#include "platform/schema.h"

#include "platform/apperror.h"
#include "platform/atomicrename.h"
#include "platform/connection_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace platform {
namespace {

AppError schemaError(const QString& text) { return AppError(DbErr::StatementFailed, QStringLiteral("Schema: ") + text); }

// A small reader over one statement.
struct Reader {
    QString s;
    qsizetype i = 0;

    void ws() {
        while (i < s.size() && s[i].isSpace()) ++i;
    }
    // Moves past the word only on a match, so alternatives can be tried in turn; a miss consumes
    // just the leading blanks. The next character must not continue the word: TABLE is not found
    // in TABLES.
    bool keyword(const char* kw) {
        ws();
        const QLatin1String k(kw);
        if (s.mid(i, k.size()).compare(k, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = i + k.size();
        if (end < s.size() && (s[end].isLetterOrNumber() || s[end] == u'_')) return false;
        i = end;
        return true;
    }
    // A name, bare or quoted with "", [] or ``; returned without quotes.
    QString name() {
        ws();
        if (i >= s.size()) return {};
        const QChar open = s[i];
        const QChar close = open == u'[' ? u']' : open;
        if (open == u'"' || open == u'[' || open == u'`') {
            const qsizetype end = s.indexOf(close, i + 1);
            if (end < 0) return {};
            const QString n = s.mid(i + 1, end - i - 1);
            i = end + 1;
            return n;
        }
        const qsizetype start = i;
        while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_')) ++i;
        return s.mid(start, i - start);
    }
    QString rest() const { return s.mid(i).trimmed(); }
};

// Index of the parenthesis closing the one at open, minding quotes; -1 when unbalanced.
qsizetype matchingParen(const QString& s, qsizetype open) {
    // A doubled quote inside a literal, as in 'it''s', closes it and at once reopens it, which
    // leaves the count right. open must point at the parenthesis itself, so that depth starts at 1
    // and the matching one brings it to 0.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        else if (c == u'[') quote = u']';
        else if (c == u'(') ++depth;
        else if (c == u')' && --depth == 0) return i;
    }
    return -1;
}

// Splits at commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& s) {
    // 'Price DECIMAL(10, 2), Note TEXT' gives two items, since the comma in (10, 2) stands at
    // depth 1.
    QStringList out;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        else if (c == u'[') quote = u']';
        else if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (c == u',' && depth == 0) {
            out << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    out << s.mid(start).trimmed();
    out.removeAll(QString());
    return out;
}

// Empties each literal but keeps its quotes: DEFAULT 'NOT NULL' becomes DEFAULT '', so words
// inside a text value are not taken for SQL.
QString withoutLiterals(const QString& s) {
    static const QRegularExpression lit(QStringLiteral("'([^']|'')*'"));
    QString t = s;
    return t.replace(lit, QStringLiteral("''"));
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The word stands on its own (case ignored) outside string literals.
bool hasWord(const QString& s, const char* word) {
    const QString text = withoutLiterals(s);
    const QLatin1String w(word);
    for (qsizetype at = text.indexOf(w, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(w, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + w.size();
        if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]))) return true;
    }
    return false;
}

QString removeWords(const QString& s, const char* pattern) {
    QString t = s;
    t.remove(QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption));
    return t.simplified();
}

struct Column {
    QString name;        // without quotes
    QString definition;  // as SQLite gets it
    bool yesNo = false;  // declared YESNO, BIT, BOOLEAN or LOGICAL (stored as INTEGER 0/1)
    QString type;        // the SQLite type it is stored under (TEXT, INTEGER, ...)
};

// Tells a constraint from a column by its first word. CheckDate or a quoted [Check] stays a
// column, because keyword wants the bare word to end there.
bool isTableConstraint(const QString& item) {
    Reader r{item};
    return r.keyword("PRIMARY") || (r.i = 0, r.keyword("UNIQUE")) || (r.i = 0, r.keyword("CHECK")) ||
           (r.i = 0, r.keyword("FOREIGN")) || (r.i = 0, r.keyword("CONSTRAINT"));
}

// Maps a column definition written with the original engine's type names.
Column mapColumn(const QString& item) {
    // Reads name, type, optional size and the rest in that order, then joins them again with the
    // SQLite type and without the size: 'Price DECIMAL(10, 2) NOT NULL' becomes 'Price REAL NOT
    // NULL'. A type outside the sets below is an error, and so is a column without a type.
    Reader r{item};
    r.ws();
    const qsizetype nameStart = r.i;
    Column col;
    col.name = r.name();
    const QString nameText = item.mid(nameStart, r.i - nameStart);
    if (col.name.isEmpty()) throw schemaError(QStringLiteral("column without a name in '%1'").arg(item));
    r.ws();
    const qsizetype typeStart = r.i;
    while (r.i < item.size() && item[r.i].isLetter()) ++r.i;
    const QString type = item.mid(typeStart, r.i - typeStart).toUpper();
    r.ws();
    if (r.i < item.size() && item[r.i] == u'(') {  // TEXT(50), DECIMAL(10, 2)
        const qsizetype close = matchingParen(item, r.i);
        if (close < 0) throw schemaError(QStringLiteral("unbalanced parenthesis in '%1'").arg(item));
        r.i = close + 1;
    }
    QString rest = r.rest();

    static const QSet<QString> textTypes{"TEXT", "CHAR", "VARCHAR", "NVARCHAR", "CHARACTER", "MEMO", "LONGTEXT", "STRING"};
    static const QSet<QString> intTypes{"LONG", "INTEGER", "INT", "SHORT", "SMALLINT", "BYTE", "TINYINT", "BIGINT"};
    static const QSet<QString> realTypes{"DOUBLE", "SINGLE", "FLOAT", "REAL", "NUMERIC", "DECIMAL", "CURRENCY", "MONEY"};
    static const QSet<QString> boolTypes{"YESNO", "BIT", "BOOLEAN", "LOGICAL"};
    static const QSet<QString> dateTypes{"DATETIME", "DATE", "TIME", "TIMESTAMP"};
    static const QSet<QString> blobTypes{"BINARY", "VARBINARY", "LONGBINARY", "OLEOBJECT", "BLOB", "IMAGE"};

    QString mapped;
    if (type == QLatin1String("COUNTER") || type == QLatin1String("AUTOINCREMENT")) {
        mapped = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        // The mapped type brings the key itself, so the same words in rest would declare it twice:
        // 'Id COUNTER PRIMARY KEY' becomes 'Id INTEGER PRIMARY KEY AUTOINCREMENT'. SQLite allows
        // AUTOINCREMENT only on an INTEGER PRIMARY KEY.
        rest = removeWords(rest, "\\bPRIMARY\\s+KEY\\b|\\bAUTOINCREMENT\\b");
    } else if (textTypes.contains(type)) {
        mapped = QStringLiteral("TEXT");
        // JET is not one of SQLite's own collations, so a connection must have it registered
        // before it compares such a column. A COLLATE in the declaration wins.
        if (!hasWord(rest, "COLLATE")) rest = (rest + QStringLiteral(" COLLATE JET")).trimmed();
    } else if (intTypes.contains(type)) {
        mapped = QStringLiteral("INTEGER");
    } else if (realTypes.contains(type)) {
        mapped = QStringLiteral("REAL");
    } else if (boolTypes.contains(type)) {
        mapped = QStringLiteral("INTEGER");
        col.yesNo = true;
        // Without a default, a yes/no column added to a filled table would be NULL in the old
        // rows; with it they read 0.
        if (!hasWord(rest, "DEFAULT")) rest = (QStringLiteral("DEFAULT 0 ") + rest).trimmed();
    } else if (dateTypes.contains(type)) {
        mapped = QStringLiteral("TEXT");
    } else if (blobTypes.contains(type)) {
        mapped = QStringLiteral("BLOB");
    } else {
        throw schemaError(QStringLiteral("unknown type '%1' of column %2").arg(type, col.name));
    }
    col.definition = (nameText + ' ' + mapped + ' ' + rest).trimmed();
    col.type = mapped.section(u' ', 0, 0);
    return col;
}

// constraints are the table-level entries, and tail is what follows the closing parenthesis, such
// as STRICT. Both are put back unchanged when the table is created.
struct TableDef {
    QString name;
    QList<Column> columns;
    QStringList constraints;
    QString tail;
};

// Expects r just past CREATE TABLE. IF NOT EXISTS is read and dropped; whether the table exists is
// left to applyDeclarations.
TableDef parseTable(Reader& r) {
    TableDef t;
    r.keyword("IF") && r.keyword("NOT") && r.keyword("EXISTS");
    t.name = r.name();
    checkIdentifier(t.name);
    r.ws();
    if (r.i >= r.s.size() || r.s[r.i] != u'(') throw schemaError(QStringLiteral("no column list for table %1").arg(t.name));
    const qsizetype close = matchingParen(r.s, r.i);
    if (close < 0) throw schemaError(QStringLiteral("unbalanced parenthesis in table %1").arg(t.name));
    const QString body = r.s.mid(r.i + 1, close - r.i - 1);
    t.tail = r.s.mid(close + 1).trimmed();
    for (const QString& item : splitTopLevel(body)) {
        if (isTableConstraint(item)) t.constraints << item;
        else t.columns << mapColumn(item);
    }
    return t;
}

QSet<QString> existingColumns(detail::Connection& c, const QString& table) {
    QSet<QString> out;
    QSqlQuery q = detail::run(c, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next()) out.insert(q.value(0).toString().toLower());
    return out;
}

bool objectExists(detail::Connection& c, const char* type, const QString& name) {
    QSqlQuery q = detail::run(c, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                              {QString::fromLatin1(type), name});
    return q.next();
}

}  // namespace

namespace {
// Whether a statement read so far declares a trigger, whose body holds statements of its own.
bool declaresTrigger(const QString& statement) {
    // Anchored at the start, so in other statements BEGIN, CASE and END leave the depth alone and
    // a view with a CASE is cut at its semicolon as usual.
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return head.match(statement).hasMatch();
}
}  // namespace

// Walks the text once, copying into cur and cutting at each semicolon outside quotes, comments and
// trigger bodies. The last statement needs no semicolon, and empty ones are dropped.
QStringList splitStatements(const QString& text) {
    QStringList out;
    QString cur;
    QChar quote;
    // Inside a trigger's BEGIN ... END (and a CASE ... END within it) a ";" ends a statement of
    // its body, not the declaration.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
            while (i < text.size() && text[i] != u'\n') ++i;
            // A comment leaves one blank behind, so the words on either side of it do not run
            // together.
            cur += u' ';
            continue;
        }
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
            cur += u' ';
            continue;
        }
        if (c == u';' && depth <= 0) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            depth = 0;
            continue;
        }
        if (isWordChar(c) && (cur.isEmpty() || !isWordChar(cur.back()))) {
            // Takes the word whole, so the END in WEEKEND is not seen as a keyword.
            qsizetype end = i;
            while (end < text.size() && isWordChar(text[end])) ++end;
            const QStringView word = QStringView(text).mid(i, end - i);
            const bool opens = word.compare(u"BEGIN", Qt::CaseInsensitive) == 0 || word.compare(u"CASE", Qt::CaseInsensitive) == 0;
            const bool closes = word.compare(u"END", Qt::CaseInsensitive) == 0;
            // cur holds the statement up to this word. In CREATE TRIGGER ... BEGIN UPDATE b SET n
            // = CASE ... END; END; the depth goes 1, 2, 1, 0: the first semicolon stays in the
            // body and the second ends the declaration.
            if ((opens || closes) && declaresTrigger(cur)) depth += opens ? 1 : -1;
            cur += word;
            i = end - 1;
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        else if (c == u'[') quote = u']';
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

namespace {

// The object's name with the statement that makes it; for an insert, name is the table it fills.
struct Named {
    QString name, sql;
};

// A schema text read into its declarations.
struct Declarations {
    QList<TableDef> tables;
    QList<Named> views, indexes, inserts;
    // Made after the tables and indexes, and again whenever applied: a table built again loses
    // its triggers with its old copy.
    QList<Named> triggers;
};

// Sorts the statements by kind, so that they can be applied in a fixed order whatever their order
// in the text. Anything but CREATE TABLE, VIEW, TRIGGER, INDEX or UNIQUE INDEX and INSERT INTO is
// an error. It only reads text, so a bad schema fails before its declarations touch the file.
Declarations parseDeclarations(const QString& sqlText) {
    Declarations d;
    for (const QString& st : splitStatements(sqlText)) {
        Reader r{st};
        if (r.keyword("CREATE")) {
            if (r.keyword("TABLE")) {
                const TableDef t = parseTable(r);
                for (const TableDef& other : d.tables)
                    if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                        throw schemaError(QStringLiteral("table %1 declared twice").arg(t.name));
                d.tables << t;
                continue;
            }
            const qsizetype afterCreate = r.i;
            if (r.keyword("VIEW")) {
                const QString name = r.name();
                checkIdentifier(name);
                // Put together in the form SQLite stores in sqlite_master, so that
                // declarationsPending can compare the texts directly. An IF NOT EXISTS would break
                // that, as SQLite does not store it. The triggers below follow the same rule.
                d.views << Named{name, QStringLiteral("CREATE VIEW %1 %2").arg(detail::quoted(name), r.rest())};
                continue;
            }
            if (r.keyword("TRIGGER")) {
                r.keyword("IF") && r.keyword("NOT") && r.keyword("EXISTS");
                const QString name = r.name();
                checkIdentifier(name);
                d.triggers << Named{name, QStringLiteral("CREATE TRIGGER %1 %2").arg(detail::quoted(name), r.rest())};
                continue;
            }
            r.i = afterCreate;
            const bool unique = r.keyword("UNIQUE");
            if (r.keyword("INDEX")) {
                r.keyword("IF") && r.keyword("NOT") && r.keyword("EXISTS");
                const QString name = r.name();
                checkIdentifier(name);
                d.indexes << Named{name, QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 %3")
                                             .arg(unique ? QStringLiteral("UNIQUE ") : QString(), detail::quoted(name), r.rest())};
                continue;
            }
        } else if (r.i = 0, r.keyword("INSERT") && r.keyword("INTO")) {
            const QString table = r.name();
            checkIdentifier(table);
            d.inserts << Named{table, st};
            continue;
        }
        throw schemaError(QStringLiteral("unsupported statement '%1'").arg(st.left(60)));
    }
    return d;
}

}  // namespace

// The file holds yes/no columns as plain INTEGER and cannot tell them from numbers, so the answer
// comes from the declarations.
QStringList yesNoColumns(const QString& sqlText, const QString& table) {
    QStringList out;
    for (const TableDef& t : parseDeclarations(sqlText).tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        for (const Column& c : t.columns)
            if (c.yesNo) out << c.name;
    }
    return out;
}

namespace {

// A column that ALTER TABLE ADD COLUMN cannot add to a table (an AutoNumber, a key, a unique
// column, a NOT NULL column without a default).
bool needsRebuild(const Column& col) {
    // The mapped definition is searched, in which a COUNTER shows as PRIMARY KEY. A YESNO NOT NULL
    // has gained DEFAULT 0 by then and can be added directly.
    return hasWord(col.definition, "PRIMARY") || hasWord(col.definition, "UNIQUE") ||
           (hasWord(col.definition, "NOT") && hasWord(col.definition, "NULL") && !hasWord(col.definition, "DEFAULT"));
}

// Builds the table again from its declaration, inside the open transaction, keeping every row and
// every column it had (columns it has beyond the declaration keep their stored type). A new
// AutoNumber column numbers the rows in their stored order.
void rebuildTable(detail::Connection& c, const TableDef& t) {
    // items becomes the column list of the new table, keep the names copied from the old one. A
    // declared column the old table lacks is only in items, so the copy leaves it to its default
    // or its automatic number.
    QStringList items, keep;
    QSet<QString> declared;
    for (const Column& col : t.columns) {
        items << col.definition;
        declared.insert(col.name.toLower());
    }
    QSqlQuery info = detail::run(c, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {t.name});
    while (info.next()) {
        const QString name = info.value(0).toString();
        if (!declared.contains(name.toLower())) items << QStringLiteral("%1 %2").arg(detail::quoted(name), info.value(1).toString());
        keep << detail::quoted(name);
    }
    items << t.constraints;
    const QString fresh = QStringLiteral("ordalis_rebuild_") + t.name;
    detail::run(c, QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(detail::quoted(fresh)), {});
    detail::run(c, QStringLiteral("CREATE TABLE main.%1 (%2) %3").arg(detail::quoted(fresh), items.join(QStringLiteral(", ")), t.tail), {});
    const QString columns = keep.join(QStringLiteral(", "));
    detail::run(c, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3 ORDER BY rowid")
                       .arg(detail::quoted(fresh), columns, detail::quoted(t.name)), {});
    // Indexes and triggers go with the old table. applyDeclarations makes the declared ones again
    // further on; after retypeTable that takes a later apply.
    detail::run(c, QStringLiteral("DROP TABLE main.%1").arg(detail::quoted(t.name)), {});
    // The views naming the table are made again afterwards; the legacy rename does not check them.
    detail::run(c, QStringLiteral("PRAGMA legacy_alter_table = ON"), {});
    try {
        detail::run(c, QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(detail::quoted(fresh), detail::quoted(t.name)), {});
    } catch (...) {
        detail::run(c, QStringLiteral("PRAGMA legacy_alter_table = OFF"), {});
        throw;
    }
    detail::run(c, QStringLiteral("PRAGMA legacy_alter_table = OFF"), {});
}

// Applies the declarations inside the caller's transaction.
void applyDeclarations(detail::Connection& c, const Declarations& d) {
    QSet<QString> created;
    for (const TableDef& t : d.tables) {
        if (!objectExists(c, "table", t.name)) {
            QStringList items;
            for (const Column& col : t.columns) items << col.definition;
            items << t.constraints;
            detail::run(c, QStringLiteral("CREATE TABLE %1 (%2) %3").arg(detail::quoted(t.name), items.join(QStringLiteral(", ")), t.tail), {});
            created.insert(t.name.toLower());
            continue;
        }
        const QSet<QString> have = existingColumns(c, t.name);
        QList<Column> missing;
        for (const Column& col : t.columns)
            if (!have.contains(col.name.toLower())) missing << col;
        // One column that cannot be added is enough to rebuild the whole table. The rebuild brings
        // the other missing columns along, so ALTER TABLE is skipped.
        if (std::any_of(missing.begin(), missing.end(), needsRebuild)) {
            rebuildTable(c, t);
            continue;
        }
        for (const Column& col : missing)
            detail::run(c, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(detail::quoted(t.name), col.definition), {});
    }
    for (const Named& ix : d.indexes) detail::run(c, ix.sql, {});
    // Views are made again on each apply, once the tables have their columns. All are dropped
    // before the first is created. A view may name one declared later in the text, since SQLite
    // does not check the names until use.
    for (const Named& v : d.views) detail::run(c, QStringLiteral("DROP VIEW IF EXISTS main.%1").arg(detail::quoted(v.name)), {});
    for (const Named& v : d.views) detail::run(c, v.sql, {});
    // SQLite resolves a view only when used: try each one so a broken view fails here.
    for (const Named& v : d.views) detail::run(c, QStringLiteral("SELECT * FROM main.%1 LIMIT 0").arg(detail::quoted(v.name)), {});
    // Starting rows go only into a table made in this call, so rows deleted later do not come back
    // at the next apply. They are inserted before the declared triggers are made, so a new table's
    // own triggers do not fire on them.
    for (const Named& ins : d.inserts)
        if (created.contains(ins.name.toLower())) detail::run(c, ins.sql, {});
    for (const Named& t : d.triggers) {
        detail::run(c, QStringLiteral("DROP TRIGGER IF EXISTS main.%1").arg(detail::quoted(t.name)), {});
        detail::run(c, t.sql, {});
    }
}

// True when the file lacks something the declarations hold (a table, column or index) or a view
// differs from its declaration.
// Read in two queries, as a start checks every file against its declarations.
bool declarationsPending(detail::Connection& c, const Declarations& d) {
    QHash<QString, QSet<QString>> tables;  // names in lower case
    QSet<QString> indexes;
    QHash<QString, QString> views, triggers;
    QSqlQuery objects = detail::run(c, QStringLiteral("SELECT type, name, sql FROM main.sqlite_master"), {});
    while (objects.next()) {
        const QString type = objects.value(0).toString(), name = objects.value(1).toString().toLower();
        if (type == QLatin1String("table")) tables[name];
        else if (type == QLatin1String("index")) indexes.insert(name);
        else if (type == QLatin1String("view") && !views.contains(name)) views.insert(name, objects.value(2).toString());
        else if (type == QLatin1String("trigger")) triggers.insert(name, objects.value(2).toString());
    }
    QSqlQuery columns = detail::run(c, QStringLiteral("SELECT m.name, p.name FROM main.sqlite_master AS m "
                                                      "JOIN pragma_table_info(m.name, 'main') AS p WHERE m.type = 'table'"), {});
    while (columns.next()) tables[columns.value(0).toString().toLower()].insert(columns.value(1).toString().toLower());

    for (const TableDef& t : d.tables) {
        const auto have = tables.constFind(t.name.toLower());
        if (have == tables.cend()) return true;
        for (const Column& col : t.columns)
            if (!have->contains(col.name.toLower())) return true;
    }
    // An index is matched by name alone, a view or trigger by its full text, where a changed blank
    // is already a difference.
    for (const Named& ix : d.indexes)
        if (!indexes.contains(ix.name.toLower())) return true;
    for (const Named& v : d.views) {
        const auto stored = views.constFind(v.name.toLower());
        if (stored == views.cend() || *stored != v.sql) return true;
    }
    for (const Named& t : d.triggers) {
        const auto stored = triggers.constFind(t.name.toLower());
        if (stored == triggers.cend() || *stored != t.sql) return true;
    }
    return false;
}

// Runs f in one transaction of the connection.
void inTransaction(detail::Connection& c, const std::function<void()>& f) {
    // IMMEDIATE takes the write lock at the start, so a busy file fails here and not halfway
    // through f.
    detail::run(c, QStringLiteral("BEGIN IMMEDIATE"), {});
    try {
        f();
        detail::run(c, QStringLiteral("COMMIT"), {});
    } catch (...) {
        try {
            // SQLite may already have ended the transaction by itself, and then ROLLBACK fails.
            // That second error must not replace the one on its way out.
            detail::run(c, QStringLiteral("ROLLBACK"), {});
        } catch (...) {
        }
        throw;
    }
}

// The connection of an open handle: the file's one connection, which the handle shares.
std::shared_ptr<detail::Connection> connectionOf(Database& db) {
    if (!db.isOpen()) throw AppError(DbErr::NotOpen, QStringLiteral("The database %1 is not open.").arg(db.name()));
    return detail::acquire(db.path(), false);
}

void stampVersion(detail::Connection& c, int version) {
    detail::run(c, QStringLiteral("PRAGMA user_version = %1").arg(version), {});
}

// The mark of the declarations and version a file was last found complete against, kept in the
// file's application id: a start that finds it unchanged skips reading the declarations and the
// file's tables. Never 0, the id of a file that carries none.
qint32 schemaMark(const QString& sqlText, int version) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The raw text is hashed, so even an edited comment gives another mark. The full check then
    // runs once and the new mark is stored.
    h.addData(sqlText.toUtf8());
    h.addData(QByteArray::number(version));
    const QByteArray d = h.result();
    // The first four digest bytes, cut to 31 bits so that the value stays positive in the signed
    // application id. A result of 0 becomes 1.
    const quint32 v = (quint32(uchar(d[0])) << 24 | quint32(uchar(d[1])) << 16 | quint32(uchar(d[2])) << 8 | uchar(d[3])) & 0x7fffffffu;
    return v == 0 ? 1 : static_cast<qint32>(v);
}

qint32 storedMark(detail::Connection& c) {
    QSqlQuery q = detail::run(c, QStringLiteral("PRAGMA application_id"), {});
    return q.next() ? q.value(0).toInt() : 0;
}

// A file that cannot take the mark (read-only, busy) is checked in full again at the next start.
void stampMark(detail::Connection& c, qint32 mark) {
    try {
        detail::run(c, QStringLiteral("PRAGMA application_id = %1").arg(mark), {});
    } catch (const AppError&) {
    }
}

}  // namespace

void applySchema(Database& db, const QString& sqlText) {
    detail::Connection& c = db.live();
    // SQLite has no nested BEGIN, so an open unit of work is refused before inTransaction would
    // fail on it.
    if (c.inUnit) throw schemaError(QStringLiteral("a unit of work is open on %1").arg(db.name()));
    const Declarations d = parseDeclarations(sqlText);
    inTransaction(c, [&] { applyDeclarations(c, d); });
}

// For use in a migration step, where migrateDatabase already has a transaction open. It starts
// none itself, and an error that leaves the step undoes all of the step.
void applySchemaInMigration(Database& db, const QString& sqlText) { applyDeclarations(*connectionOf(db), parseDeclarations(sqlText)); }

// Rebuilds one table when a stored column type differs from the declared one, and says whether it
// did. The copy converts the values by SQLite's type affinity: the text '12' copied into an
// INTEGER column is stored as the number 12. It opens no transaction, so the caller must have one,
// as in a migration step.
bool retypeTable(Database& db, const QString& sqlText, const QString& table) {
    detail::Connection& c = *connectionOf(db);
    if (!objectExists(c, "table", table)) return false;
    for (const TableDef& t : parseDeclarations(sqlText).tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        QHash<QString, QString> stored;  // column (lower case) -> stored type
        QSqlQuery info = detail::run(c, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {t.name});
        while (info.next()) stored.insert(info.value(0).toString().toLower(), info.value(1).toString().toUpper());
        const bool differs = std::any_of(t.columns.begin(), t.columns.end(), [&](const Column& col) {
            const auto it = stored.constFind(col.name.toLower());
            return it != stored.constEnd() && *it != col.type;
        });
        if (!differs) return false;
        rebuildTable(c, t);
        return true;
    }
    return false;
}

int schemaVersion(Database& db) {
    QSqlQuery q = detail::run(*connectionOf(db), QStringLiteral("PRAGMA user_version"), {});
    return q.next() ? q.value(0).toInt() : 0;
}

void setSchemaVersion(Database& db, int version) { stampVersion(*connectionOf(db), version); }

int latestVersion(const QList<Migration>& migrations) {
    int v = 0;
    for (const Migration& m : migrations) v = std::max(v, m.version);
    return v;
}

MigrationResult migrateDatabase(Database& db, const QString& sqlText, const QList<Migration>& migrations,
                                const QString& backupFolder) {
    const std::shared_ptr<detail::Connection> held = connectionOf(db);
    detail::Connection& c = *held;
    if (c.inUnit) throw schemaError(QStringLiteral("a unit of work is open on %1").arg(db.name()));
    MigrationResult r;
    r.from = r.to = schemaVersion(db);
    const int latest = latestVersion(migrations);
    if (r.from > latest)
        throw AppError(kNewerSchema,
                       QStringLiteral("The database %1 has schema version %2, newer than this program knows (%3): "
                                      "it was changed by a later version of the program.")
                           .arg(c.file)
                           .arg(r.from)
                           .arg(latest));
    const qint32 mark = schemaMark(sqlText, latest);
    // The short way out of a normal start: version and mark both fit. The version alone would not
    // do, as the text may have gained a column without a new number.
    if (r.from == latest && storedMark(c) == mark) return r;
    const Declarations d = parseDeclarations(sqlText);
    const bool pending = r.from < latest || declarationsPending(c, d);
    if (!pending) {
        // Complete but without the current mark, for instance after an edit that changed only a
        // comment in the schema text. The mark is renewed and no copy is made.
        stampMark(c, mark);
        return r;
    }

    // A copy of the file as it stands, whole and consistent, before anything changes.
    QDir().mkpath(backupFolder);
    const QFileInfo fi(c.file);
    r.backup = QDir(backupFolder).filePath(QStringLiteral("%1-v%2-%3.sqlite")
                                               .arg(fi.completeBaseName())
                                               .arg(r.from)
                                               .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"))));
    if (QFileInfo::exists(r.backup)) throw AppError(DbErr::FileExists, QStringLiteral("File already exists: %1").arg(r.backup));
    // VACUUM cannot run inside a transaction, hence its place before the first inTransaction. It
    // reads through the connection, so committed changes still in a write-ahead log are in the
    // copy, which a plain file copy could miss.
    detail::run(c, QStringLiteral("VACUUM INTO ?"), {r.backup});

    QList<Migration> ordered = migrations;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    for (const Migration& m : ordered) {
        // r.to moves along with the steps. From version 2 with steps 1, 2, 3 and 4, only 3 and 4
        // run. A second entry with the number just done is passed over.
        if (m.version <= r.to) continue;
        inTransaction(c, [&] {
            if (m.step) m.step(db, sqlText);
            // Stamped in the step's own transaction. When a step fails, its changes and its number
            // are undone together, earlier steps stay committed, and the next run resumes after
            // them. An entry without a step just moves the number.
            stampVersion(c, m.version);
        });
        r.to = m.version;
    }
    // What the declarations add without a new version (a column of a later build) is applied too.
    if (declarationsPending(c, d)) inTransaction(c, [&] { applyDeclarations(c, d); });
    // Comes last, so that an error before it leaves the old mark and the next start checks again.
    stampMark(c, mark);
    r.changed = true;
    return r;
}

// The target name appears only with the schema already applied; an error before that removes the
// temporary file and leaves nothing under the target name.
void createDatabaseFile(const QString& path, const QString& sqlText) {
    const QString local = databaseFilePath(path);
    const QFileInfo fi(local);
    if (!fi.absoluteDir().exists())
        throw AppError(DbErr::InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(fi.absolutePath()));
    if (fi.exists()) throw AppError(DbErr::FileExists, QStringLiteral("File already exists: %1").arg(local));

    static int counter = 0;
    // In the target's own folder, so the rename stays on one file system. Process id and counter
    // keep the temporary names of different creations apart.
    const QString temp = QStringLiteral("%1.new-%2-%3").arg(fi.absoluteFilePath()).arg(QCoreApplication::applicationPid()).arg(++counter);
    QFile::remove(temp);
    try {
        // Declared inside the try block, so the handle is gone before the file is renamed or, on
        // an error, removed.
        Database db(QStringLiteral("new database"));
        db.openLocal(temp, true);
        applySchema(db, sqlText);
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    const RenameResult r = renameNoReplace(temp, fi.absoluteFilePath());
    if (r != RenameResult::Done) {
        QFile::remove(temp);
        throw AppError(DbErr::FileExists, QStringLiteral("File already exists: %1").arg(local));
    }
}

}  // namespace platform
