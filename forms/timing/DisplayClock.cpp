/*
 * Keeps one pointer to the clock in use, at first the system's, through which the time is read and
 * timers are started.
 */
#include "DisplayClock.h"

#include <QTimer>

namespace forms {

namespace {

class SystemClock : public DisplayClock {
  public:
    Time now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }
    void startTimer(QTimer& timer, int msFromNow) override { timer.start(msFromNow); }
};

SystemClock systemClock;
DisplayClock* clockInPlace = &systemClock;

} // namespace

DisplayClock& DisplayClock::current() {
    return *clockInPlace;
}

void DisplayClock::replace(DisplayClock* clock) {
    clockInPlace = clock ? clock : &systemClock;
}

qint64 msSince(DisplayClock::Time since) {
    // The cast drops the fraction: after 4.9 ms this gives 4, so work due at 5 still waits.
    return std::chrono::duration_cast<std::chrono::milliseconds>(DisplayClock::current().now() -
                                                                 since)
        .count();
}

} // namespace forms
