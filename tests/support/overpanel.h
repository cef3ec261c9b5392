#pragma once
// Checks of a panel a window shows over its lists: drawn with its own background and in front.
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QWidget>

// Where the panel shows neither a child nor its frame and caption, the window's picture holds
// one colour, the panel's own inside: no row, grid line or text of what lies under it shows through.
inline QString panelSeeThrough(QWidget* panel) {
    QWidget* window = panel->window();
    const QImage picture = window->grab().toImage();
    const QRect inner = panel->rect().adjusted(10, 28, -10, -10);
    QMap<QRgb, int> colours;
    for (int y = inner.top(); y < inner.bottom(); y += 2)
        for (int x = inner.left(); x < inner.right(); x += 2)
            if (!panel->childAt(x, y)) ++colours[picture.pixel(panel->mapTo(window, QPoint(x, y)))];
    if (colours.isEmpty()) return QStringLiteral("no free point in the panel");
    if (colours.size() == 1) return QString();
    QStringList seen;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) seen << QStringLiteral("#%1 x%2").arg(it.key() & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(it.value());
    return QStringLiteral("what lies under the panel shows through: ") + seen.join(QStringLiteral(", "));
}

// The panel is in front at its middle.
inline bool panelInFront(QWidget* panel) {
    QWidget* window = panel->window();
    QWidget* at = window->childAt(panel->mapTo(window, panel->rect().center()));
    return at && (at == panel || panel->isAncestorOf(at));
}
