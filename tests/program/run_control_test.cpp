#include "program/support/PaintedCoins.h"
#include "program/support/Phases.h"
#include "program/support/ProgramFixture.h"
#include "support/CaseNames.h"
#include "support/WindowWaits.h"

#include "forms/windows/Activation.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

using namespace Module1;

namespace {

// A window of the program's own to move the activation to and back.
class OtherWindow : public forms::Form {
  public:
    OtherWindow() : Form({QStringLiteral("other"), {0, 0, 1500, 1500}}) {}
};

} // namespace

class RunControl : public ProgramFixture {
  public:
    void reachTheLimit() {
        setTallies(1000, 0, 0, 0);
        trial(0.0f, 0.0f);
    }
    // The learner goes to another window of the program and comes back.
    void activateAgain() {
        other.Show();
        forms::ActivationTracker::instance().formActivated(form());
        other.Unload();
    }

    OtherWindow other;
};

struct PhaseCase {
    const char* name;
    void (*reach)(RunControl&);
    Phase expected;
    Phase afterActivation;
};

class PhaseTable : public RunControl, public testing::WithParamInterface<PhaseCase> {
  public:
    static void toReady(RunControl&) {}
    static void toRunning(RunControl& t) { t.click(t.form().Command1); }
    static void toStoppedByUser(RunControl& t) {
        toRunning(t);
        t.click(t.form().Command3);
    }
    static void toStoppedAtLimit(RunControl& t) {
        toRunning(t);
        t.reachTheLimit();
    }
};

