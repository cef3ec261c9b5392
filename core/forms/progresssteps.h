#pragma once
// A progress bar fed once per row of a long load. A shown bar repaints its window at each value
// that moves it a pixel, which on a list of thousands of rows costs more than reading them: the
// value is shown when the last step is reached and otherwise at most every intervalMs.
//
//   ProgressSteps steps(ProgressBar1);
//   for (int k = 1; k <= rows; ++k) { ...; steps.set(k); }
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>

class ProgressSteps {
public:
    explicit ProgressSteps(QProgressBar* bar, int intervalMs = 40) : bar_(bar), interval_(intervalMs) {}
    // The value, capped at the bar's maximum.
    void set(int value) {
        if (!bar_) return;
        const int v = std::min(value, bar_->maximum());
        if (v != bar_->maximum() && shown_.isValid() && shown_.elapsed() < interval_) return;
        bar_->setValue(v);
        shown_.start();
    }

private:
    QPointer<QProgressBar> bar_;
    int interval_;
    QElapsedTimer shown_;
};
