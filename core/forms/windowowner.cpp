/*
 * Links top-level windows through QWindow's transient parent, after refusing any owner whose own
 * chain leads back to the window; releasing clears the link.
 */
#include "core/forms/windowowner.h"

#include <QVarLengthArray>
#include <QWidget>
#include <QWindow>

bool keepInFrontOf(QWidget& window, const QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    QWidget& self = *window.window();
    if (!top || top == &self) return false;
    // winId() forces the native window into being; a window not yet shown may have no
    // windowHandle() before that.
    if (!self.windowHandle()) (void)self.winId();
    if (!top->windowHandle()) (void)top->winId();
    QWindow* handle = self.windowHandle();
    QWindow* ownerHandle = top->windowHandle();
    if (!handle || !ownerHandle) return false;
    // The owner's own chain of owners; a ring made elsewhere ends the walk where it closes.
    QVarLengthArray<const QWindow*, 8> seen;
    for (const QWindow* w = ownerHandle; w && !seen.contains(w); w = w->transientParent()) {
        // With A already standing for B, asking B to stand for A walks from A to B, meets the
        // handle and refuses.
        if (w == handle) return false;
        seen.append(w);
    }
    handle->setTransientParent(ownerHandle);
    return true;
}

void releaseFromOwner(QWidget& window) {
    if (QWindow* handle = window.window()->windowHandle()) handle->setTransientParent(nullptr);
}
