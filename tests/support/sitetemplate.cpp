#include "sitetemplate.h"

#include "core/base/stationstate.h"
#include "core/startup/sitecreation.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>
#include <memory>
#include <link.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QString templatesRoot() {
#ifdef ORDALIS_BINARY_DIR
    return QStringLiteral(ORDALIS_BINARY_DIR "/tests/site-templates");
#else
    return {};
#endif
}

QByteArray fileIdentity(const QByteArray& path) {
    struct stat s {};
    if (stat(path.constData(), &s) != 0) return {};
    return path + ' ' + QByteArray::number(qint64(s.st_size)) + ' ' + QByteArray::number(qint64(s.st_ino)) + ' ' +
           QByteArray::number(qint64(s.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(s.st_mtim.tv_nsec));
}

int addBuildObject(struct dl_phdr_info* info, size_t, void* data) {
    const QByteArray path(info->dlpi_name);
    const QByteArray build = QFile::encodeName(templatesRoot()).chopped(int(sizeof("/tests/site-templates") - 1));
    if (!path.isEmpty() && path.startsWith(build)) static_cast<QList<QByteArray>*>(data)->append(fileIdentity(path));
    return 0;
}

// The kept site belongs to this program as built: the test program and every library of the build
// it loaded, each by its size and time, so that a rebuild makes a new one.
QString templateName() {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QList<QByteArray> objects{fileIdentity(QFile::encodeName(exe))};
    dl_iterate_phdr(&addBuildObject, &objects);
    std::sort(objects.begin() + 1, objects.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QByteArray& o : objects) hash.addData(o + '\n');
    return QFileInfo(exe).fileName() + "-" + QString::fromLatin1(hash.result().toHex().left(16));
}

QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    QDirIterator dirs(from, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext())
        if (!QDir().mkpath(to + "/" + QDir(from).relativeFilePath(dirs.next()))) return false;
    for (const QString& f : filesUnder(from))
        if (!QFile::copy(from + "/" + f, to + "/" + f)) return false;
    return true;
}

// The two forms a folder's name takes in the site's files: as given and with backslashes.
QList<QByteArray> forms(const QString& folder) {
    const QByteArray plain = QFile::encodeName(folder);
    QByteArray back = plain;
    back.replace('/', '\\');
    return {plain, back};
}

bool isDatabase(const QByteArray& bytes) { return bytes.startsWith(QByteArrayLiteral("SQLite format 3")); }

bool exec(sqlite3* db, const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

QByteArray quoted(const QByteArray& name) { return '"' + QByteArray(name).replace('"', "\"\"") + '"'; }

QByteArray literal(const QByteArray& text) { return "'" + QByteArray(text).replace('\'', "''") + "'"; }

// The text cells of a database file that hold a text: where the text stands and how many times.
struct Holder {
    QByteArray table, column;
    qsizetype times = 0;
};

QList<Holder> holders(sqlite3* db, const QByteArray& text) {
    QList<QByteArray> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) tables << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    QList<Holder> out;
    for (const QByteArray& table : tables) {
        QList<QByteArray> columns;
        if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + quoted(table) + ")").constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) columns << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        for (const QByteArray& c : columns) {
            Holder h{table, c};
            const QByteArray sql = "SELECT CAST(" + quoted(c) + " AS BLOB) FROM " + quoted(table) + " WHERE typeof(" + quoted(c) +
                                   ")='text' AND instr(" + quoted(c) + "," + literal(text) + ")>0";
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    h.times += QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0)).count(text);
            sqlite3_finalize(st);
            if (h.times > 0) out << h;
        }
    }
    return out;
}

