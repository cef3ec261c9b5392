#pragma once
// The system's font dialog opened on a preset: the font chosen, nothing when it was cancelled.
// Windows keep it behind a replaceable chooser of their own, which tests set.
#include <QFont>
#include <optional>

std::optional<QFont> chooseFontOnScreen(const QFont& preset);
