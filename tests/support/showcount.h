#pragma once
// Counts the times a widget is shown (a busy frame that flashes, a panel opened twice): by default
// each time it appears on the screen; with QEvent::ShowToParent each time it is made visible, also
// on a window not on the screen.
#include <QEvent>
#include <QObject>
#include <QWidget>

struct ShowCount : QObject {
    int count = 0;
    QEvent::Type counted;
    explicit ShowCount(QWidget* w, QEvent::Type type = QEvent::Show) : counted(type) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == counted) ++count;
        return false;
    }
};