TEST_P(PhaseTable, ReachesThePhaseAndKeepsItOverAnotherActivation) {
    const PhaseCase c = GetParam();
    c.reach(*this);
    EXPECT_EQ(phaseOf(form()), c.expected);
    activateAgain();
    EXPECT_EQ(phaseOf(form()), c.afterActivation);
    EXPECT_TRUE(restingFaces(form())) << "every activation puts the coins back to rest";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseTable,
    testing::Values(PhaseCase{"Ready", PhaseTable::toReady, ready, readyActivatedAgain},
                    PhaseCase{"Running", PhaseTable::toRunning, running, runningActivatedAgain},
                    PhaseCase{"StoppedByUser", PhaseTable::toStoppedByUser, stoppedByUser,
                              stoppedByUserActivatedAgain},
                    PhaseCase{"StoppedAtLimit", PhaseTable::toStoppedAtLimit, stoppedAtLimit,
                              stoppedAtLimitActivatedAgain}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunControl, ReadyWindowRestsTheCoinsAndShowsNothing) {
    EXPECT_TRUE(restingFaces(form()));
    for (forms::Label* cell :
         {&form().dosuu1, &form().dosuu4, &form().kaku1, &form().kaku4, &form().Label17})
        EXPECT_TRUE(cell->caption().isEmpty());
    EXPECT_FALSE(form().Command2.isVisible());
}

TEST_F(RunControl, ComingBackDuringARunKeepsTheStopButton) {
    click(form().Command1);
    activateAgain();
    EXPECT_TRUE(form().Command3.isEnabled());
    click(form().Command3);
    EXPECT_EQ(phaseOf(form()), stoppedByUser);
}

TEST_F(RunControl, StartAfterAStopContinuesFromTheSameTallies) {
    click(form().Command1);
    trial(0.0f, 0.0f);
    trial(0.5f, 0.5f);
    click(form().Command3);
    click(form().Command1);
    trial(0.0f, 0.5f);
    EXPECT_EQ(form().Label17.caption(), "3");
    EXPECT_EQ(form().dosuu1.caption(), "1");
    EXPECT_EQ(form().dosuu2.caption(), "1");
}

struct FlickerCase {
    int komaBefore;
    bool coin1Heads; // coin 2 shows the other face
    int komaAfter;
};

class Flicker : public RunControl, public testing::WithParamInterface<FlickerCase> {};

TEST_P(Flicker, SwapsTheFacesByPhase) {
    const FlickerCase c = GetParam();
    // Start from the opposite of what the tick should show, so a tick that does nothing fails.
    form().coin1[0].setVisible(!c.coin1Heads);
    form().coin1[1].setVisible(c.coin1Heads);
    form().coin2[0].setVisible(c.coin1Heads);
    form().coin2[1].setVisible(!c.coin1Heads);
    form().koma = c.komaBefore;
    form().Timer1_Timer();
    EXPECT_EQ(form().koma, c.komaAfter);
    const bool shouldChange = c.komaBefore == 0 || c.komaBefore == 1;
    EXPECT_EQ(form().coin1[0].isVisible(), shouldChange == c.coin1Heads);
    EXPECT_EQ(form().coin1[1].isVisible(), shouldChange != c.coin1Heads);
    EXPECT_EQ(form().coin2[0].isVisible(), shouldChange != c.coin1Heads);
    EXPECT_EQ(form().coin2[1].isVisible(), shouldChange == c.coin1Heads);
}

INSTANTIATE_TEST_SUITE_P(Table, Flicker,
                         testing::Values(FlickerCase{0, true, 1}, FlickerCase{1, false, 0},
                                         FlickerCase{2, true, 2}, FlickerCase{-1, false, -1}),
                         [](const auto& info) { return "Koma" + std::to_string(info.index); });

struct PeriodCase {
    const char* name;
    forms::Timer Form1::*timer;
    int ms;
};

class TimerPeriod : public RunControl, public testing::WithParamInterface<PeriodCase> {};

// The flicker swaps the coins every 3 ms, at most once a frame; the pacing runs a trial every
// 10 ms, a hundred a second.
TEST_P(TimerPeriod, IsTheLessonsDuringARun) {
    const PeriodCase c = GetParam();
    click(form().Command1);
    EXPECT_EQ((form().*c.timer).interval(), c.ms);
}

INSTANTIATE_TEST_SUITE_P(Table, TimerPeriod,
                         testing::Values(PeriodCase{"Flicker", &Form1::Timer1, 3},
                                         PeriodCase{"Pacing", &Form1::Timer2, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunControl, ReloadingKeepsTheRecordAndEmptiesTheDisplays) {
    click(form().Command1);
    trial(0.0f, 0.0f);
    trial(0.5f, 0.0f);
    form().Timer1_Timer();
    click(form().Command3);
    ASSERT_EQ(form().koma, 1);
    const auto entry = wariai3(1);

    form().Unload();
    EXPECT_FALSE(form().isLoaded());
    form().Show();

    EXPECT_EQ(kaisuu1, 1);
    EXPECT_EQ(kaisuu3, 1);
    EXPECT_EQ(wariai3(1), entry);
    EXPECT_EQ(form().goukei, 2) << "the window object and its variables live on";
    EXPECT_EQ(form().koma, 0);
    EXPECT_TRUE(form().dosuu1.caption().isEmpty());
    EXPECT_TRUE(form().Label17.caption().isEmpty());
    EXPECT_EQ(phaseOf(form()), ready);
}

// A run on the real timers as the screen shows it. Every trial tosses both coins heads, so
// opposite faces on the screen can only be the flicker's.
class PaintedRun : public RunControl {
  public:
    using Frames = std::vector<PaintedCoins::Sample>;
    using Face = PaintedCoins::Face;

    void SetUp() override {
        RunControl::SetUp();
        ASSERT_TRUE(waitUntilExposed(form().window()));
        screen.emplace(form());
        ASSERT_TRUE(screenShowsSoon(Face::Heads, Face::Tails))
            << "the resting faces reach the screen";
        scripted.draws().push(std::vector<float>(4000, 0.25f));
        forms::Timer::holdTicks(false);
    }

    // Whether the screen comes to show these faces, waiting as long as a busy machine may take.
    bool screenShowsSoon(Face coin1, Face coin2) {
        return QTest::qWaitFor(
            [&] {
                const auto now = screen->sample();
                return now.coin1 == coin1 && now.coin2 == coin2;
            },
            10000);
    }

    // The frames of a running experiment, enough of them to tell shares by.
    Frames watchRun() {
        Frames frames =
            screen->watchFrames(60000, [](const Frames& seen) { return seen.size() >= 80; });
        EXPECT_GE(frames.size(), 80u) << "the run goes on painting";
        return frames;
    }

    // The frames after a stop: the one on the screen, perhaps one the stop left pending, then
    // none.
    Frames watchStopped() {
        const int total = form().goukei.value();
        Frames frames = screen->watchFrames(500, [](const Frames&) { return false; });
        EXPECT_EQ(form().goukei.value(), total) << "no trial after the stop";
        EXPECT_LE(frames.size(), 2u) << "the coins stand still after the stop";
        return frames;
    }

    std::optional<PaintedCoins> screen;
};

double shareWithOppositeFaces(const PaintedRun::Frames& frames) {
    const auto opposite = std::count_if(frames.begin(), frames.end(),
                                        [](const auto& frame) { return frame.facesOpposite(); });
    return static_cast<double>(opposite) / static_cast<double>(frames.size());
}

// Of each two flicker frames in a row (a trial's own faces may come between them), the share
// whose faces differ.
double shareOfFlickerFramesSwapped(const PaintedRun::Frames& frames) {
    std::vector<PaintedCoins::Sample> flicker;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(flicker),
                 [](const auto& frame) { return frame.facesOpposite(); });
    int swapped = 0;
    for (std::size_t i = 1; i < flicker.size(); ++i)
        swapped += flicker[i].sameFaces(flicker[i - 1]) ? 0 : 1;
    return flicker.size() < 2 ? 0.0 : swapped / static_cast<double>(flicker.size() - 1);
}

bool everyCoinTold(const PaintedRun::Frames& frames) {
    return std::none_of(frames.begin(), frames.end(), [](const auto& frame) {
        return frame.coin1 == PaintedCoins::Face::Neither ||
               frame.coin2 == PaintedCoins::Face::Neither;
    });
}

TEST_F(PaintedRun, BetweenTrialsTheCoinsShowOppositeFacesAndSwapThemUntilAStop) {
    click(form().Command1);
    const Frames running = watchRun();
    ASSERT_TRUE(everyCoinTold(running)) << "each coin shows one of its pictures whole";
    // A frame shows a trial's own faces only when it comes within the flicker's 3 ms after the
    // trial, 3 ms of every 10: most frames show the flicker, and some the trial's own heads.
    const double opposite = shareWithOppositeFaces(running);
    EXPECT_GE(opposite, 0.5);
    EXPECT_GE(1.0 - opposite, 0.05) << "the trials' own faces reach the screen too";
    EXPECT_GE(shareOfFlickerFramesSwapped(running), 0.9);

    click(form().Command3);
    const int total = form().goukei.value();
    EXPECT_EQ(kaisuu1.value(), total);
    EXPECT_EQ(form().dosuu1.caption().toInt(), total);
    EXPECT_TRUE(everyCoinTold(watchStopped()));
}

TEST_F(PaintedRun, AStopHandledDuringATrialLeavesThatTrialsFacesStill) {
    // The stop's click waits in the queue until the trial lets pending events run.
    bool stopInTheNextTrial = false;
    form().Timer2.onTimer([&] {
        if (stopInTheNextTrial)
            QTimer::singleShot(0, form().window(), [&] {
                static_cast<QPushButton*>(form().Command3.widget())->click();
            });
        form().Timer2_Timer();
    });
    click(form().Command1);
    watchRun();
    stopInTheNextTrial = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form().Timer2.isEnabled(); }, 10000));
    EXPECT_TRUE(screenShowsSoon(Face::Heads, Face::Heads))
        << "the trial's own faces reach the screen";
    watchStopped();
}
