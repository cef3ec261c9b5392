#pragma once
// Checks of a panel a window shows over its lists: drawn with its own background and in front.
#include <QImage>
#include <QList>
#include <algorithm>
#include <QStringList>
#include <QWidget>

// Where the panel shows neither a child nor its frame and caption, the window's picture stays the
// same when what lies under the panel is taken away: no row, grid line or text of it shows
// through. (The panel's own ground may be a picture of many colours.)
inline QString panelSeeThrough(QWidget* panel) {
    QWidget* window = panel->window();
    const QRect inner = panel->rect().adjusted(10, 28, -10, -10);
    const QRect onWindow(panel->mapTo(window, inner.topLeft()), inner.size());
    // The window's widgets under the panel: neither it, nor within it, nor holding it.
    QList<QWidget*> under;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w == panel || panel->isAncestorOf(w) || w->isAncestorOf(panel)) continue;
        if (std::any_of(under.cbegin(), under.cend(), [w](QWidget* u) { return u->isAncestorOf(w); })) continue;
        if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(onWindow)) under << w;
    }
    if (under.isEmpty()) return QStringLiteral("nothing lies under the panel");
    const QImage with = window->grab().toImage();
    for (QWidget* w : under) w->hide();
    const QImage without = window->grab().toImage();
    for (QWidget* w : under) w->show();
    int free = 0, changed = 0;
    for (int y = inner.top(); y < inner.bottom(); y += 2)
        for (int x = inner.left(); x < inner.right(); x += 2) {
            if (panel->childAt(x, y)) continue;
            ++free;
            const QPoint at = panel->mapTo(window, QPoint(x, y));
            if (with.pixel(at) != without.pixel(at)) ++changed;
        }
    if (free == 0) return QStringLiteral("no free point in the panel");
    if (changed == 0) return QString();
    return QStringLiteral("what lies under the panel shows through at %1 of %2 points").arg(changed).arg(free);
}

// The panel is in front at its middle.
inline bool panelInFront(QWidget* panel) {
    QWidget* window = panel->window();
    QWidget* at = window->childAt(panel->mapTo(window, panel->rect().center()));
    return at && (at == panel || panel->isAncestorOf(at));
}
