/*
 * Checks the course of a run: which phase the buttons, the limit and a return from another window
 * lead to, how the faces flicker, and what survives a reload of the main window. The tests drive
 * the form by clicks, scripted trials and direct timer calls, then compare its phase, faces and
 * displays. The last one lets the real timers tick and watches the screen through the event loop.
 * Tallies and histories live in Module1, outside the window, and so outlast an unload.
 */
#include "support/CaseNames.h"
#include "support/Phases.h"
#include "support/ProgramFixture.h"

#include "forms/Activation.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <utility>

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
        // Outcome 1 goes from 1000 to 1001, the first value past the limit.
        trial(0.0f, 0.0f);
    }
    // The learner goes to another window of the program and comes back.
    void activateAgain() {
        other.Show();
        // The tracker is told directly, so the test does not depend on the window system
        // delivering an activation.
        forms::ActivationTracker::instance().formActivated(form());
        other.Unload();
    }

    OtherWindow other;
};

// One row of the phase table: how to reach a phase from a fresh start, and the phase expected
// before and after the form is activated again.
struct PhaseCase {
    const char* name;
    void (*reach)(RunControl&);
    Phase expected;
    Phase afterActivation;
};

class PhaseTable : public RunControl, public testing::WithParamInterface<PhaseCase> {
  public:
    // Nothing to do: the fixture starts in the ready phase.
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
    // A second start does not clear the tallies: outcomes 1, 4 and 2 come up once each, so the
    // total is 3, not 1.
    click(form().Command1);
    trial(0.0f, 0.5f);
    EXPECT_EQ(form().Label17.caption(), "3");
    EXPECT_EQ(form().dosuu1.caption(), "1");
    EXPECT_EQ(form().dosuu2.caption(), "1");
}

// The value of koma picks the faces of a tick: 0 shows coin 1 heads and moves to 1, 1 shows coin 2
// heads and moves back to 0, and the other values tried change nothing.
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
    // With koma at 2 the tick should leave the opposite faces set above: shouldChange is false and
    // coin1Heads true, so the comparison gives false and coin 1's heads must stay hidden.
    EXPECT_EQ(form().coin1[0].isVisible(), shouldChange == c.coin1Heads);
    EXPECT_EQ(form().coin1[1].isVisible(), shouldChange != c.coin1Heads);
    EXPECT_EQ(form().coin2[0].isVisible(), shouldChange != c.coin1Heads);
    EXPECT_EQ(form().coin2[1].isVisible(), shouldChange == c.coin1Heads);
}

// The test names use the row's index, as a minus sign is not valid in one; Koma3 is the row with
// -1.
INSTANTIATE_TEST_SUITE_P(Table, Flicker,
                         testing::Values(FlickerCase{0, true, 1}, FlickerCase{1, false, 0},
                                         FlickerCase{2, true, 2}, FlickerCase{-1, false, -1}),
                         [](const auto& info) { return "Koma" + std::to_string(info.index); });

TEST_F(RunControl, ReloadingKeepsTheRecordAndEmptiesTheDisplays) {
    click(form().Command1);
    trial(0.0f, 0.0f);
    trial(0.5f, 0.0f);
    // One tick takes koma from 0 to 1, so that its return to 0 after the reload can be seen.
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

// Whether coin 1 shows heads, and whether coin 2 does.
using Faces = std::pair<bool, bool>;
Faces facesOf(Form1& form) {
    return {form.coin1[0].isVisible(), form.coin2[0].isVisible()};
}

// Runs the event loop as the program does, for up to limitMs, and notes the faces the main
// window leaves on the screen each time the program goes to sleep: what the learner sees until
// it wakes again. It stops early once `enough` holds of the faces seen.
std::set<Faces> watchFaces(Form1& form, int limitMs,
                           const std::function<bool(const std::set<Faces>&)>& enough) {
    std::set<Faces> seen;
    QEventLoop loop;
    // The signal comes just before the loop would sleep, so faces changed and changed back within
    // one wake-up are not noted. With loop as the context object, the connection ends before the
    // captured set is destroyed.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         seen.insert(facesOf(form));
                         if (enough(seen))
                             loop.quit();
                     });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return seen;
}

// The 4000 draws of 0.25 last for 2000 trials at two each, more than the 1001 at which a single
// outcome stops the run.
TEST_F(RunControl, RealTimersRunTrialsAndFlickerUntilStopped) {
    // Every trial shows both coins heads; only the flicker shows a coin's tails, first coin 2's,
    // then coin 1's.
    scripted.draws().push(std::vector<float>(4000, 0.25f));
    const Faces flickerFirst{true, false}, flickerSecond{false, true};
    forms::Timer::holdTicks(false);
    click(form().Command1);
    const auto seen = watchFaces(form(), 10000, [&](const std::set<Faces>& faces) {
        return form().goukei.value() >= 5 && faces.count(flickerFirst) &&
               faces.count(flickerSecond);
    });
    ASSERT_GE(form().goukei.value(), 5);
    EXPECT_TRUE(seen.count(flickerFirst) && seen.count(flickerSecond))
        << "the coins swap between the trials";
    click(form().Command3);
    const int total = form().goukei.value();
    // Both coins came up heads in every trial, so outcome 1's tally equals the total.
    EXPECT_EQ(kaisuu1.value(), total);
    EXPECT_EQ(form().dosuu1.caption().toInt(), total);

    const Faces atStop = facesOf(form());
    // The predicate is never satisfied, so the loop runs its full 50 ms and has time to show a
    // late tick.
    const auto afterStop = watchFaces(form(), 50, [](const auto&) { return false; });
    EXPECT_EQ(form().goukei.value(), total) << "no trial after the stop";
    EXPECT_EQ(afterStop, std::set{atStop}) << "no flicker after the stop";
}
