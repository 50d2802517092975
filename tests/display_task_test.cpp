#include "forms/DisplayTask.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Work for the screen that records when it ran, in milliseconds since it was started.
class RecordedTask : public testing::Test {
  protected:
    RecordedTask()
        : task(nullptr, [this] {
              ranAtMs = sinceStart.elapsed();
              if (loop)
                  loop->quit();
          }) {}

    void start(int dueMs, int slackMs) {
        sinceStart.start();
        task.start(dueMs, slackMs);
    }

    // Another reason for the program to wake, every millisecond.
    void keepWaking() {
        waker.setTimerType(Qt::PreciseTimer);
        waker.start(1);
    }

    // Runs the event loop until the work has run or limitMs have passed.
    void runUntilDone(int limitMs) {
        QEventLoop running;
        loop = &running;
        QTimer::singleShot(limitMs, &running, &QEventLoop::quit);
        running.exec();
        loop = nullptr;
    }

    QElapsedTimer sinceStart;
    std::optional<qint64> ranAtMs;
    QEventLoop* loop = nullptr;
    forms::DisplayTask task;
    QTimer waker;
};

TEST_F(RecordedTask, NeverRunsBeforeItIsDue) {
    keepWaking();
    start(30, 0);
    runUntilDone(10'000);
    ASSERT_TRUE(ranAtMs);
    EXPECT_GE(*ranAtMs, 30);
}

TEST_F(RecordedTask, RidesOnAWakeUpThatComesAnyway) {
    keepWaking();
    start(5, 600'000);
    runUntilDone(60'000);
    EXPECT_TRUE(ranAtMs) << "it waited for its own wake-up, ten minutes on";
}

TEST_F(RecordedTask, WakesTheProgramItselfWhenNothingElseDoes) {
    start(5, 5);
    runUntilDone(60'000);
    ASSERT_TRUE(ranAtMs);
    EXPECT_GE(*ranAtMs, 5);
}

TEST_F(RecordedTask, StoppedWorkNeverRuns) {
    keepWaking();
    start(0, 5);
    task.stop();
    EXPECT_FALSE(task.isActive());
    QTest::qWait(50);
    EXPECT_FALSE(ranAtMs);
}

} // namespace
