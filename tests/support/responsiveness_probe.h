#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zenmark::testing {

// Measures how long the event loop went without turning while the probe lived: a timer
// ticks every few milliseconds and the longest gap between two ticks is kept. Work that
// blocks the window (a parse on the UI thread, a layout of a huge list) shows as one long gap.
class ResponsivenessProbe : public QObject {
  public:
    explicit ResponsivenessProbe(int tickMs = 5) {
        clock_.start();
        connect(&timer_, &QTimer::timeout, this,
                [this] { longestGap_ = std::max(longestGap_, clock_.restart()); });
        timer_.start(tickMs);
    }

    // The longest time (ms) between two turns of the event loop so far.
    qint64 longestGap() const { return std::max(longestGap_, qint64(clock_.elapsed())); }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longestGap_ = 0;
};

}  // namespace zenmark::testing
