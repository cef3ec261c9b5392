#pragma once
// The hand-over between two copies of the label designer of one home: the running copy listens on
// an owner-only local socket in the home's folder of the user's runtime folder (copies of other
// homes run side by side); a second copy that finds it asks it to
// come to the front and hands it a text (the label add-in named on its command line), then ends.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>

namespace labeldesigner {

// The socket of the home's running copy (a full path in the user's runtime folder unless a test
// names one).
QString instanceSocketName();
void setInstanceSocketName(const QString& name);

class RunningInstance {
public:
    // activate: restore and bring the main window to the front; copyData: the text handed over
    // (only when not empty).
    RunningInstance(std::function<void()> activate, std::function<void(const QString&)> copyData);
    ~RunningInstance();
    bool listening() const;

private:
    std::unique_ptr<QLocalServer> server_;
};

// True when a running copy took the request (the caller then ends), false without one.
bool ActivateRunningInstance(const QString& text, int timeoutMs = 2000);

}  // namespace labeldesigner
