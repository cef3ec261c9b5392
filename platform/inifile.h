#pragma once
// INI files with the Windows profile rules.
//
// Reading: sections and keys ignore case; the first matching section and key count; blanks
// around names (in the file and as asked for) and values are dropped; keys before the first
// section header belong to the section named ""; a value wrapped in matching quotes (" or ') loses
// them; lines starting with ';' and lines without '=' are not keys; a value is cut at 254
// characters; a present key with an empty value reads as empty; a missing file, section or key
// gives the default (its trailing blanks dropped and cut the same way).
//
// Writing: the file and the section are created when missing (a new section goes at the end of
// the file, a new key after the last line of its section); an existing key is replaced on its own
// line and every other byte of the file is kept. A value never spans lines: CR and LF become
// blanks. The file's own line ends (CR LF, LF or CR) are kept; new files get CR LF. Text is
// Windows-1252; a section or key name the code page cannot hold is refused.
//
// Every change happens under an exclusive lock on the sidecar file ".<file name lower-cased>.lock"
// in the same folder (see FileLock) and replaces the file atomically (temporary file, rename), so
// readers take no lock and always see a whole file. Failures throw AppError: 76 the folder is
// missing, 70 the file is read-only, cannot be written or stays locked, 5 a bad section or key name.
// Paths go through localPath().
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::ini {

constexpr int kMaxValueLength = 254;

QString read(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// The values of several keys of one section from a single reading of the file, in the order of
// keys, each by the rules of read().
QStringList readKeys(const QString& file, const QString& section, const QStringList& keys,
                     const QString& defaultValue);

void write(const QString& file, const QString& section, const QString& key, const QString& value);

// Under the file's lock: when the key's current value (a missing file, section or key reads as
// empty) equals expected exactly, writes newValue and returns true; otherwise changes nothing.
bool compareAndSet(const QString& file, const QString& section, const QString& key, const QString& expected,
                   const QString& newValue);

// Under the file's lock, one reading and one writing: decide reads the current values with get
// (section, key; a missing file, section or key reads as empty) and names the values to write
// with set. Returns what decide returned; nothing is written when it set nothing.
using IniGet = std::function<QString(const QString& section, const QString& key)>;
using IniSet = std::function<void(const QString& section, const QString& key, const QString& value)>;
bool update(const QString& file, const std::function<bool(const IniGet& get, const IniSet& set)>& decide);

// The sidecar file whose lock every change of localFile is made under.
QString lockFileFor(const QString& localFile);

// While a ReadScope lives, each file is looked at once: later reads of it are served from what
// that first read found, except after this process changed it. Reads outside a scope see every
// change at once (the parsed file is kept between reads while the file stays the same).
class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};

// Remove a key's line, or a section's header with every line up to the next section.
// False when there was nothing to remove.
bool deleteKey(const QString& file, const QString& section, const QString& key);
bool deleteSection(const QString& file, const QString& section);

}  // namespace platform::ini
