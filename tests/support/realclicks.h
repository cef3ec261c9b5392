#pragma once
// The user's clicks through the program's own modal loops, with no script driving the windows:
// each click waits for its window to be shown, then presses the control. Made while the strict
// test driver is set aside, which comes back when the clicks go out of scope.
//
//   RealClicks user({{"FrmNewConto", "CmdRipartizione"}, {"FrmNewMsgBox", "CmdOk"}});
//   ... the code that opens the first window ...
//   EXPECT_EQ(user.left(), 0);
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"

#include <QAbstractButton>
#include <QString>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

class RealClicks {
public:
    explicit RealClicks(std::vector<std::pair<QString, QString>> steps)
        : steps_(std::make_shared<std::vector<std::pair<QString, QString>>>(std::move(steps))),
          strict_(modalhost::driver()) {
        modalhost::setDriver(nullptr);
        next(steps_);
    }
    ~RealClicks() {
        steps_->clear();
        modalhost::setDriver(strict_);
    }
    RealClicks(const RealClicks&) = delete;
    RealClicks& operator=(const RealClicks&) = delete;

    // The clicks not made: their windows never came.
    int left() const { return static_cast<int>(steps_->size()); }

private:
    static void next(std::shared_ptr<std::vector<std::pair<QString, QString>>> steps) {
        QTimer::singleShot(20, [steps] {
            if (steps->empty()) return;
            Form* f = formregistry::find(steps->front().first);
            auto* key = f && f->isVisible() ? f->findChild<QAbstractButton*>(steps->front().second) : nullptr;
            if (key) steps->erase(steps->begin());
            next(steps);
            if (key) key->click();
        });
    }

    std::shared_ptr<std::vector<std::pair<QString, QString>>> steps_;
    ModalDriver* strict_;
};
