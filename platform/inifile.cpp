#include "platform/inifile.h"

#include "platform/apperror.h"
#include "platform/filelock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

#include <optional>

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

// One line of the file as stored: its bytes and its own line end ("" on a last line without one).
struct Line {
    QByteArray body;
    QByteArray eol;
};

struct Document {
    QVector<Line> lines;
    QByteArray newline = "\r\n";  // for lines we add: the file's own style

    static Document parse(const QByteArray& bytes) {
        Document d;
        bool sawCrLf = false, sawBareLf = false;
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
            }
            d.lines.push_back({bytes.mid(start, i - start), bytes.mid(i, end - i)});
            start = end;
            i = end - 1;
        }
        if (start < n) d.lines.push_back({bytes.mid(start), QByteArray()});
        if (sawBareLf && !sawCrLf) d.newline = "\n";
        return d;
    }

    QByteArray bytes() const {
        QByteArray out;
        for (const Line& l : lines) out += l.body + l.eol;
        return out;
    }

    static std::optional<QString> sectionName(const QByteArray& body) {
        const QString t = trimBlanks(decode1252(body));
        if (!t.startsWith('[')) return std::nullopt;
        qsizetype close = t.lastIndexOf(']');
        if (close < 1) close = t.size();
        return trimBlanks(t.mid(1, close - 1));
    }

    // Key name and raw value of a key line.
    static std::optional<std::pair<QString, QString>> keyLine(const QByteArray& body) {
        const QString t = decode1252(body);
        const QString lead = trimBlanks(t);
        if (lead.isEmpty() || lead.startsWith(';') || lead.startsWith('[')) return std::nullopt;
        const qsizetype eq = t.indexOf('=');
        if (eq < 0) return std::nullopt;
        return std::make_pair(trimBlanks(t.left(eq)), t.mid(eq + 1));
    }

    int findSection(const QString& section) const {
        for (int i = 0; i < lines.size(); ++i)
            if (auto s = sectionName(lines[i].body); s && s->compare(section, Qt::CaseInsensitive) == 0) return i;
        return -1;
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
        if (s < 0) return std::nullopt;
        const int k = findKey(s, key);
        if (k < 0) return std::nullopt;
        QString v = trimBlanks(keyLine(lines[k].body)->second);
        if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
        return v.left(kMaxValueLength);
    }

    // Makes sure the last line is ended before appending after it.
    void endLastLine() {
        if (!lines.isEmpty() && lines.back().eol.isEmpty()) lines.back().eol = newline;
    }

    void set(const QString& section, const QString& key, const QString& value) {
        const QByteArray entryValue = encode1252(value);
        const int s = findSection(section);
        if (s < 0) {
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

QString lockFileFor(const QString& localFile) {
    const QFileInfo fi(localFile);
    return fi.absolutePath() + "/." + fi.fileName().toLower() + ".lock";
}

// The file's bytes; empty when it does not exist. Throws when it exists but cannot be read.
QByteArray load(const QString& localFile) {
    QFile f(localFile);
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::PermissionDenied, "Permission denied: " + localFile);
    return f.readAll();
}

bool tryLoad(const QString& localFile, QByteArray& out) {
    QFile f(localFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return true;
}

void save(const QString& localFile, const QByteArray& bytes) {
    QSaveFile f(localFile);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + localFile + ": " + f.errorString());
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw AppError(ErrNo::PermissionDenied, "Cannot write " + localFile + ": " + f.errorString());
}

void checkNames(const QString& section, const QString& key) {
    auto bad = [](const QString& s) { return s.contains('\r') || s.contains('\n'); };
    if (trimBlanks(section).isEmpty() || bad(section) || section.contains(']'))
        throw AppError(ErrNo::InvalidProcedureCall, "Invalid INI section name: " + section);
    const QString k = trimBlanks(key);
    if (k.isEmpty() || bad(key) || key.contains('=') || k.startsWith(';') || k.startsWith('['))
        throw AppError(ErrNo::InvalidProcedureCall, "Invalid INI key name: " + key);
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
    if (after != before) save(local, after);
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
    QByteArray bytes;
    if (tryLoad(localPath(file), bytes))
        if (auto v = Document::parse(bytes).value(section, key)) return *v;
    return readDefault(defaultValue);
}

QStringList readKeys(const QString& file, const QString& section, const QStringList& keys,
                     const QString& defaultValue) {
    QByteArray bytes;
    const Document doc = tryLoad(localPath(file), bytes) ? Document::parse(bytes) : Document{};
    const QString missing = readDefault(defaultValue);
    QStringList values;
    values.reserve(keys.size());
    for (const QString& key : keys) values << doc.value(section, key).value_or(missing);
    return values;
}

void write(const QString& file, const QString& section, const QString& key, const QString& value) {
    checkNames(section, key);
    underLock(file, [&](Document& d) {
        d.set(section, key, oneLine(value));
        return true;
    });
}

bool compareAndSet(const QString& file, const QString& section, const QString& key, const QString& expected,
                   const QString& newValue) {
    checkNames(section, key);
    return underLock(file, [&](Document& d) {
        if (d.value(section, key).value_or(QString()) != expected) return false;
        d.set(section, key, oneLine(newValue));
        return true;
    });
}

bool deleteKey(const QString& file, const QString& section, const QString& key) {
    if (!fileExists(file)) return false;
    return underLock(file, [&](Document& d) {
        const int s = d.findSection(section);
        const int k = s < 0 ? -1 : d.findKey(s, key);
        if (k < 0) return false;
        d.lines.remove(k);
        return true;
    });
}

bool deleteSection(const QString& file, const QString& section) {
    if (!fileExists(file)) return false;
    return underLock(file, [&](Document& d) {
        const int s = d.findSection(section);
        if (s < 0) return false;
        d.lines.remove(s, d.sectionEnd(s) - s);
        return true;
    });
}

}  // namespace platform::ini
