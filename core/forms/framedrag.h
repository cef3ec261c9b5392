#pragma once
// A frame moved by the finger (or mouse) that holds it: a press starts the drag at the point
// pressed (a left press during a drag keeps the first point), a move carries the frame so that
// the point stays under the pointer, a release ends it.
class QEvent;
class QPoint;
class QWidget;

// Handles the frame's own mouse event; true when it was one of the drag's.
bool dragFrameEvent(QWidget* frame, QEvent* event, bool& dragging, QPoint& start);
