#include "ManualClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <limits>

void ManualClock::startTimer(QTimer& timer, int msFromNow) {
    std::erase_if(due_, [&](const Due& due) { return due.timer == &timer; });
    due_.push_back({&timer, now_ + std::chrono::milliseconds(msFromNow)});
    // Running, as the caller expects, but never timing out in real time.
    timer.start(std::numeric_limits<int>::max());
}

qint64 ManualClock::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
}

void ManualClock::advanceMs(qint64 ms) {
    const Time until = now_ + std::chrono::milliseconds(ms);
    for (;;) {
        // A timer stopped or gone meanwhile no longer falls due.
        std::erase_if(due_, [](const Due& due) { return !due.timer || !due.timer->isActive(); });
        const auto next = std::min_element(due_.begin(), due_.end(),
                                           [](const Due& a, const Due& b) { return a.at < b.at; });
        if (next == due_.end() || next->at > until)
            break;
        now_ = next->at;
        QTimer& timer = *next->timer;
        due_.erase(next);
        timer.start(0); // times out at the next processing of events
        wakeUp();
    }
    now_ = until;
}

void ManualClock::wakeUp() {
    QCoreApplication::processEvents();
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}
