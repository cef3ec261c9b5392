/*
 * Keeps one process-wide set of drive and share tables, filled by setStationHome and read by the
 * mapping in both directions. localPath rewrites the text first, picks a root from the tables or
 * the default folder, and then looks at the disk to settle letter case; fileExists, folderExists
 * and makeFolders pass through it. windowsPath goes the other way, comparing a cleaned path with
 * the known roots. The tables are shared without a lock, so setStationHome has to run before other
 * threads map paths.
 */
#include "platform/paths.h"

#include "platform/apperror.h"

#include <QDir>
#include <algorithm>
#include <QHash>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>


namespace platform {
namespace {

// home is empty or an absolute folder; while it is empty the default roots lie under the current
// directory.
struct Tables {
    QString home;
    QHash<QString, QString> drives;  // "C" -> folder
    QHash<QString, QString> shares;  // "host\share" lower-case -> folder
};

Tables& tables() {
    static Tables t;
    return t;
}

// Reads Platform.ini of the station folder without going through the INI module, which itself maps paths.
void loadTables(Tables& t) {
    t.drives.clear();
    t.shares.clear();
    if (t.home.isEmpty()) return;
    const QString file = QDir(t.home).filePath("Platform.ini");
    if (!QFileInfo::exists(file)) return;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup("Drives");
    // One upper-case letter is the key, so an entry "c" serves "C:" and "c:" alike.
    for (const QString& k : s.childKeys()) t.drives.insert(k.left(1).toUpper(), s.value(k).toString());
    s.endGroup();
    s.beginGroup("Shares");
    // "host\share" reads back as the key path "host/share": every key of the group, not only its children.
    for (const QString& k : s.allKeys())
        t.shares.insert(k.toLower().replace('/', '\\'), s.value(k).toString());
    s.endGroup();
}

QString driveFolder(QChar letter) {
    const Tables& t = tables();
    const QString key = QString(letter.toUpper());
    if (auto it = t.drives.find(key); it != t.drives.end()) return *it;
    // A letter without an entry still gets a folder, which need not exist: "d" gives Drives/D
    // under the base.
    const QString base = t.home.isEmpty() ? QDir::currentPath() : t.home;
    return QDir(base).filePath("Drives/" + key);
}

QString shareFolder(const QString& host, const QString& share) {
    const Tables& t = tables();
    if (auto it = t.shares.find((host + "\\" + share).toLower()); it != t.shares.end()) return *it;
    const QString base = t.home.isEmpty() ? QDir::currentPath() : t.home;
    return QDir(base).filePath("Shares/" + host.toLower() + "/" + share.toLower());
}

// Finds each existing component regardless of case; the rest is kept as written.
QString resolveCaseByListing(const QString& path);

// A path spelt in another case than on disk (the program's "Database" for the site's "DataBase")
// is resolved by listing each folder on its way once; while that file stays, the next resolution
// is one look at it. Each thread keeps its own.
QString resolveCase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    thread_local QHash<QString, QString> resolved;
    // The remembered spelling is checked on disk again, since the file may have been renamed or
    // removed in the meantime.
    if (const auto it = resolved.constFind(path); it != resolved.constEnd() && QFileInfo::exists(*it)) return *it;
    const QString found = resolveCaseByListing(path);
    if (resolved.size() >= 512) resolved.clear();
    // Only a path found whole is remembered; a missing one is listed anew next time, so a file
    // created later under another case is found.
    if (QFileInfo::exists(found)) resolved.insert(path, found);
    else resolved.remove(path);
    return found;
}

QString resolveCaseByListing(const QString& path) {
    const bool absolute = path.startsWith('/');
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    int i = 0;
    for (; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString dir = current.isEmpty() ? QStringLiteral(".") : current;
        QString candidate = current.isEmpty() ? part : QDir(current).filePath(part);
        if (part == "." || part == ".." || QFileInfo::exists(candidate)) {
            current = candidate;
            continue;
        }
        QString found;
        const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) { found = e; break; }
        // The first component with no match ends the search, and i stays on it so that the loop
        // below appends it and what follows.
        if (found.isEmpty()) break;
        current = current.isEmpty() ? found : QDir(current).filePath(found);
    }
    for (; i < parts.size(); ++i) current = current.isEmpty() ? parts[i] : QDir(current).filePath(parts[i]);
    return current;
}

}  // namespace

