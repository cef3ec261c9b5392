#pragma once
// The supplier-order windows are laid out in pixels of the 1024x768 screen: a control placed at a
// pixel rectangle of its parent (kept in twips, 15 to a pixel, as every control is).
#include "core/forms/form.h"

namespace supplierorders {

constexpr int kPx = 15;

template <class T>
T* placeAt(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption = QString()) {
    return placedControl<T>(parent, QString::fromUtf8(name), caption, x * kPx, y * kPx, w * kPx, h * kPx);
}

// The place of a control in its control array, which its events carry.
inline void setIndex(QWidget* w, int i) { w->setProperty("Index", i); }

}  // namespace supplierorders
