#pragma once
// A panel a window opens over its own lists and keys (a change box, a customer choice, a busy
// box): shown with its own background, so the rows under it do not run through its captions, and
// raised over the controls made after it. Each window calls it where it shows such a panel; frames
// meant to show what lies under them (the till's keyboard over its product keys) do not.
class QWidget;

void showOver(QWidget* panel);
