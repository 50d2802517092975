/*
 * Runs small windows through the runtime to check how errors, program end, window activation,
 * timers and repaints behave. Handlers are started with forms::dispatch, which takes in an error
 * or an end raised inside them, so the test goes on and can inspect the state left behind. The
 * timing tests spin a real event loop and count ticks or paints against the length of a display
 * frame. The fixture restarts the runtime around each test and keeps the number of the last error
 * reported.
 */
#include "support/ProgramFixture.h"

#include "forms/Activation.h"
#include "forms/DisplayFrame.h"
#include "forms/Form.h"
#include "forms/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QThread>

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
            // A tick that started inside DoEvents would find depth already at 1 and raise it to 2.
            // maxDepth keeps that peak after depth has gone back down.
            maxDepth = std::max(maxDepth, ++depth);
            QThread::msleep(3); // longer than the period: the next tick falls due inside
            forms::DoEvents();
            --depth;
        });
    }
    forms::Timer timer;
    int ticks = 0, depth = 0, maxDepth = 0;
};

// A window whose 1-millisecond timer only animates: it records when each tick came.
class AnimationForm : public forms::Form {
  public:
    AnimationForm()
        : Form({QStringLiteral("animation"), {0, 0, 1500, 1500}}),
          timer(*this, {.intervalMs = 1, .enabled = true, .animates = true}) {
        // Has to run before the first tick, since the elapsed time of a clock that was never
        // started is undefined.
        clock.start();
        timer.onTimer([this] { tickTimes.push_back(clock.nsecsElapsed() / 1e6); });
    }
    forms::Timer timer;
    QElapsedTimer clock;
    std::vector<double> tickTimes; // milliseconds since the window was made
};

// A window whose animating timer a busier timer pauses at every tick, as each trial pauses the
// coins' flicker.
class PausedAnimationForm : public forms::Form {
  public:
    PausedAnimationForm()
        : Form({QStringLiteral("paused"), {0, 0, 1500, 1500}}),
          animation(*this, {.intervalMs = 3, .enabled = true, .animates = true}),
          pacing(*this, {.intervalMs = 5, .enabled = true}) {
        animation.onTimer([this] { ++ticks; });
        // At 60 frames a second a frame lasts about 16.7 ms, so a pause comes roughly three times
        // in each. If enabling the timer began a whole new wait, the animation would never tick.
        pacing.onTimer([this] {
            animation.setEnabled(false);
            animation.setEnabled(true);
        });
    }
    forms::Timer animation, pacing;
    int ticks = 0;
};

// Events are handled while it waits, so timers fire and windows repaint. The cast drops the
// fraction, turning 166.7 ms into 166, and the precise timer type avoids the leeway Qt gives
// coarse timers.
void runEventLoopFor(double ms) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

