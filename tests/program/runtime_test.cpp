#include "program/support/ProgramFixture.h"
#include "support/CaseNames.h"
#include "support/ManualClock.h"

#include "forms/timing/DisplayFrame.h"
#include "forms/windows/Activation.h"
#include "forms/windows/Form.h"
#include "forms/windows/Timer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <functional>

namespace {

// A bare window of the program that counts its activations.
class CountingForm : public forms::Form {
  public:
    explicit CountingForm(const char* caption)
        : Form({QString::fromLatin1(caption), {0, 0, 1500, 1500}}) {}
    int activations = 0;

  protected:
    void Form_Activate() override { ++activations; }
};

class SlowTickForm : public forms::Form {
  public:
    SlowTickForm() : Form({QStringLiteral("slow"), {0, 0, 1500, 1500}}), timer(*this, {1, true}) {
        timer.onTimer([this] {
            ++ticks;
            maxDepth = std::max(maxDepth, ++depth);
            QThread::msleep(3); // longer than the period: the next tick falls due inside
            forms::DoEvents();
            --depth;
        });
    }
    forms::Timer timer;
    int ticks = 0, depth = 0, maxDepth = 0;
};

// A window whose timer of the given period only animates: it records when each tick came, in
// milliseconds of the test's clock.
class AnimationForm : public forms::Form {
  public:
    AnimationForm(ManualClock& clock, int periodMs, bool enabled = true)
        : Form({QStringLiteral("animation"), {0, 0, 1500, 1500}}),
          timer(*this, {.intervalMs = periodMs, .enabled = enabled, .animates = true}),
          clock_(clock) {
        timer.onTimer([this] { tickTimes.push_back(clock_.nowMs()); });
    }
    // Shows the window and lets it paint its first frame, then starts the animation.
    void showThenAnimate() {
        forms::dispatch([this] { Show(); });
        clock_.wakeUp();
        forms::dispatch([this] { timer.setEnabled(true); });
    }
    forms::Timer timer;
    std::vector<qint64> tickTimes;

