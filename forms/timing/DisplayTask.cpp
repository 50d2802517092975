/*
 * Runs its work at whichever comes first: the event loop about to sleep after the due time, or a
 * timer set for the end of the slack. The timer being active is also the mark that work is
 * waiting.
 */
#include "DisplayTask.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

namespace forms {

DisplayTask::DisplayTask(QObject* parent, std::function<void()> work)
    : QObject(parent), work_(std::move(work)) {
    latest_.setSingleShot(true);
    latest_.setTimerType(Qt::PreciseTimer);
    connect(&latest_, &QTimer::timeout, this, &DisplayTask::run);
    // The last thing the event loop does before it sleeps, however it was woken.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &DisplayTask::runIfDue);
}

void DisplayTask::start(qint64 dueMs, int slackMs) {
    dueMs_ = dueMs;
    startedAt_ = DisplayClock::current().now();
    DisplayClock::current().startTimer(latest_,
                                       static_cast<int>(std::max<qint64>(dueMs + slackMs, 0)));
}

void DisplayTask::runIfDue() {
    if (latest_.isActive() && msSince(startedAt_) >= dueMs_)
        run();
}

void DisplayTask::run() {
    // Stopped before the work, which may start the task again; stopping afterwards would cancel
    // that.
    latest_.stop();
    work_();
}

} // namespace forms
