#pragma once
// The notice a waiter sees while the station waits for the database semaphore another station
// holds (a confirm or a bill waits up to 14 s): which station holds it, or that it was left held
// by a station that stopped and is about to be taken back. Installed once by the start.
class QWidget;

void installSemaphoreWaitNotice();

// The notice while it is shown; null otherwise.
QWidget* semaphoreWaitNoticeShown();
