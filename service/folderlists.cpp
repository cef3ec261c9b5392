/*
 * Reads the folder first and touches the widgets last, so an error thrown by readable leaves both
 * lists with their old entries. The two public functions share the same folder check and the same
 * sorting, which ignores case.
 */
#include "service/folderlists.h"

#include "platform/apperror.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

QDir readable(const QString& folder) {
    const QString local = platform::localPath(folder);
    if (!QFileInfo(local).isDir()) throw AppError(76, QStringLiteral("Percorso non trovato: ") + folder);
    return QDir(local);
}

QStringList filesOf(const QDir& dir, const QStringList& patterns) {
    return dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QString showFolder(const QString& folder, QListWidget* folders, QListWidget* files, const QStringList& patterns) {
    const QDir dir = readable(folder);
    // The loop stops at three characters to keep a drive root whole: "C:\Dati\" becomes "C:\Dati",
    // but "C:\" stays, because "C:" alone means the current folder of that drive.
    QString shown = platform::windowsPath(dir.path());
    while (shown.endsWith(QLatin1Char('\\')) && shown.size() > 3) shown.chop(1);
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QStringList names = filesOf(dir, patterns);
    folders->clear();
    folders->addItem(QStringLiteral(".."));
    folders->addItems(subfolders);
    files->clear();
    files->addItems(names);
    return shown;
}

void showFiles(const QString& folder, QListWidget* files, const QStringList& patterns) {
    const QStringList names = filesOf(readable(folder), patterns);
    files->clear();
    files->addItems(names);
}
