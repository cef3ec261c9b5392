#include "labeldesigner/common/automationstate.h"

#include "platform/clock.h"

namespace labeldesigner {
namespace {
bool embedding = false;
int objects = 0;
}  // namespace

QMutex& AutomationLock() {
    static QMutex m;
    return m;
}

bool SilentMode() {
    QMutexLocker guard(&AutomationLock());
    return embedding || objects > 0;
}

void setEmbeddingStart(bool e) {
    QMutexLocker guard(&AutomationLock());
    embedding = e;
}

void enterAutomationObject() {
    QMutexLocker guard(&AutomationLock());
    ++objects;
}

void leaveAutomationObject() {
    QMutexLocker guard(&AutomationLock());
    if (objects > 0) --objects;
}

int liveAutomationObjects() {
    QMutexLocker guard(&AutomationLock());
    return objects;
}

void TReadyEvent::reset() { set_ = false; }
void TReadyEvent::set() { set_ = true; }
bool TReadyEvent::isSet() const { return set_; }

bool TReadyEvent::wait(int ms) {
    const QDateTime until = platform::now().addMSecs(ms);
    while (!set_ && platform::now() < until) platform::pause(50);
    return set_;
}

TReadyEvent& ReadyEvent() {
    static TReadyEvent e;
    return e;
}

}  // namespace labeldesigner
