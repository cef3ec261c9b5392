#pragma once
// The box that takes the keyboard back after each action of a window (the till's hidden reader
// box): one pixel, never touched by a finger, given the focus again while the window is shown.
class QWidget;

// Makes box the window's focus sink.
void setFocusSink(QWidget* window, QWidget* box);
// Gives the keyboard back to the window's sink while the window is shown and the sink enabled.
void focusSink(const QWidget* window);
