#include "restaurant/dishes/dishwidgets.h"

#include "core/forms/form.h"
#include "platform/paths.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    return namedControl<QPushButton>(parent, name, caption);
}

void listFolderFiles(QListWidget* list, const QString& folder) {
    list->clear();
    const QDir dir(platform::localPath(folder));
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) list->addItem(f);
}
