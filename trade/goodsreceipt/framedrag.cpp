/*
 * Drags a widget by filtering its press, move and release events; the filter is the widget's child
 * and is deleted with it.
 */
#include "trade/goodsreceipt/framedrag.h"

#include <QMouseEvent>
#include <QWidget>

FrameDrag::FrameDrag(QWidget* frame) : QObject(frame), frame_(frame) { frame->installEventFilter(this); }

bool FrameDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched != frame_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        anchor_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    case QEvent::MouseMove:
        if (!dragging_) return false;
        // Positions are relative to the moving frame, so the anchor stays valid: pressed at x 10,
        // pointer now at 14, the frame shifts by 4.
        frame_->move(frame_->pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - anchor_);
        return true;
    case QEvent::MouseButtonRelease:
        if (!dragging_) return false;
        dragging_ = false;
        return true;
    default: return false;
    }
}

FrameDrag* makeDraggable(QWidget* frame) { return new FrameDrag(frame); }
