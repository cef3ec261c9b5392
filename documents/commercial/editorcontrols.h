#pragma once
// Control makers of the editor FrmBollaMag's layout, in twips.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace commercial::editor {

inline QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    setTwipsGeometry(l, left, top, width, 300);
    return l;
}
inline QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    return placedControl<QLineEdit>(parent, QString::fromLatin1(name), QString(), left, top, width, 420);
}
inline QLineEdit* hiddenBox(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* t = named(new QLineEdit(text, parent), name);
    t->hide();
    return t;
}
inline QPushButton* key(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 540) {
    return placedControl<QPushButton>(parent, QString::fromLatin1(name), text, left, top, width, height);
}
inline QComboBox* combo(QWidget* parent, const char* name, bool editable, int left, int top, int width) {
    auto* c = placedControl<QComboBox>(parent, QString::fromLatin1(name), QString(), left, top, width, 420);
    c->setEditable(editable);
    return c;
}
inline ListView* listView(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, int>> columns) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = QString::fromLatin1(name);
    for (const auto& [text, width] : columns) m.addColumn(QString::fromUtf8(text), width);
    m.changed();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}
// A combo's text set to one space: the typed text of an editable combo, the blank entry of a
// pick-only one (added when missing).
inline void setBlank(QComboBox* c) {
    if (c->isEditable()) {
        c->setEditText(QStringLiteral(" "));
        return;
    }
    int i = c->findText(QStringLiteral(" "));
    if (i < 0) {
        c->addItem(QStringLiteral(" "));
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}
// A combo's text set: typed into an editable one; a pick-only one takes the entry of that text,
// or its blank entry when it has none.
inline void setComboText(QComboBox* c, const QString& text) {
    if (c->isEditable()) {
        c->setEditText(text);
        return;
    }
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
    else
        setBlank(c);
}

}  // namespace commercial::editor
