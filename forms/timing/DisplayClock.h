#pragma once

#include <QtGlobal>
#include <chrono>

class QTimer;

namespace forms {

// The steady time by which the screen's work is paced (DisplayTask.h): what time it is, and a
// precise single-shot timer that wakes the program so many milliseconds on. The program goes by
// the system's steady clock and Qt's timers; a test puts a clock of its own in place and moves
// it on by hand, so that it checks the pacing to the millisecond without waiting for it.
class DisplayClock {
  public:
    using Time = std::chrono::nanoseconds; // since an arbitrary moment that never moves

    virtual ~DisplayClock() = default;
    virtual Time now() const = 0;
    virtual void startTimer(QTimer& timer, int msFromNow) = 0;

    // The clock the runtime reads: the system's, unless a test has put its own in place.
    static DisplayClock& current();
    // For tests: nullptr puts the system's clock back.
    static void replace(DisplayClock* clock);
};

// Whole milliseconds since a time of the runtime's clock, rounded down: never more than passed.
qint64 msSince(DisplayClock::Time since);

} // namespace forms
