#pragma once
// Counts the events of one type that reach the objects it is installed on.
#include <QEvent>
#include <QObject>

struct EventCount : QObject {
    explicit EventCount(QEvent::Type type) : type(type) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type) ++count;
        return false;
    }
    QEvent::Type type;
    int count = 0;
};
