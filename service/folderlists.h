#pragma once
// The folder and file lists of the import windows: a folder (system form) shown as its
// subfolders (".." first) and its files matching a pattern. The entry a click names is
// folderOfEntry (restaurant/dishes/dishwidgets.h).
#include <QString>
#include <QStringList>

class QListWidget;

// Lists folder's subfolders in folders and its files matching patterns (all when empty) in
// files; returns the folder in the system's form, without a trailing "\". AppError 76 when the
// folder cannot be read (the lists are left as they were).
QString showFolder(const QString& folder, QListWidget* folders, QListWidget* files, const QStringList& patterns = {});
// Lists only the files of folder. AppError 76 when it cannot be read.
void showFiles(const QString& folder, QListWidget* files, const QStringList& patterns = {});