class Runtime : public testing::Test {
  protected:
    void SetUp() override {
        forms::restartForTests();
        // The reporter captures the fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        forms::setErrorReporter([this](const forms::RuntimeError& e) { reported = e.number(); });
    }
    void TearDown() override {
        forms::restartForTests();
        forms::setErrorReporter(nullptr);
        // Windows local to a test body are already gone by now. This carries out the deletions
        // they may have left in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Stays empty as long as no error has been reported, which tells "no error" apart from any
    // number.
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
        // The zero timer fires while DoEvents handles events, so the error is raised in a handler
        // nested inside the outer one. The inner dispatch takes in the error, yet the outer
        // handler must be stopped as well.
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
    // Whether the program is over is decided after the handler returns. By then the second window
    // is open, so the moment without windows does not count.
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
    // The test reports activations to the tracker itself and does not wait for the window system.
    // A null handle stands for leaving the program, so both windows must have been shown first:
    // windowHandle() is null before a native window exists.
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
    // Lets pending window events arrive before the count is checked. The first window's two
    // activations are its own Show and its return after the second was unloaded.
    QCoreApplication::processEvents();
    EXPECT_EQ(first.activations, 2);
    EXPECT_EQ(forms::ActivationTracker::instance().active(), &first);
}

TEST_F(Runtime, ATickDueInsideItsOwnHandlerComesAfterIt) {
    SlowTickForm window;
    forms::dispatch([&] { window.Show(); });
    // The ten seconds are a limit for a slow machine; the wait ends as soon as the fifth tick has
    // come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ticks >= 5; }, 10000));
    EXPECT_EQ(window.maxDepth, 1) << "ticks never nest";
}

// Ticks may come later than due on a busy machine, never sooner: the bounds below hold at any
// speed.
TEST_F(Runtime, AnAnimatingTimerTicksNoMoreOftenThanTheScreenShows) {
    AnimationForm window;
    forms::dispatch([&] { window.Show(); });
    const double frameMs = forms::displayFrameMs(*window.window());
    runEventLoopFor(10 * frameMs);
    // Ten frames can hold one tick each plus one at the very start. Without the limit, a 1 ms
    // timer could tick over 160 times in ten frames of 16.7 ms.
    EXPECT_LE(window.tickTimes.size(), 11u) << "at most one tick a frame";
    ASSERT_FALSE(window.tickTimes.empty());

    // Enabled afresh right after a tick, it still waits for the next frame.
    forms::dispatch([&] {
        window.timer.setEnabled(false);
        window.timer.setEnabled(true);
    });
    const double last = window.tickTimes.back();
    // The old size is also the index of the next tick to be recorded, which is read below.
    const std::size_t before = window.tickTimes.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.tickTimes.size() > before; }, 10000));
    // One millisecond is allowed for rounding in the timer and the clock.
    EXPECT_GE(window.tickTimes[before] - last, frameMs - 1);
}

TEST_F(Runtime, AnAnimatingTimerPausedMoreOftenThanItsFramesStillTicks) {
    PausedAnimationForm window;
    forms::dispatch([&] { window.Show(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ticks >= 3; }, 10000));
}

// Counts a widget's paints and remembers the text it last painted.
class PaintWatcher : public QObject {
  public:
    explicit PaintWatcher(QLabel& label) : label_(label) { label.installEventFilter(this); }
    int paints = 0;
    QString painted;

  protected:
    // The filter sees the paint event before the label does, so the text read here is what the
    // label is about to paint. Returning false lets the event go on; true would keep the label
    // from painting.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = label_.text();
        }
        return false;
    }

  private:
    QLabel& label_;
};

TEST_F(Runtime, AWindowRepaintsOnceADisplayFrameAndShowsTheLastChange) {
    CountingForm window("w");
    forms::dispatch([&] { window.Show(); });
    // The window's widget owns the label. The watcher is declared after the window and so is
    // destroyed first, while its label still exists.
    auto* label = new QLabel(window.window());
    // A child added to a window that is already visible stays hidden until it is shown itself.
    label->show();
    const PaintWatcher watcher(*label);
    const int frameMs = forms::displayFrameMs(*window.window());

    int changes = 0;
    QTimer changer;
    changer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&changer, &QTimer::timeout,
                     [&] { label->setText(QString::number(++changes)); });
    changer.start(1);
    runEventLoopFor(10 * frameMs);
    changer.stop();
    // Gives the last change time to be painted after the changer has stopped. The two waits span
    // twelve frames, and one more paint is allowed at the start, which makes the 13 below.
    runEventLoopFor(2 * frameMs);

    EXPECT_GT(changes, 0);
    EXPECT_LE(watcher.paints, 13) << "at most one repaint a frame";
    EXPECT_EQ(watcher.painted, QString::number(changes)) << "the last change reaches the screen";
}

TEST_F(Runtime, EndClosesEveryWindowAndRefusesHandlers) {
    CountingForm first("first"), second("second");
    forms::dispatch([&] { first.Show(); });
    forms::dispatch([&] { second.Show(); });
    forms::dispatch([] { forms::End(); });
    EXPECT_FALSE(first.isLoaded());
    EXPECT_FALSE(second.isLoaded());
    // An end that was asked for leaves status 0, whereas an error leaves 1.
    EXPECT_EQ(forms::exitStatus(), 0);
    bool ran = false;
    // Once the program has ended, dispatch returns without running the handler it was given.
    forms::dispatch([&] { ran = true; });
    EXPECT_FALSE(ran);
}
