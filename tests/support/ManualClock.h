#pragma once

#include "forms/timing/DisplayClock.h"

#include <QPointer>
#include <QTimer>
#include <vector>

// A clock for the screen's pacing that stands still until the test moves it on, put in place for
// as long as it lives. Its timers never time out by themselves, only as the test moves the clock
// past their time, so that what the pacing does is exact to the millisecond and takes no waiting.
class ManualClock : public forms::DisplayClock {
  public:
    ManualClock() { replace(this); }
    ~ManualClock() override { replace(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    Time now() const override { return now_; }
    void startTimer(QTimer& timer, int msFromNow) override;

    // Milliseconds since the clock was made.
    qint64 nowMs() const;
    // The program sleeps while the clock moves on: it wakes at the time of each timer that falls
    // due meanwhile, handles that timer and goes back to sleep.
    void advanceMs(qint64 ms);
    // Something else wakes the program now: it handles its pending events and goes back to sleep.
    static void wakeUp();

  private:
    struct Due {
        QPointer<QTimer> timer;
        Time at;
    };
    Time now_{};
    std::vector<Due> due_;
};