// The text cells of the database file holding from turned into to.
bool turnInDatabase(const QString& file, const QList<QPair<QByteArray, QByteArray>>& turns) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK && exec(db, "BEGIN");
    for (const auto& [from, to] : turns)
        for (const Holder& h : ok ? holders(db, from) : QList<Holder>())
            ok = ok && exec(db, "UPDATE " + quoted(h.table) + " SET " + quoted(h.column) + "=replace(" + quoted(h.column) + "," +
                                    literal(from) + "," + literal(to) + ") WHERE typeof(" + quoted(h.column) + ")='text'");
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// Whether every place of the kept site that holds its folder's name is one the copy turns: each
// time the name stands in a database file's bytes is a text cell (not an index or a free page
// the cell's turn would leave behind).
bool templateTurnsWhole(const QString& site, const QString& origin) {
    for (const QString& f : filesUnder(site)) {
        QFile file(site + "/" + f);
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = file.readAll();
        if (!isDatabase(bytes)) continue;
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(QFile::encodeName(file.fileName()).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        for (const QByteArray& form : forms(origin)) {
            qsizetype inCells = 0;
            for (const Holder& h : ok ? holders(db, form) : QList<Holder>()) inCells += h.times;
            if (bytes.count(form) != inCells) ok = false;
        }
        sqlite3_close(db);
        if (!ok) {
            std::cerr << "[ site template ] " << f.toStdString() << " holds the name of the folder it was made in where a copy cannot turn it:"
                      << " each demo site is created\n";
            return false;
        }
    }
    return true;
}

// The kept folder's name turned into the copy's in every file of the copy.
bool turnPaths(const QString& site, const QString& from, const QString& to) {
    QList<QPair<QByteArray, QByteArray>> turns;
    const QList<QByteArray> oldForms = forms(from), newForms = forms(to);
    for (int i = 0; i < oldForms.size(); ++i) turns.append({oldForms[i], newForms[i]});
    for (const QString& f : filesUnder(site)) {
        QFile file(site + "/" + f);
        if (!file.open(QIODevice::ReadOnly)) return false;
        QByteArray bytes = file.readAll();
        file.close();
        if (std::none_of(turns.begin(), turns.end(), [&](const auto& t) { return bytes.contains(t.first); })) continue;
        if (isDatabase(bytes)) {
            if (!turnInDatabase(file.fileName(), turns)) return false;
            continue;
        }
        for (const auto& [a, b] : turns) bytes.replace(a, b);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return false;
    }
    return true;
}

// The kept files of a kind for this program as built.
QString keptFolder(const QString& kind) { return templatesRoot() + "/" + templateName() + "/" + kind; }

// Puts what building holds (site/ and home, the folder it was made in) in place as folder whole,
// so that the test programs running side by side see either none or all of it; the kept files of
// this program as built before go.
bool putInPlace(QTemporaryDir& building, const QString& origin, const QString& folder) {
    QFile home(building.path() + "/home");
    if (!home.open(QIODevice::WriteOnly) || home.write(QFile::encodeName(origin)) <= 0) return false;
    home.close();
    if (!templateTurnsWhole(building.path() + "/site", origin)) return false;
    const QString build = QFileInfo(folder).absolutePath();
    const QString program = QFileInfo(build).fileName().section('-', 0, -2);
    for (const QFileInfo& old : QDir(templatesRoot()).entryInfoList({program + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (old.fileName().section('-', 0, -2) == program && old.absoluteFilePath() != build) QDir(old.absoluteFilePath()).removeRecursively();
    if (!QDir().mkpath(build)) return false;
    if (QDir().rename(building.path(), folder)) building.setAutoRemove(false);
    return QFileInfo(folder + "/site").isDir();
}

bool startBuilding(QTemporaryDir*& building) {
    const QString root = templatesRoot();
    if (root.isEmpty() || !QDir().mkpath(root)) return false;
    building = new QTemporaryDir(root + "/building-XXXXXX");
    return building->isValid();
}

// Makes the kept demo site in folder.
bool makeTemplate(const QString& folder) {
    QTemporaryDir* b = nullptr;
    const bool started = startBuilding(b);
    std::unique_ptr<QTemporaryDir> building(b);
    if (!started) return false;
    const QString site = building->path() + "/site";
    bool made = false;
    {
        // On the test clock's first day, as a demo station makes its site; the caller's clock
        // comes back after.
        platform::ManualClock clock;
        platform::ScopedClock scoped(clock);
        resetStationState();
        SiteOptions options;
        options.demo = true;
        QString error;
        made = createSite(site, options, &error);
        resetStationState();
        platform::setStationHome({});
    }
    return made && putInPlace(*building, site, folder);
}

// Copies the kept files of folder into to, their folder's name turned into to's.
bool copyKept(const QString& folder, const QString& to) {
    QFile origin(folder + "/home");
    const QString from = origin.open(QIODevice::ReadOnly) ? QFile::decodeName(origin.readAll()) : QString();
    return !from.isEmpty() && copyTree(folder + "/site", to) && turnPaths(to, from, to);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool copyDemoSite(const QString& home) {
    const QString to = QDir(home).absolutePath();
    if (QFileInfo::exists(to) || templatesRoot().isEmpty()) return false;
    const QString folder = keptFolder(QStringLiteral("demo"));
    if (!QFileInfo(folder + "/site").isDir() && !makeTemplate(folder)) return false;
    if (copyKept(folder, to)) return true;
    QDir(to).removeRecursively();
    return false;
}

std::map<QString, QByteArray> KeptFiles::filesOf(const QString& folder) {
    std::map<QString, QByteArray> out;
    for (const QString& f : filesUnder(folder)) out[f] = fileBytes(folder + "/" + f);
    return out;
}

bool KeptFiles::copyInto(const QString& kind, const QString& folder) {
    const QString kept = templatesRoot().isEmpty() ? QString() : keptFolder(kind);
    if (kept.isEmpty() || !QFileInfo(kept + "/site").isDir()) return false;
    const QString to = QDir(folder).absolutePath();
    for (const QString& f : filesUnder(kept + "/site"))
        if (QFileInfo::exists(to + "/" + f)) return false;
    const std::map<QString, QByteArray> before = filesOf(to);
    if (copyKept(kept, to)) return true;
    for (const QString& f : filesUnder(to))  // what the copy left goes
        if (!before.count(f)) QFile::remove(to + "/" + f);
    return false;
}

void KeptFiles::keep(const QString& kind, const QString& folder, const std::map<QString, QByteArray>& before) {
    const QString kept = templatesRoot().isEmpty() ? QString() : keptFolder(kind);
    if (kept.isEmpty() || QFileInfo(kept + "/site").isDir()) return;
    const QString from = QDir(folder).absolutePath();
    const std::map<QString, QByteArray> after = filesOf(from);
    for (const auto& [f, bytes] : before) {
        const auto it = after.find(f);
        if (it == after.end() || it->second != bytes) return;  // a file the fixture wrote changed: nothing to keep
    }
    QTemporaryDir* b = nullptr;
    const bool started = startBuilding(b);
    std::unique_ptr<QTemporaryDir> building(b);
    if (!started) return;
    const QString site = building->path() + "/site";
    for (const auto& [f, bytes] : after) {
        if (before.count(f)) continue;
        const QString target = site + "/" + f;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(from + "/" + f, target)) return;
    }
    QDir().mkpath(site);
    putInPlace(*building, from, kept);
}
