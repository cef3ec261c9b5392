#pragma once
// The one clock and the one waiter of the program. Tests replace both (see ManualClock) so that
// a 14-second lock wait takes no wall time.
#include <QDateTime>
#include <functional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Waits ms milliseconds. pumpEvents: keep painting and running timers and queued events
    // meanwhile, touches and keys staying queued (the message-pumping wait); otherwise the thread
    // blocks.
    virtual void wait(int ms, bool pumpEvents) = 0;
};

// The program's clock; the real one unless a test installed another.
Clock& clock();
void setClock(Clock* c);  // nullptr restores the real clock

inline QDateTime now() { return clock().now(); }
// The message-pumping wait, inside the pump hold (below): the screen paints and timers run
// meanwhile, while touches and keys stay queued until the wait is over, so nothing touched during
// it starts an act in the middle of the routine that waits (or starts that routine a second time).
void pause(int ms);
// The same wait and hold, but the person's touches and keys are taken as they come: for a routine
// whose wait is only a pause before it goes on, where the window stays live meanwhile.
void pauseTakingTouches(int ms);
// Whether the innermost wait running takes the touches (pauseTakingTouches); false outside waits.
bool takingTouches();
// The same hold for one round of what is pending, whatever the clock: the screen catches up in the
// middle of a routine (a loading notice, a progress bar) without letting a touch in.
void catchUp();
inline void sleepBlocking(int ms) { clock().wait(ms, false); }

// Entered (true) and left (false) around every message-pumping wait and catch-up. The window layer
// sets it so that a window closed during a wait is kept until the routine that waited has returned,
// and so that it knows the touches made meanwhile are held.
using PumpHold = void (*)(bool entering);
void setPumpHold(PumpHold hold);

// A clock that moves only when told to, or by the waits made on it. onWait runs at each wait
// (tests use it to let "another station" act during a lock wait).
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0, 0)));
    QDateTime now() const override { return now_; }
    void wait(int ms, bool pumpEvents) override;
    void set(const QDateTime& t) { now_ = t; }
    void advance(qint64 ms) { now_ = now_.addMSecs(ms); }
    qint64 waitedMs() const { return waited_; }
    int waits() const { return waits_; }
    std::function<void(int ms)> onWait;

private:
    QDateTime now_;
    qint64 waited_ = 0;
    int waits_ = 0;
};

// Installs a clock for the life of a scope. When it ends, the clock of the latest scope still
// alive comes back (the one that was there before it, when scopes end in reverse order), or the
// clock that was there before the first scope.
class ScopedClock {
public:
    explicit ScopedClock(Clock& c);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* clock_;
};

}  // namespace platform
