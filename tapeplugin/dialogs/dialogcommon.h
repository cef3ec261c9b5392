#pragma once
// Touch sizes shared by the plug-in's dialogs.
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <functional>

namespace tape {

constexpr int kTouchRow = 44;     // height of a key, list or box a finger presses
constexpr int kTouchKeyWidth = 120;

// OK, Cancel and (when `help` is given) Help keys sized for a finger; OK accepts the dialog,
// Cancel rejects it.
QDialogButtonBox* makeDialogKeys(QDialog* dialog, const std::function<void()>& help);
void makeTouchSized(QWidget* control);

}  // namespace tape
