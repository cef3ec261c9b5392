/*
 * Keeps a window's sink as a dynamic property on the window itself, which focusSink reads back to
 * move the focus.
 */
#include "core/forms/focussink.h"

#include <QVariant>
#include <QWidget>

namespace {
const char* const kSinkProperty = "ordalisFocusSink";
}

void setFocusSink(QWidget* window, QWidget* box) {
    box->setMaximumSize(1, 1);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    window->setProperty(kSinkProperty, QVariant::fromValue(static_cast<QObject*>(box)));  // a child of the window
}

void focusSink(const QWidget* window) {
    // Null for a window never given a sink, and the call then does nothing.
    auto* box = qobject_cast<QWidget*>(window->property(kSinkProperty).value<QObject*>());
    if (box && window->isVisible() && box->isEnabled()) box->setFocus();
}
