#pragma once

#include "DisplayClock.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace forms {

// Work for the screen that may come a little late: a repaint, a tick of an animating timer. Once
// it falls due it runs the next time the program wakes up anyway, and the task wakes the program
// itself only if nothing else has done so within the slack. While the experiment runs, its pacing
// wakes the program a hundred times a second, so the screen's work adds no wake-ups of its own;
// each wake-up costs processor time, however little the program then does.
class DisplayTask : public QObject {
  public:
    DisplayTask(QObject* parent, std::function<void()> work);

    // Runs the work no sooner than dueMs from now, and no later than slackMs after that. Work
    // already overdue has a due time below zero: it runs at once, or slackMs after it fell due.
    void start(qint64 dueMs, int slackMs);
    void stop() { latest_.stop(); }
    bool isActive() const { return latest_.isActive(); }
    // Runs the work now if it has fallen due; the program's next sleep does the same.
    void runIfDue();

  private:
    void run();

    std::function<void()> work_;
    QTimer latest_;
    DisplayClock::Time startedAt_{};
    qint64 dueMs_ = 0;
};

} // namespace forms
