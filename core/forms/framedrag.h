#pragma once
// A frame moved by the finger (or mouse) that holds it: a press starts the drag at the point
// pressed (a left press during a drag keeps the first point), a move carries the frame so that
// the point stays under the pointer, a release ends it.
class QEvent;
class QWidget;

// Handles the frame's own mouse event; true when it was one of the drag's.
bool dragFrameEvent(QWidget* frame, QEvent* event, bool& dragging, QPoint& start);

#include <QObject>
#include <QPoint>

// The same as an event filter on the frame's own surface (its controls keep their presses).
//   makeDraggable(FrNotaCredito);
class FrameDrag : public QObject {
public:
    explicit FrameDrag(QWidget* frame);
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_;
    bool dragging_ = false;
    QPoint anchor_;
};
FrameDrag* makeDraggable(QWidget* frame);
