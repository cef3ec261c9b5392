#pragma once
// Small builders of the stock window's controls: an editable combo, a key, a caption over its field.
#include "core/forms/form.h"
#include "core/forms/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

inline QComboBox* stockCombo(QWidget* parent, const char* name, bool editable = true) {
    auto* c = namedControl<QComboBox>(parent, QString::fromLatin1(name));
    c->setEditable(editable);
    return c;
}

inline QPushButton* stockKey(QWidget* parent, const char* name, const char* caption) {
    return namedControl<QPushButton>(parent, QString::fromLatin1(name), QString::fromUtf8(caption));
}

// A caption over its field.
inline void captioned(QWidget* parent, const char* caption, QWidget* field, int left, int top, int width) {
    auto* l = namedControl<QLabel>(parent, QStringLiteral("LblCaption"), QString::fromUtf8(caption));
    setTwipsGeometry(l, left, top, width, 270);
    setTwipsGeometry(field, left, top + 345, width, 450);
}
