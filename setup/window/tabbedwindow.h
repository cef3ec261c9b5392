#pragma once
// The set-up windows' frame: the whole screen up to 1024x768 (the 800x600 screen included), the
// tabs chosen with keys laid out above them (the tab bar itself hidden).
class QGridLayout;
class QTabWidget;
class QVBoxLayout;
class QWidget;

struct TabbedWindow {
    QVBoxLayout* outer;
    QGridLayout* tabKeys;  // the keys that choose the tabs
    QTabWidget* tabs;      // "SSTab1"
};
TabbedWindow layOutTabbedWindow(QWidget* window);
