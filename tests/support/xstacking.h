#pragma once
// What the X server and its window manager hold of the program's windows, read with xprop: for the
// touch roads run under a window manager (tools/under-window-manager.sh).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>

// What the X server holds of a window's property, as xprop prints it ("" where none is set).
inline QString xProperty(const QString& window, const QString& property) {
    QProcess xprop;
    xprop.start("xprop", window == "root" ? QStringList{"-root", property} : QStringList{"-id", window, property});
    xprop.waitForFinished(5000);
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
}

inline QString xWindow(const QWidget& w) { return "0x" + QString::number(w.winId(), 16); }

// The window the window manager keeps on top of the program's windows: the last of its stacking list.
inline bool onTopForTheWindowManager(const QWidget& w) {
    const QString list = xProperty("root", "_NET_CLIENT_LIST_STACKING");
    return list.section(',', -1).trimmed().section(' ', -1) == xWindow(w);
}
