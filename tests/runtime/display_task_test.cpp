/*
 * Checks when a DisplayTask runs, given a due time and a slack in milliseconds from its start.
 * Once it is due, the program's next wake-up runs it; if none comes, the task wakes the program
 * itself when the slack is up. A manual clock records the exact moment of the run, and the last
 * test uses real time.
 */
#include "forms/timing/DisplayTask.h"
#include "support/ManualClock.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Work for the screen that records when it ran, in milliseconds of the test's clock.
class RecordedTask : public testing::Test {
  protected:
    RecordedTask() : task(nullptr, [this] { ranAtMs = clock.nowMs(); }) {}

    ManualClock clock;
    std::optional<qint64> ranAtMs;
    // Declared last, so it is destroyed first, while the clock and the result its callback uses
    // still exist.
    forms::DisplayTask task;
};

TEST_F(RecordedTask, RunsOnTheFirstWakeUpOnceDueNeverBefore) {
    task.start(30, 600'000);
    for (int ms = 1; ms < 30; ++ms) {
        clock.advanceMs(1);
        clock.wakeUp();
    }
    EXPECT_FALSE(ranAtMs) << "not before it is due";
    clock.advanceMs(1);
    EXPECT_FALSE(ranAtMs) << "not by itself, ten minutes before its slack is up";
    clock.wakeUp();
    EXPECT_EQ(ranAtMs, 30) << "on the program's first wake-up once due";
}

TEST_F(RecordedTask, WakesTheProgramItselfWhenItsSlackIsUp) {
    task.start(5, 5);
    clock.advanceMs(9);
    EXPECT_FALSE(ranAtMs);
    clock.advanceMs(100);
    // Due at 5 plus 5 of slack: the jump from 9 to 109 still runs it at 10.
    EXPECT_EQ(ranAtMs, 10);
}

TEST_F(RecordedTask, OverdueWorkRunsAtOnceOrWhenItsSlackIsUp) {
    task.start(-20, 5);
    clock.wakeUp();
    EXPECT_EQ(ranAtMs, 0) << "at the first wake-up";

    ranAtMs.reset();
    task.start(-20, 25);
    // It fell due at -20, and 25 ms of slack from there ends at 5.
    clock.advanceMs(100);
    EXPECT_EQ(ranAtMs, 5) << "by itself, its slack after it fell due";
}

TEST_F(RecordedTask, StoppedWorkNeverRuns) {
    task.start(0, 5);
    task.stop();
    EXPECT_FALSE(task.isActive());
    clock.advanceMs(1000);
    clock.wakeUp();
    EXPECT_FALSE(ranAtMs);
}

TEST_F(RecordedTask, StartedAgainItGoesByTheNewTimes) {
    task.start(5, 5);
    clock.advanceMs(4);
    task.start(20, 5); // from 4 ms: due at 24, by itself at 29
    clock.advanceMs(20);
    EXPECT_FALSE(ranAtMs) << "not at the first start's times";
    clock.advanceMs(100);
    EXPECT_EQ(ranAtMs, 29);
}

// On the system's clock and Qt's timers, as the program runs: the task wakes the program itself.
TEST(DisplayTaskOnTheSystemClock, WakesTheProgramItselfWhenNothingElseDoes) {
    QEventLoop loop;
    bool ran = false;
    forms::DisplayTask task(nullptr, [&] {
        ran = true;
        loop.quit();
    });
    task.start(5, 5);
    // This bounds the wait, so a task that never wakes fails the test instead of hanging it.
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(ran);
}

} // namespace
