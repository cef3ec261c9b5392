#include "platform/inifile.h"

#include "platform/apperror.h"
#include "platform/filelock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QVector>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace platform::ini {
namespace {

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// A value as read: blanks around it dropped, matching quotes removed, cut to the longest value.
QString cleanValue(const QString& raw) {
    QString v = trimBlanks(raw);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
    return v.left(kMaxValueLength);
}

// One line of the file as stored: its bytes and its own line end ("" on a last line without one).
struct Line {
    QByteArray body;
    QByteArray eol;
};

struct Document {
    QVector<Line> lines;
    QByteArray newline = "\r\n";  // for lines we add: the file's own style

    static Document parse(const QByteArray& bytes) {
        static const QByteArray crLf("\r\n"), lf("\n"), cr("\r");  // shared, not copied per line
        Document d;
        bool sawCrLf = false, sawBareLf = false, sawBareCr = false;
        qsizetype start = 0;
        const qsizetype n = bytes.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char c = bytes[i];
            if (c != '\n' && c != '\r') continue;
            qsizetype end = i + 1;
            if (c == '\r' && end < n && bytes[end] == '\n') {
                ++end;
                sawCrLf = true;
            } else if (c == '\n') {
                sawBareLf = true;
            } else {
                sawBareCr = true;
            }
            d.lines.push_back({bytes.mid(start, i - start), end - i == 2 ? crLf : c == '\n' ? lf : cr});
            start = end;
            i = end - 1;
        }
        if (start < n) d.lines.push_back({bytes.mid(start), QByteArray()});
        if (!sawCrLf && sawBareLf) d.newline = "\n";
        else if (!sawCrLf && sawBareCr) d.newline = "\r";
        return d;
    }

    QByteArray bytes() const {
        QByteArray out;
        for (const Line& l : lines) out += l.body + l.eol;
        return out;
    }

    // The first byte that is not a blank; kBlankLine on a blank line. A NUL byte is a byte like
    // any other, as the reading index takes it: a key that begins with one is found, compared and
    // replaced alike.
    static constexpr int kBlankLine = -1;
    static int lead(const QByteArray& body) {
        for (char c : body)
            if (!isBlank(c)) return static_cast<unsigned char>(c);
        return kBlankLine;
    }

    static std::optional<QString> sectionName(const QByteArray& body) {
        if (lead(body) != '[') return std::nullopt;
        const QString t = trimBlanks(decode1252(body));
        if (!t.startsWith('[')) return std::nullopt;
        qsizetype close = t.lastIndexOf(']');
        if (close < 1) close = t.size();
        return trimBlanks(t.mid(1, close - 1));
    }

    // Key name and raw value of a key line.
    static std::optional<std::pair<QString, QString>> keyLine(const QByteArray& body) {
        const int first = lead(body);
        if (first == kBlankLine || first == ';' || first == '[' || !body.contains('=')) return std::nullopt;
        const QString t = decode1252(body);
        const QString lead = trimBlanks(t);
        if (lead.isEmpty() || lead.startsWith(';') || lead.startsWith('[')) return std::nullopt;
        const qsizetype eq = t.indexOf('=');
        if (eq < 0) return std::nullopt;
        return std::make_pair(trimBlanks(t.left(eq)), t.mid(eq + 1));
    }

    // The index of the section's header line; kLeading for the empty name, which stands for the
    // lines before the first header; kNone when there is no such section.
    static constexpr int kLeading = -1;
    static constexpr int kNone = -2;
    int findSection(const QString& section) const {
        if (section.isEmpty()) return kLeading;
        for (int i = 0; i < lines.size(); ++i)
            if (auto s = sectionName(lines[i].body); s && s->compare(section, Qt::CaseInsensitive) == 0) return i;
        return kNone;
    }

    // The line after the last one of the section whose header is at index header.
    int sectionEnd(int header) const {
        int i = header + 1;
        while (i < lines.size() && !sectionName(lines[i].body)) ++i;
        return i;
    }

