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
// F1 (and the keyboard's Help key) anywhere in the dialog runs `help`; the dialog takes the key
// before a program-wide F1 shortcut of the host would.
void installHelpKey(QDialog* dialog, std::function<void()> help);

}  // namespace tape
