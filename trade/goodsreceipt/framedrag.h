#pragma once
// A frame that follows the pointer while a mouse button is held on its own surface (not on its
// controls): the press point is kept, each move shifts the frame by the pointer's offset from it,
// the release ends the drag.
//
//   makeDraggable(FrNotaCredito);
#include <QObject>
#include <QPoint>

class QWidget;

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
