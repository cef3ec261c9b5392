#include "labeldesigner/common/dialogparts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace labeldesigner {

void setUpFixedDialog(QDialog& dialog, const char* name, const QString& title) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPushButton* addTouchButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption, QSize minimum) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(minimum);
    if (layout) layout->addWidget(b);
    return b;
}

}  // namespace labeldesigner
