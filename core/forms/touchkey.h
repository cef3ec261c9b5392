#pragma once
// Keys for a touch screen whose caption wraps onto as many lines as the key holds and shrinks
// its font (down to a floor) until it fits, without changing the caption itself: handlers that
// read text() still get the caption as set.
//   makeTouchKey(button);          // any push button, also elements loaded at run time
//   new TouchKey("Conferma", w);   // a push button made so
#include <QPushButton>

void makeTouchKey(QAbstractButton* key);
bool isTouchKey(const QAbstractButton* key);
// The font the caption is drawn in at the key's present size: the key's own font when the caption
// fits in it, a smaller one otherwise (never below kTouchKeyMinimumPoints).
QFont touchCaptionFont(const QAbstractButton* key);
// Whether the caption fits the key in touchCaptionFont().
bool touchCaptionFits(const QAbstractButton* key);
constexpr int kTouchKeyMinimumPoints = 7;

class TouchKey : public QPushButton {
    Q_OBJECT
public:
    explicit TouchKey(QWidget* parent = nullptr);
    explicit TouchKey(const QString& caption, QWidget* parent = nullptr);
};
