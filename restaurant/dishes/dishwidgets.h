#pragma once
// Small builders shared by the dish, category and variant windows.
#include <QString>

class QListWidget;
class QPushButton;
class QWidget;

// A push button with its control name and caption.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);
// Fills the file list with the files of a folder (system form), by name.
void listFolderFiles(QListWidget* list, const QString& folder);
// Fills the folder list with ".." and the subfolders of a folder (system form), by name.
void listSubfolders(QListWidget* list, const QString& folder);
// The folder an entry of that list leads to: ".." the parent, else the subfolder.
QString folderOfEntry(const QString& folder, const QString& entry);
