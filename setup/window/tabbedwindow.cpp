/*
 * Builds the frame in one pass and hands back its parts, so the caller can add keys to the grid
 * and pages to the tabs. The widgets and layouts belong to the window; the returned struct owns
 * nothing.
 */
#include "setup/window/tabbedwindow.h"

#include "core/forms/form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TabbedWindow layOutTabbedWindow(QWidget* window) {
    // Without a primary screen the full 1024x768 is assumed.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    window->resize(qMin(1024, screen.width()), qMin(768, screen.height()));
    TabbedWindow t;
    t.outer = new QVBoxLayout(window);
    t.outer->setContentsMargins(4, 4, 4, 4);
    t.outer->setSpacing(4);
    t.tabKeys = new QGridLayout;
    t.tabKeys->setSpacing(3);
    t.outer->addLayout(t.tabKeys);
    t.tabs = namedControl<QTabWidget>(window, QStringLiteral("SSTab1"));
    t.tabs->tabBar()->hide();
    t.tabs->setMinimumHeight(26);  // the pages' own minimum never makes the window outgrow the screen
    t.outer->addWidget(t.tabs, 1);
    return t;
}