    int findKey(int header, const QString& key) const {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (auto k = keyLine(lines[i].body); k && k->first.compare(key, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    std::optional<QString> value(const QString& section, const QString& key) const {
        const int s = findSection(section);
        if (s == kNone) return std::nullopt;
        const int k = findKey(s, key);
        if (k < 0) return std::nullopt;
        return cleanValue(keyLine(lines[k].body)->second);
    }

    // Makes sure the last line is ended before appending after it.
    void endLastLine() {
        if (!lines.isEmpty() && lines.back().eol.isEmpty()) lines.back().eol = newline;
    }

    void set(const QString& section, const QString& key, const QString& value) {
        const QByteArray entryValue = encode1252(value);
        const int s = findSection(section);
        if (s == kNone) {
            endLastLine();
            lines.push_back({"[" + encode1252(section) + "]", newline});
            lines.push_back({encode1252(key) + "=" + entryValue, newline});
            return;
        }
        if (const int k = findKey(s, key); k >= 0) {
            QByteArray name = lines[k].body.left(lines[k].body.indexOf('='));  // the key as spelt in the file
            while (!name.isEmpty() && isBlank(name.front())) name.remove(0, 1);
            while (!name.isEmpty() && isBlank(name.back())) name.chop(1);
            lines[k].body = name + "=" + entryValue;
            return;
        }
        // After the last non-blank line of the section, before the blank lines that part it from the next.
        int at = sectionEnd(s);
        while (at > s + 1 && trimBlanks(decode1252(lines[at - 1].body)).isEmpty()) --at;
        if (lines[at - 1].eol.isEmpty()) lines[at - 1].eol = newline;
        lines.insert(at, {encode1252(key) + "=" + entryValue, newline});
    }
};

bool tryLoad(const QString& localFile, QByteArray& out) {
    QFile f(localFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return true;
}

// ---- Reading through a cache of parsed files --------------------------------------------------
//
// A read looks a key up in the file's index, built once from the file's bytes and kept while the
// file's identity, size and change times stay the same. A file changed within kRacyMs of being
// indexed may change again within the file system's timestamp granularity without its times
// moving: its bytes are kept and compared on every use until that window has passed. Our own
// changes drop the entry; other processes replace the file (new identity) or change its times.

constexpr qint64 kRacyMs = 2500;
constexpr int kCachedFiles = 16;

struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0, ctimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QByteArray& encodedPath) {
    struct stat st {};
    if (::stat(encodedPath.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_dev, st.st_ino, static_cast<qint64>(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

qint64 nowNs() { return QDateTime::currentMSecsSinceEpoch() * 1000000; }

// Where each section of a file stands, by case-folded name (the first of a name counts; the
// lines before the first header are the section ""); a section's keys are gathered the first
// time it is asked for. Values are kept raw (see Document::value).
class Index {
public:
    static std::shared_ptr<const Index> build(const QByteArray& bytes) {
        auto ix = std::make_shared<Index>();
        ix->bytes_ = bytes;
        const char* p = bytes.constData();
        const qsizetype n = bytes.size();
        Range* current = &ix->ranges_[QString()];
        *current = {0, n};
        qsizetype start = 0;
        while (start < n) {
            qsizetype end = start;
            while (end < n && p[end] != '\n' && p[end] != '\r') ++end;
            const qsizetype next = end + (end + 1 < n && p[end] == '\r' && p[end + 1] == '\n' ? 2 : 1);
            qsizetype b = start, e = end;
            while (b < e && isBlank(p[b])) ++b;
            while (e > b && isBlank(p[e - 1])) --e;
            if (b < e && p[b] == '[') {
                if (current) current->end = start;
                qsizetype close = e - 1;
                while (close > b && p[close] != ']') --close;
                if (close <= b) close = e;
                const QString name = fold(QByteArray(p + b + 1, close - b - 1));
                current = ix->ranges_.contains(name) ? nullptr : &ix->ranges_[name];
                if (current) *current = {next, n};
            }
            start = next;
        }
        return ix;
    }

    std::optional<QString> value(const QString& section, const QString& key) const {
        const QString name = section.toCaseFolded();
        const auto r = ranges_.constFind(name);
        if (r == ranges_.cend()) return std::nullopt;
        QMutexLocker lock(&mutex_);
        auto k = keys_.find(name);
        if (k == keys_.end()) k = keys_.insert(name, keysIn(*r));
        const auto v = k->constFind(key.toCaseFolded());
        if (v == k->cend()) return std::nullopt;
        return cleanValue(decode1252(*v));
    }

private:
    struct Range {
        qsizetype begin = 0, end = 0;
    };

    static QString fold(const QByteArray& name) { return trimBlanks(decode1252(name)).toCaseFolded(); }

    QHash<QString, QByteArray> keysIn(const Range& r) const {
        QHash<QString, QByteArray> keys;
        const char* p = bytes_.constData();
        qsizetype start = r.begin;
        while (start < r.end) {
            qsizetype end = start;
            while (end < r.end && p[end] != '\n' && p[end] != '\r') ++end;
            qsizetype b = start;
            while (b < end && isBlank(p[b])) ++b;
            if (b < end && p[b] != ';' && p[b] != '[') {
                if (const char* eq = static_cast<const char*>(memchr(p + start, '=', end - start))) {
                    const QString key = fold(QByteArray(p + start, eq - (p + start)));
                    if (!keys.contains(key)) keys.insert(key, QByteArray(eq + 1, p + end - eq - 1));
                }
            }
            start = end + (end + 1 < r.end && p[end] == '\r' && p[end + 1] == '\n' ? 2 : 1);
        }
        return keys;
    }

    QByteArray bytes_;
    QHash<QString, Range> ranges_;
    mutable QMutex mutex_;
    mutable QHash<QString, QHash<QString, QByteArray>> keys_;
};

struct CacheEntry {
    Stamp stamp;
    std::shared_ptr<const Index> index;
    QByteArray bytes;       // kept while the entry is racy
    qint64 racyUntilNs = 0;
    quint64 trustedInScope = 0;
    quint64 lastUse = 0;
};

struct Cache {
    QMutex mutex;
    QHash<QString, CacheEntry> entries;
    quint64 uses = 0;
    int scopeDepth = 0;
    quint64 scopeId = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

void forget(const QString& localFile) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.entries.remove(localFile);
}

// The index of a file as it stands (empty for a missing one).
std::shared_ptr<const Index> indexOf(const QString& localFile) {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    CacheEntry* e = nullptr;
    if (auto it = c.entries.find(localFile); it != c.entries.end()) e = &*it;
    if (e && c.scopeDepth > 0 && e->trustedInScope == c.scopeId) {
        e->lastUse = ++c.uses;
        return e->index;
    }
    const QByteArray encoded = QFile::encodeName(localFile);
    const Stamp stamp = stampOf(encoded);
    QByteArray bytes;
    bool haveBytes = false;
    if (e && e->stamp == stamp) {
        bool same = true;
        if (e->racyUntilNs) {
            haveBytes = !stamp.exists || tryLoad(localFile, bytes);
            same = haveBytes && bytes == e->bytes;
            if (same && nowNs() > e->racyUntilNs) {
                e->racyUntilNs = 0;
                e->bytes.clear();
            }
        }
        if (same) {
            e->lastUse = ++c.uses;
            e->trustedInScope = c.scopeDepth > 0 ? c.scopeId : 0;
            return e->index;
        }
    }
    if (!haveBytes && stamp.exists && !tryLoad(localFile, bytes)) bytes.clear();
    CacheEntry fresh;
    fresh.stamp = stamp;
    fresh.index = Index::build(bytes);
    const qint64 changed = std::max(stamp.mtimeNs, stamp.ctimeNs);
    if (stamp.exists && nowNs() - changed < kRacyMs * 1000000) {
        fresh.racyUntilNs = changed + kRacyMs * 1000000;
        fresh.bytes = bytes;
    }
    fresh.lastUse = ++c.uses;
    fresh.trustedInScope = c.scopeDepth > 0 ? c.scopeId : 0;
    if (!e && c.entries.size() >= kCachedFiles) {
        auto oldest = c.entries.begin();
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        c.entries.erase(oldest);
    }
    c.entries.insert(localFile, fresh);
    return fresh.index;
}

// The file's bytes; empty when it does not exist. Throws when it exists but cannot be read.
QByteArray load(const QString& localFile) {
    QFile f(localFile);
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::PermissionDenied, "Permission denied: " + localFile);
    return f.readAll();
}

void save(const QString& localFile, const QByteArray& bytes) {
    QSaveFile f(localFile);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + localFile + ": " + f.errorString());
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + localFile + ": " + f.errorString());
}

// Names as the profile functions take them: without the blanks around them.
struct Names {
    QString section, key;
};
Names names(const QString& section, const QString& key) { return {trimBlanks(section), trimBlanks(key)}; }

// Refuses names that cannot be written: empty, spanning lines, breaking the line's syntax, or
// holding characters the code page has no byte for (they would be stored as '?' and collide).
Names checkNames(const QString& rawSection, const QString& rawKey) {
    const auto [section, k] = names(rawSection, rawKey);
    auto bad = [](const QString& s) { return s.contains('\r') || s.contains('\n') || !fits1252(s); };
    if (section.isEmpty() || bad(section) || section.contains(']'))
        throw AppError(ErrNo::InvalidProcedureCall, "Invalid INI section name: " + section);
    if (k.isEmpty() || bad(k) || k.contains('=') || k.startsWith(';') || k.startsWith('['))
        throw AppError(ErrNo::InvalidProcedureCall, "Invalid INI key name: " + rawKey);
    return {section, k};
}

QString oneLine(QString value) {
    value.replace('\r', ' ').replace('\n', ' ');
    return value;
}

// Runs change on the parsed file under its lock and saves the result when it differs.
template <typename Change>
auto underLock(const QString& file, Change change) {
    const QString local = localPath(file);
    if (!QFileInfo(QFileInfo(local).absolutePath()).isDir())
        throw AppError(ErrNo::PathNotFound, "Path not found: " + local);
    FileLock lock(lockFileFor(local));
    const QByteArray before = load(local);
    Document doc = Document::parse(before);
    const auto result = change(doc);
    const QByteArray after = doc.bytes();
    if (after != before) {
        forget(local);
        save(local, after);
    }
    return result;
}

}  // namespace

namespace {

// The default as a missing key reads: without trailing blanks, cut like a value.
QString readDefault(QString d) {
    while (!d.isEmpty() && isBlank(d.back())) d.chop(1);
    return d.left(kMaxValueLength);
}

}  // namespace

QString read(const QString& file, const QString& section, const QString& key, const QString& defaultValue) {
    return readKeys(file, section, {key}, defaultValue).front();
}

QStringList readKeys(const QString& file, const QString& rawSection, const QStringList& keys,
                     const QString& defaultValue) {
    const std::shared_ptr<const Index> doc = indexOf(localPath(file));
    const QString section = trimBlanks(rawSection);
    const QString missing = readDefault(defaultValue);
    QStringList values;
    values.reserve(keys.size());
    for (const QString& key : keys) values << doc->value(section, trimBlanks(key)).value_or(missing);
    return values;
}

void write(const QString& file, const QString& rawSection, const QString& rawKey, const QString& value) {
    const Names n = checkNames(rawSection, rawKey);
    underLock(file, [&](Document& d) {
        d.set(n.section, n.key, oneLine(value));
        return true;
    });
}

bool compareAndSet(const QString& file, const QString& rawSection, const QString& rawKey, const QString& expected,
                   const QString& newValue) {
    const Names n = checkNames(rawSection, rawKey);
    return underLock(file, [&](Document& d) {
        if (d.value(n.section, n.key).value_or(QString()) != expected) return false;
        d.set(n.section, n.key, oneLine(newValue));
        return true;
    });
}

bool update(const QString& file, const std::function<bool(const IniGet& get, const IniSet& set)>& decide) {
    return underLock(file, [&](Document& d) {
        const IniGet get = [&d](const QString& section, const QString& key) {
            const Names n = checkNames(section, key);
            return d.value(n.section, n.key).value_or(QString());
        };
        const IniSet set = [&d](const QString& section, const QString& key, const QString& value) {
            const Names n = checkNames(section, key);
            d.set(n.section, n.key, oneLine(value));
        };
        return decide(get, set);
    });
}

bool deleteKey(const QString& file, const QString& rawSection, const QString& rawKey) {
    if (!fileExists(file)) return false;
    const Names n = names(rawSection, rawKey);
    return underLock(file, [&](Document& d) {
        const int s = d.findSection(n.section);
        const int k = s == Document::kNone ? -1 : d.findKey(s, n.key);
        if (k < 0) return false;
        d.lines.remove(k);
        return true;
    });
}

bool deleteSection(const QString& file, const QString& rawSection) {
    const QString section = trimBlanks(rawSection);
    if (section.isEmpty() || !fileExists(file)) return false;
    return underLock(file, [&](Document& d) {
        const int s = d.findSection(section);
        if (s < 0) return false;
        d.lines.remove(s, d.sectionEnd(s) - s);
        return true;
    });
}

QString lockFileFor(const QString& localFile) {
    const QFileInfo fi(localFile);
    return fi.absolutePath() + "/." + fi.fileName().toLower() + ".lock";
}

ReadScope::ReadScope() {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    if (c.scopeDepth++ == 0) ++c.scopeId;
}

ReadScope::~ReadScope() {
    Cache& c = cache();
    QMutexLocker lock(&c.mutex);
    --c.scopeDepth;
}

}  // namespace platform::ini
