/*
 * Creates push buttons that carry an object name and a caption, and refills a list widget with a
 * folder's files in name order.
 */
#include "restaurant/dishwidgets.h"

#include "platform/paths.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void listFolderFiles(QListWidget* list, const QString& folder) {
    list->clear();
    const QDir dir(platform::localPath(folder));
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) list->addItem(f);
}
