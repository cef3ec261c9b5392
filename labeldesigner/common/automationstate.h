#pragma once
// The program-wide state of MarloxLbl's automation. `SilentMode` is true while the program is
// driven by automation: when it was started with "-Embedding", or while any automation object
// lives (each object counts itself in and out under `AutomationLock`, so objects released in any
// order leave it as it was before the first). `ReadyEvent` is set when the start-up has finished.
#include <QMutex>

namespace labeldesigner {

bool SilentMode();
void setEmbeddingStart(bool embedding);  // the program block, at its start
// An automation object's creation and destruction.
void enterAutomationObject();
void leaveAutomationObject();
int liveAutomationObjects();
QMutex& AutomationLock();

class TReadyEvent {
public:
    void reset();
    void set();
    bool isSet() const;
    // Waits up to ms on the program's clock, letting window events run; true when set.
    bool wait(int ms);

private:
    bool set_ = false;
};
TReadyEvent& ReadyEvent();

}  // namespace labeldesigner
