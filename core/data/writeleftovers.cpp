#include "core/data/writeleftovers.h"

#include "core/base/errorlog.h"
#include "platform/database.h"
#include "platform/filelock.h"
#include "platform/inifile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr qint64 kJournalQuietSeconds = 60;

bool staleIniCopy(const QString& path, const QString& iniFile) {
    try {
        // Holding the file's change lock: no writer is busy with it, nor can one start meanwhile.
        const platform::FileLock lock(platform::ini::lockFileFor(iniFile), 0);
        return QFile::remove(path);
    } catch (const AppError&) {
        return false;  // being written now
    }
}

// A super-journal lists the journals of its transaction, each ended by a NUL; the journal of a
// database is its name with "-journal".
bool staleSuperJournal(const QString& path, const QString& mainDatabase) {
    const QFileInfo info(path);
    if (info.lastModified().secsTo(QDateTime::currentDateTime()) < kJournalQuietSeconds) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray body = f.read(1 << 20);
    f.close();
    QStringList databases{mainDatabase};
    for (const QByteArray& child : body.split('\0')) {
        if (child.isEmpty()) continue;
        const QString journal = QFile::decodeName(child);
        if (QFileInfo::exists(journal)) return false;  // a hot journal: SQLite rolls it back and clears up
        if (journal.endsWith(QLatin1String("-journal"))) databases << journal.chopped(8);
    }
    for (const QString& db : databases)
        if (platform::sqliteFileLockedElsewhere(db)) return false;
    return QFile::remove(path);
}

}  // namespace

int clearStaleWriteLeftovers(const QString& folder) {
    static const QRegularExpression iniCopy(QStringLiteral("^(.+\\.ini)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression superJournal(QStringLiteral("^(.+)-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    int removed = 0;
    try {
        QDirIterator it(folder, {QStringLiteral("*.ini.??????"), QStringLiteral("*-mj?????????")},
                        QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName();
            const QString dir = it.fileInfo().absolutePath() + QLatin1Char('/');
            if (const auto m = iniCopy.match(name); m.hasMatch()) {
                if (staleIniCopy(path, dir + m.captured(1))) ++removed;
            } else if (const auto j = superJournal.match(name); j.hasMatch()) {
                if (staleSuperJournal(path, dir + j.captured(1))) ++removed;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("clearStaleWriteLeftovers"));
    }
    return removed;
}
