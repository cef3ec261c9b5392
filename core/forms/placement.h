#pragma once
// Controls made for a window's layout: created on their parent, named for the look-ups by name,
// placed in twips.
//
//   QLineEdit* total = placedTextBox(frame, "txtTotale", 120, 360, 1800);
//   QPushButton* ok = placedKey(this, "cmdOk", "Conferma", 120, 900, 2400, 660);
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height = 300);
QLineEdit* placedTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height = 420);
QComboBox* placedCombo(QWidget* parent, const QString& name, bool editable, int left, int top, int width, int height = 420);
QPushButton* placedKey(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height);
