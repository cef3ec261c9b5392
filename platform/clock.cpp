#include "platform/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

// What a message-pumping wait runs: all but the person's touches and keys.
constexpr QEventLoop::ProcessEventsFlags kHeldEvents = QEventLoop::ExcludeUserInputEvents;

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void wait(int ms, bool pumpEvents) override {
        if (ms < 0) ms = 0;
        if (!pumpEvents || !QCoreApplication::instance()) {
            QThread::msleep(static_cast<unsigned long>(ms));
            return;
        }
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(kHeldEvents, 5);
            const qint64 left = ms - t.elapsed();
            if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 2)));
        } while (t.elapsed() < ms);
    }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& clock() { return *current; }
void setClock(Clock* c) { current = c ? c : &systemClock; }

namespace {
// The scoped clocks alive, oldest first, and the clock that was there before the oldest.
std::vector<std::pair<const ScopedClock*, Clock*>> scopes;
Clock* beforeScopes = nullptr;
}  // namespace

ScopedClock::ScopedClock(Clock& c) : clock_(&c) {
    if (scopes.empty()) beforeScopes = current;
    scopes.emplace_back(this, clock_);
    setClock(clock_);
}

ScopedClock::~ScopedClock() {
    const auto it = std::find_if(scopes.begin(), scopes.end(), [this](const auto& s) { return s.first == this; });
    if (it == scopes.end()) return;
    const bool latest = it + 1 == scopes.end();
    scopes.erase(it);
    if (latest) setClock(scopes.empty() ? beforeScopes : scopes.back().second);
}

namespace {
PumpHold pumpHold = nullptr;
}  // namespace

void setPumpHold(PumpHold hold) { pumpHold = hold; }

namespace {
template <class F>
void inPumpHold(F&& pump) {
    const PumpHold hold = pumpHold;
    if (hold) hold(true);
    const auto leave = qScopeGuard([hold] {
        if (hold) hold(false);
    });
    pump();
}

// The innermost wait first: whether each running wait takes the touches.
std::vector<bool>& waitsTakingTouches() {
    static std::vector<bool> waits;
    return waits;
}

template <class F>
void inWait(bool touches, F&& wait) {
    waitsTakingTouches().push_back(touches);
    const auto leave = qScopeGuard([] { waitsTakingTouches().pop_back(); });
    inPumpHold(std::forward<F>(wait));
}
}  // namespace

void pause(int ms) {
    inWait(false, [ms] { clock().wait(ms, true); });
}

void pauseTakingTouches(int ms) {
    inWait(true, [ms] {
        if (current != &systemClock || !QCoreApplication::instance()) {
            clock().wait(ms, true);
            return;
        }
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 left = ms - t.elapsed();
            if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 2)));
        } while (t.elapsed() < ms);
    });
}

bool takingTouches() { return !waitsTakingTouches().empty() && waitsTakingTouches().back(); }

void catchUp() {
    if (!QCoreApplication::instance()) return;
    inWait(false, [] { QCoreApplication::processEvents(kHeldEvents); });
}

ManualClock::ManualClock(QDateTime start) : now_(std::move(start)) {}

void ManualClock::wait(int ms, bool) {
    now_ = now_.addMSecs(ms);
    waited_ += ms;
    ++waits_;
    if (onWait) onWait(ms);
}

}  // namespace platform
