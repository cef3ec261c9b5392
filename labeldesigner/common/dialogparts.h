#pragma once
// Parts the designer's small dialogs share: a fixed dialog with a title bar only, and keys big
// enough for a finger.
#include <QSize>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace labeldesigner {

void setUpFixedDialog(QDialog& dialog, const char* name, const QString& title);
QPushButton* addTouchButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption,
                            QSize minimum = QSize(110, 44));

}  // namespace labeldesigner
