#pragma once
// Parts the designer's small dialogs share: a fixed dialog with a title bar only, and keys big
// enough for a finger.
//
// A title bar without buttons is the dialog's own: window managers (openbox among them) put their
// buttons on every title bar they draw, whatever the window asks, so the dialog asks for none and
// draws its caption strip and border itself. The strip shows the window title and moves the window.
#include <QSize>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace labeldesigner {

void setUpFixedDialog(QDialog& dialog, const char* name, const QString& title);
// The frame of setUpFixedDialog alone: the caption strip ("CaptionBar", its text "CaptionText")
// and the border, above the dialog's own layout.
void useOwnTitleBar(QDialog& dialog);
QPushButton* addTouchButton(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption,
                            QSize minimum = QSize(110, 44));

}  // namespace labeldesigner
