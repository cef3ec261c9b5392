#pragma once
// The help callback every dialog of the plug-in gets from its opener: the dialog's window and the
// help topic.
#include <functional>

class QWidget;

namespace tape {

using DialogHelpCallback = std::function<void(QWidget* dialog, int topic)>;

}  // namespace tape
