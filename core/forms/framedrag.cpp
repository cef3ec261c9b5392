/*
 * Turns presses, moves and releases on a frame into moves of that frame; the filter keeps the drag
 * state between events and swallows those the drag used.
 */
#include "core/forms/framedrag.h"

#include <QMouseEvent>
#include <QWidget>

bool dragFrameEvent(QWidget* frame, QEvent* event, bool& dragging, QPoint& start) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!(dragging && mouse->button() == Qt::LeftButton)) start = mouse->position().toPoint();
        dragging = true;
        return true;
    case QEvent::MouseMove:
        if (!dragging) return false;
        // Positions are relative to the frame: pressed at x 10 and now at 14, it moves by 4 and
        // the pointer reads 10 again.
        frame->move(frame->pos() + mouse->position().toPoint() - start);
        return true;
    case QEvent::MouseButtonRelease:
        dragging = false;
        return true;
    default:
        return false;
    }
}

FrameDrag::FrameDrag(QWidget* frame) : QObject(frame), frame_(frame) { frame->installEventFilter(this); }

bool FrameDrag::eventFilter(QObject* watched, QEvent* event) {
    return watched == frame_ && dragFrameEvent(frame_, event, dragging_, anchor_);
}

FrameDrag* makeDraggable(QWidget* frame) { return new FrameDrag(frame); }
