/*
 * Keeps the end points in twips, derives the widget's pixel rectangle from them and paints between
 * the same points.
 */
#include "core/forms/linecontrol.h"

#include "core/forms/twips.h"

#include <QPainter>

LineControl::LineControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const QPoint a(twipsToPixels(x1), twipsToPixels(y1)), b(twipsToPixels(x2), twipsToPixels(y2));
    setGeometry(QRect(a, b).normalized().adjusted(0, 0, 1, 1));
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(toQColor(BorderColor));
    // The points are in the parent's coordinates, the painter's in the widget's: with the widget
    // at x 100, 150 is drawn at 50.
    const QPoint o = geometry().topLeft();
    p.drawLine(QPoint(twipsToPixels(x1_), twipsToPixels(y1_)) - o, QPoint(twipsToPixels(x2_), twipsToPixels(y2_)) - o);
}