  private:
    ManualClock& clock_;
};

// The times, in milliseconds of the test's clock, of `count` frames after startMs.
std::vector<qint64> framesAfter(qint64 startMs, int frameMs, int count) {
    std::vector<qint64> frames;
    for (int i = 1; i <= count; ++i)
        frames.push_back(startMs + i * frameMs);
    return frames;
}

// Runs the program for so many milliseconds of the test's clock, with something else waking it
// every millisecond, as the experiment's pacing does.
void runBusyFor(
    ManualClock& clock, int ms, const std::function<void()>& everyMs = [] {}) {
    for (int i = 0; i < ms; ++i) {
        clock.advanceMs(1);
        everyMs();
        clock.wakeUp();
    }
}

class Runtime : public testing::Test {
  protected:
    ManualClock clock;
    void SetUp() override {
        forms::restartForTests();
        forms::setErrorReporter([this](const forms::RuntimeError& e) { reported = e.number(); });
    }
    void TearDown() override {
        forms::restartForTests();
        forms::setErrorReporter(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::optional<forms::ErrorNumber> reported;
};

} // namespace

TEST_F(Runtime, AnErrorIsReportedAndEndsTheProgram) {
    CountingForm window("w");
    forms::dispatch([&] { window.Show(); });
    forms::dispatch([] { forms::raise(forms::ErrorNumber::SubscriptOutOfRange); });
    EXPECT_EQ(reported, forms::ErrorNumber::SubscriptOutOfRange);
    EXPECT_TRUE(forms::hasEnded());
    EXPECT_EQ(forms::exitStatus(), 1);
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(Runtime, TheErrorReportNamesNumberAndMessage) {
    const forms::RuntimeError error(forms::ErrorNumber::Overflow);
    EXPECT_EQ(error.report(), QStringLiteral("実行時エラー '6':\n\nオーバーフローしました。"));
}

TEST_F(Runtime, NoHandlerRunsAfterAnErrorInsideAPause) {
    CountingForm window("w");
    forms::dispatch([&] { window.Show(); });
    bool outerWentOn = false;
    forms::dispatch([&] {
        QTimer::singleShot(0, window.window(), [] {
            forms::dispatch([] { forms::raise(forms::ErrorNumber::Overflow); });
        });
        forms::DoEvents();
        outerWentOn = true;
    });
    EXPECT_EQ(reported, forms::ErrorNumber::Overflow);
    EXPECT_FALSE(outerWentOn) << "the handler that paused must not go on after the end";
}

TEST_F(Runtime, TheProgramEndsOnlyOnceTheHandlerHasReturned) {
    CountingForm first("first"), second("second");
    forms::dispatch([&] { first.Show(); });
    forms::dispatch([&] {
        first.Unload();
        EXPECT_FALSE(forms::hasEnded()) << "no window for a moment is not the end";
        second.Show();
    });
    EXPECT_FALSE(forms::hasEnded());
    forms::dispatch([&] { second.Unload(); });
    EXPECT_TRUE(forms::hasEnded());
    EXPECT_EQ(forms::exitStatus(), 0);
}

TEST_F(Runtime, ActivationRunsOnlyWhenItMovesBetweenTheProgramsWindows) {
    CountingForm first("first"), second("second");
    auto& tracker = forms::ActivationTracker::instance();
    forms::dispatch([&] { first.Show(); });
    EXPECT_EQ(first.activations, 1);
    forms::dispatch([&] { second.Show(); });
    EXPECT_EQ(second.activations, 1);

    tracker.platformActivated(nullptr);                         // the user goes to another program
    tracker.platformActivated(second.window()->windowHandle()); // and comes back
    EXPECT_EQ(second.activations, 1);

    tracker.platformActivated(first.window()->windowHandle());
    EXPECT_EQ(first.activations, 2);
    forms::dispatch([&] { first.Show(); }); // already active: nothing
    EXPECT_EQ(first.activations, 2);
}

TEST_F(Runtime, UnloadingTheActiveWindowActivatesTheLastOne) {
    CountingForm first("first"), second("second");
    forms::dispatch([&] { first.Show(); });
    forms::dispatch([&] { second.Show(); });
    forms::dispatch([&] { second.Unload(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(first.activations, 2);
    EXPECT_EQ(forms::ActivationTracker::instance().active(), &first);
}

TEST_F(Runtime, ATickDueInsideItsOwnHandlerComesAfterIt) {
    SlowTickForm window;
    forms::dispatch([&] { window.Show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ticks >= 5; }, 10000));
    EXPECT_EQ(window.maxDepth, 1) << "ticks never nest";
}

TEST_F(Runtime, AnAnimatingTimerTicksOnceAFrameOfTheScreen) {
    AnimationForm window(clock, 1);
    forms::dispatch([&] { window.Show(); });
    const int frameMs = forms::displayFrameMs(*window.window());
    ASSERT_GT(frameMs, 1);
    runBusyFor(clock, 10 * frameMs);
    // The window's first frame comes a millisecond in, at the first wake-up after the load.
    EXPECT_EQ(window.tickTimes, framesAfter(1 - frameMs, frameMs, 10))
        << "once a frame, not every 1 ms";
}

struct PauseCase {
    const char* name;
    int pauseEveryMs;
    std::vector<int> ticksAtFrames;
};

class AnimationPaused : public Runtime, public testing::WithParamInterface<PauseCase> {};

// Paused as each trial pauses the coins' flicker: a frame ticks the animation only once its
// period of 3 ms has passed since the last pause, so the frame never shows the animation's
// change sooner after a pause than the timer's own timing allows.
TEST_P(AnimationPaused, TicksAtAFrameOnlyOnceItsPeriodHasPassedSinceItWasEnabled) {
    AnimationForm window(clock, 3, false);
    window.showThenAnimate();
    const int frameMs = forms::displayFrameMs(*window.window());
    int ms = 0;
    runBusyFor(clock, 3 * frameMs, [&] {
        if (++ms % GetParam().pauseEveryMs == 0)
            forms::dispatch([&] {
                window.timer.setEnabled(false);
                window.timer.setEnabled(true);
            });
    });
    std::vector<qint64> expected;
    for (int frame : GetParam().ticksAtFrames)
        expected.push_back(qint64{frame} * frameMs);
    EXPECT_EQ(window.tickTimes, expected);
}

// With frames of 41 ms: paused every 7 ms, the last pause before each frame is 4 to 6 ms before
// it; every 10 ms, as the trials pause it, 1 and 2 ms before the first two frames and 3 ms before
// the third; every 2 ms, always less than 3 ms.
INSTANTIATE_TEST_SUITE_P(Table, AnimationPaused,
                         testing::Values(PauseCase{"Every7Ms", 7, {1, 2, 3}},
                                         PauseCase{"Every10Ms", 10, {3}},
                                         PauseCase{"Every2Ms", 2, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Runtime, AnAnimatingTimerWakesTheProgramItselfWhenNothingElseDoes) {
    AnimationForm window(clock, 1);
    forms::dispatch([&] { window.Show(); });
    const int frameMs = forms::displayFrameMs(*window.window());
    const int slackMs = forms::displaySlackMs(*window.window());
    clock.advanceMs(3 * (frameMs + slackMs));
    // The first frame was due at the load and came its slack later; each one after it is due a
    // frame after the one before was due, and comes its slack later: the frames keep the
    // display's pace however late the program paints them.
    std::vector<qint64> expected{slackMs};
    for (qint64 due : framesAfter(slackMs, frameMs, 3))
        expected.push_back(due + slackMs);
    EXPECT_EQ(window.tickTimes, expected) << "each tick its slack after its frame";
}

// Notes when a label was painted, in milliseconds of the test's clock, and what it showed.
class PaintWatcher : public QObject {
  public:
    PaintWatcher(QLabel& label, const ManualClock& clock) : label_(label), clock_(clock) {
        label.installEventFilter(this);
    }
    std::vector<qint64> paintTimes;
    std::vector<QString> painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            paintTimes.push_back(clock_.nowMs());
            painted.push_back(label_.text());
        }
        return false;
    }

  private:
    QLabel& label_;
    const ManualClock& clock_;
};

TEST_F(Runtime, AWindowRepaintsOnceADisplayFrameAndShowsTheLastChange) {
    CountingForm window("w");
    forms::dispatch([&] { window.Show(); });
    auto* label = new QLabel(window.window());
    label->show();
    clock.wakeUp(); // the first paint of the shown label
    const int frameMs = forms::displayFrameMs(*window.window());
    clock.advanceMs(frameMs);
    const PaintWatcher watcher(*label, clock);

    // A change every millisecond for ten frames, then two frames without one.
    const qint64 firstChange = clock.nowMs() + 1;
    int changes = 0;
    runBusyFor(clock, 10 * frameMs, [&] { label->setText(QString::number(++changes)); });
    const QString last = label->text();
    runBusyFor(clock, 2 * frameMs);

    // The first change, after a frame without one, shows at once, in the frame that fell due a
    // millisecond before; the others once a frame after that one.
    std::vector<qint64> expected{firstChange};
    for (qint64 due : framesAfter(firstChange - 1, frameMs, 10))
        expected.push_back(due);
    EXPECT_EQ(watcher.paintTimes, expected);
    ASSERT_FALSE(watcher.painted.empty());
    EXPECT_EQ(watcher.painted.back(), last) << "the last change reaches the screen";
}

TEST_F(Runtime, AFrameTicksTheAnimationBeforeItPaints) {
    AnimationForm window(clock, 1, false);
    window.Load();
    auto* label = new QLabel(window.window());
    label->show();
    window.timer.onTimer([&] {
        window.tickTimes.push_back(clock.nowMs());
        label->setText(QString::number(window.tickTimes.size()));
    });
    const PaintWatcher watcher(*label, clock);
    window.showThenAnimate();
    const int frameMs = forms::displayFrameMs(*window.window());
    runBusyFor(clock, 5 * frameMs);

    ASSERT_EQ(window.tickTimes.size(), 5u);
    EXPECT_EQ(watcher.paintTimes, framesAfter(-frameMs, frameMs, 6))
        << "the first frame, then each tick painted in its own frame";
    EXPECT_EQ(window.tickTimes, framesAfter(0, frameMs, 5));
    EXPECT_EQ(watcher.painted, (std::vector<QString>{"", "1", "2", "3", "4", "5"}))
        << "a frame shows the tick it came with, not the one before";
}

TEST_F(Runtime, EndClosesEveryWindowAndRefusesHandlers) {
    CountingForm first("first"), second("second");
    forms::dispatch([&] { first.Show(); });
    forms::dispatch([&] { second.Show(); });
    forms::dispatch([] { forms::End(); });
    EXPECT_FALSE(first.isLoaded());
    EXPECT_FALSE(second.isLoaded());
    EXPECT_EQ(forms::exitStatus(), 0);
    bool ran = false;
    forms::dispatch([&] { ran = true; });
    EXPECT_FALSE(ran);
}
