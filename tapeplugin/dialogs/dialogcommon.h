#pragma once
// Touch sizes shared by the plug-in's dialogs.
#include <QDialogButtonBox>
#include <QPushButton>
#include <functional>

namespace tape {

constexpr int kTouchRow = 44;     // height of a key, list or box a finger presses
constexpr int kTouchKeyWidth = 120;

// OK, Cancel and (when `help` is given) Help keys sized for a finger.
QDialogButtonBox* makeDialogKeys(QWidget* parent, bool withCancel, const std::function<void()>& help);
void makeTouchSized(QWidget* control);

}  // namespace tape
