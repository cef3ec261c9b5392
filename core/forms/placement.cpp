/*
 * Creates each control as a child of the given parent, which owns and deletes it, then names it
 * and sets its geometry in twips. The functions keep no state and connect no signals, so the
 * caller wires up the returned pointer and must not use it after the parent is gone. A control
 * added to a parent already on screen stays hidden until it is shown.
 */
#include "core/forms/placement.h"
#include "core/forms/form.h"
#include "core/forms/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* l = named(new QLabel(text, parent), name);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QLineEdit* placedTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* t = named(new QLineEdit(parent), name);
    setTwipsGeometry(t, left, top, width, height);
    return t;
}

QComboBox* placedCombo(QWidget* parent, const QString& name, bool editable, int left, int top, int width, int height) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    setTwipsGeometry(c, left, top, width, height);
    return c;
}

QPushButton* placedKey(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height) {
    auto* b = named(new QPushButton(text, parent), name);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}