void setStationHome(const QString& folder) {
    Tables& t = tables();
    // home is set first because loadTables reads Platform.ini from it; an empty folder leaves both
    // tables empty.
    t.home = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    loadTables(t);
}

QString stationHome() { return tables().home; }

QString localPath(const QString& input) {
    if (input.isEmpty()) return input;
    QString p = input;
    p.replace('\\', '/');
    if (p.startsWith("//")) {  // \\host\share\rest
        const QStringList parts = p.mid(2).split('/', Qt::SkipEmptyParts);
        // \\Srv\Data\x becomes the folder of that share plus /x; a host without a share stays a
        // plain path.
        if (parts.size() >= 2) {
            QString out = shareFolder(parts[0], parts[1]);
            for (int i = 2; i < parts.size(); ++i) out += '/' + parts[i];
            p = out;
        }
    } else if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {  // C:\rest or C:rest
        // "C:x" is taken from the drive's root just like "C:\x": no current folder per drive is
        // kept.
        QString rest = p.mid(2);
        while (rest.startsWith('/')) rest.remove(0, 1);
        p = driveFolder(p[0]);
        if (!rest.isEmpty()) p += '/' + rest;
    }
    // Collapse duplicate separators that concatenation leaves ("root/" + "/DataBase").
    while (p.contains("//")) p.replace("//", "/");
    // The length test keeps the root "/" itself.
    if (p.size() > 1 && p.endsWith('/')) p.chop(1);
    return resolveCase(p);
}

QString windowsPath(const QString& local) {
    if (local.isEmpty()) return local;
    const QString path = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
    const Tables& t = tables();
    const QString base = t.home.isEmpty() ? QDir::currentPath() : t.home;
    QList<QPair<QString, QString>> roots;  // local folder, Windows prefix
    for (const auto& [letter, folder] : stationDrives()) roots.append({folder, QString(letter) + ":"});
    for (auto it = t.shares.begin(); it != t.shares.end(); ++it) roots.append({it.value(), "\\\\" + it.key()});
    const QDir shares(QDir(base).filePath("Shares"));
    for (const QString& host : shares.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& share : QDir(shares.filePath(host)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!t.shares.contains(host + "\\" + share))
                roots.append({QDir(shares.filePath(host)).filePath(share), "\\\\" + host + "\\" + share});
    QString best, prefix;
    for (const auto& [folder, windows] : roots) {
        const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // The added '/' keeps a folder Drives/C2 from counting as inside Drives/C.
        if ((path == f || path.startsWith(f + '/')) && f.size() > best.size()) {
            best = f;
            prefix = windows;
        }
    }
    if (best.isEmpty()) return local;
    QString rest = path.mid(best.size());
    rest.replace('/', '\\');
    // The drive's own folder gives "C:\" with the separator, because "C:" alone means the drive's
    // current folder in Windows.
    return rest.isEmpty() ? prefix + "\\" : prefix + rest;
}

QList<QPair<QChar, QString>> stationDrives() {
    const Tables& t = tables();
    QList<QPair<QChar, QString>> out;
    for (auto it = t.drives.begin(); it != t.drives.end(); ++it) out.append({it.key().at(0), it.value()});
    const QString base = t.home.isEmpty() ? QDir::currentPath() : t.home;
    const QDir drives(QDir(base).filePath("Drives"));
    for (const QString& d : drives.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.size() == 1 && d[0].isLetter() && !t.drives.contains(d.toUpper())) out.append({d.at(0).toUpper(), drives.filePath(d)});
    // QHash has no fixed order, so the sort makes the list the same each time.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

QString joinPath(const QString& folder, const QString& tail) {
    QString f = folder, t = tail;
    while (f.endsWith('/') || f.endsWith('\\')) f.chop(1);
    while (t.startsWith('/') || t.startsWith('\\')) t.remove(0, 1);
    if (f.isEmpty()) return t;
    if (t.isEmpty()) return f;
    return f + '/' + t;
}

bool fileExists(const QString& path) { return QFileInfo(localPath(path)).isFile(); }

bool folderExists(const QString& path) { return QFileInfo(localPath(path)).isDir(); }

void makeFolders(const QString& path) {
    // Mapping first reuses existing folders whatever their case, so no second folder differing
    // only in case is made; mkpath also succeeds when the folder is already there.
    const QString p = localPath(path);
    if (!QDir().mkpath(p)) throw AppError(ErrNo::PathNotFound, "Path not found: " + p);
}

}  // namespace platform
