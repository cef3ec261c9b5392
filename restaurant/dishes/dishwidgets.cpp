/*
 * Fills folder and file lists sorted by name and turns a clicked folder entry back into a path;
 * paths stay backslash strings and go through localPath only to read the disk.
 */
#include "restaurant/dishes/dishwidgets.h"

#include "core/forms/form.h"
#include "platform/paths.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    return namedControl<QPushButton>(parent, name, caption);
}

void listSubfolders(QListWidget* list, const QString& folder) {
    list->clear();
    list->addItem(QStringLiteral(".."));
    const QDir dir(platform::localPath(folder));
    for (const QString& f : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) list->addItem(f);
}

QString folderOfEntry(const QString& folder, const QString& entry) {
    if (entry != QLatin1String("..")) return folder + QLatin1Char('\\') + entry;
    // From "C:\Foto\Pizze" the entry ".." gives "C:\Foto"; a path with no backslash, or with one
    // only at its start, comes back unchanged.
    const qsizetype cut = folder.lastIndexOf(QLatin1Char('\\'));
    return cut > 0 ? folder.left(cut) : folder;
}

void listFolderFiles(QListWidget* list, const QString& folder) {
    list->clear();
    const QDir dir(platform::localPath(folder));
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) list->addItem(f);
}
