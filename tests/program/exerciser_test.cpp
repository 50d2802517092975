// Thousands of random actions over all three windows, as a restless learner and the timers
// would deliver them, with the program's invariants checked after every one. The actions come
// from a seed (PORUTEMIKA_EXERCISER_SEED overrides the default) that a failure names, so the
// same run can be replayed. The quit question is always answered No, so the program goes on.
#include "program/support/PendingEvents.h"
#include "program/support/Phases.h"
#include "program/support/ProgramFixture.h"
#include "support/ModalBoxAnswerer.h"

#include "app/Windows.h"
#include "forms/language/Random.h"
#include "forms/windows/Activation.h"
#include "graph/Form2.h"
#include "help/Form4.h"

#include <QPushButton>
#include <QWindow>
#include <functional>
#include <iostream>
#include <map>
#include <random>

using namespace Module1;

namespace {

constexpr unsigned defaultSeed = 20261218;
// Counts actions that ran; draws that were not possible at the time are not included.
constexpr int actions = 10'000;

// An unset or empty variable gives the default, and text that is not a number gives 0. The fixture
// and the test each call this, and both get the same seed.
unsigned seedFromEnvironment() {
    const QByteArray given = qgetenv("PORUTEMIKA_EXERCISER_SEED");
    return given.isEmpty() ? defaultSeed : given.toUInt();
}

// The coins drawn from the exerciser's own seed, so that a replay tosses the same coins.
class SeededDraws : public forms::RandomSource {
  public:
    // Keeps a reference, so the generator has to outlive every draw made through this source.
    explicit SeededDraws(std::mt19937& random) : random_(random) {}
    // Ignored on purpose: reseeding by the program would otherwise break the sequence that the
    // exerciser's seed fixes.
    void seed(float) override {}
    float next() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

  private:
    std::mt19937& random_;
};

// The phases of the run control table, and each of them after another activation.
bool isAPhase(const Phase& p) {
    // A phase missing from this list fails the run as soon as the exerciser reaches it, so a new
    // phase has to be added here.
    for (const Phase& phase :
         {ready, running, stoppedByUser, stoppedAtLimit, initializedAfterLimit, readyActivatedAgain,
          runningActivatedAgain, stoppedByUserActivatedAgain, stoppedAtLimitActivatedAgain})
        if (p == phase)
            return true;
    return false;
}

// The loop asks possible right before run, so run may rely on what it checked. Asking can itself
// draw from the generator, so an extra call would change every later choice of the run.
struct Action {
    const char* name;
    std::function<bool()> possible;
    std::function<void()> run;
};

} // namespace

class Exerciser : public ProgramFixture {
  public:
    void SetUp() override {
        // Has to come first, so that the seeded source replaces the one the fixture installs.
        ProgramFixture::SetUp();
        forms::setRandomSource(std::make_unique<SeededDraws>(random));
        // Close to the limit, so that runs end there as well as by the stop button.
        setTallies(990, 990, 990, 990);
        processPendingEvents();
    }

    bool mainLoaded() { return form().isLoaded(); }
    // A button without a widget counts as disabled, and the order of the two tests keeps isEnabled
    // from being asked then.
    bool enabled(forms::CommandButton& button) { return button.widget() && button.isEnabled(); }
    static void activate(forms::Form& window) {
        // This is only a request to the window system, so the tracker is also told directly on the
        // next line.
        window.window()->activateWindow();
        forms::ActivationTracker::instance().platformActivated(window.window()->windowHandle());
    }

    std::vector<Action> everyAction() {
        Form1& f = form();
        // The lambdas outlive this call, so they copy the function pointer and look the button up
        // anew each time they are used.
        auto clickOn = [this](forms::CommandButton& (*button)()) -> Action {
            return {"", [this, button] { return enabled(button()); },
                    [this, button] { click(button()); }};
        };
        std::vector<Action> list;
        const auto add = [&](const char* name, Action action) {
            action.name = name;
            list.push_back(std::move(action));
        };
        add("start", clickOn([]() -> forms::CommandButton& { return mainWindow().Command1; }));
        add("stop", clickOn([]() -> forms::CommandButton& { return mainWindow().Command3; }));
        add("initialize", clickOn([]() -> forms::CommandButton& { return mainWindow().Command5; }));
        add("graph", clickOn([]() -> forms::CommandButton& { return mainWindow().Command6; }));
        add("help", clickOn([]() -> forms::CommandButton& { return mainWindow().Command7; }));
        Action quit = clickOn([]() -> forms::CommandButton& { return mainWindow().Command4; });
        // The old predicate is copied into the new one before the assignment replaces it; calling
        // quit.possible from inside would recurse without end. The button is tested first, so
        // rare(), true once in 20 on average, draws only when quitting could happen.
        quit.possible = [this, enabledNow = quit.possible] { return enabledNow() && rare(); };
        add("quit, answered No", quit);
        add("close the graph window",
            clickOn([]() -> forms::CommandButton& { return graphWindow().Command1; }));
        add("close the help window",
            clickOn([]() -> forms::CommandButton& { return helpWindow().Command1; }));
        add("main window's title bar close, answered No",
            Action{"", [this] { return mainLoaded() && rare(); }, [&f] { f.window()->close(); }});
        add("graph window's title bar close", Action{"", [] { return graphWindow().isLoaded(); },
                                                     [] { graphWindow().window()->close(); }});
        add("help window's title bar close", Action{"", [] { return helpWindow().isLoaded(); },
                                                    [] { helpWindow().window()->close(); }});
        // Four of the 19 entries are this tick, so it gets 4 of every 19 draws on average. All
        // four share a name and are counted together.
        for (int i = 0; i < 4; ++i) // trials are what most ticks of a run are
            add("pacing tick",
                Action{"", [this, &f] { return mainLoaded() && f.Timer2.isEnabled(); },
                       [&f] { forms::dispatch([&f] { f.Timer2_Timer(); }); }});
        add("flicker tick", Action{"", [this, &f] { return mainLoaded() && f.Timer1.isEnabled(); },
                                   [&f] { forms::dispatch([&f] { f.Timer1_Timer(); }); }});
        add("activate the main window",
            Action{"", [this] { return mainLoaded(); }, [&f] { activate(f); }});
        add("activate the graph window",
            Action{"", [] { return graphWindow().isLoaded(); }, [] { activate(graphWindow()); }});
        add("activate the help window",
            Action{"", [] { return helpWindow().isLoaded(); }, [] { activate(helpWindow()); }});
        return list;
    }

    // Quitting asks each time, so it comes now and then only.
    bool rare() { return std::uniform_int_distribution<int>(0, 19)(random) == 0; }

    // Everything that must hold between two events; the trial flag says a trial just ran.
    void checkInvariants(bool afterTrial) {
        // Each ASSERT leaves only this method, so the loop has to look for a fatal failure itself.
        ASSERT_FALSE(reportedError.has_value()) << "a run-time error was raised";
        ASSERT_FALSE(forms::hasEnded()) << "the program ended";
        ASSERT_TRUE(forms::Form::anyLoaded()) << "no window is left";
        ASSERT_FALSE(mainLoaded() && helpWindow().isLoaded()) << "main and help loaded together";

        const std::array tallies{kaisuu1.value(), kaisuu2.value(), kaisuu3.value(),
                                 kaisuu4.value()};
        int aboveLimit = 0;
        for (const int tally : tallies) {
            ASSERT_GE(tally, 0);
            // The trial that passes the limit still counts: from 990, ten more of one outcome
            // reach 1000 and the eleventh makes 1001. The run ends there, so no second tally can
            // follow it, which aboveLimit checks.
            ASSERT_LE(tally, 1001);
            aboveLimit += tally > 1000;
        }
        ASSERT_LE(aboveLimit, 1);
        if (afterTrial) {
            // The total is compared only while no tally is above 1000. One trial after SetUp, for
            // instance, it must be 991 + 3 × 990 = 3960 + 1 = 3961.
            if (aboveLimit == 0) {
                ASSERT_EQ(form().goukei.value(), tallies[0] + tallies[1] + tallies[2] + tallies[3]);
            }
            for (const RatioHistory* history : {&wariai1, &wariai2, &wariai3, &wariai4}) {
                ASSERT_EQ((*history)(0), 0);
                for (int c = RatioHistory::lowerBound(); c <= RatioHistory::upperBound(); ++c) {
                    ASSERT_GE((*history)(c).value(), 0) << "entry " << c;
                    ASSERT_LE((*history)(c).value(), 100) << "entry " << c;
                }
            }
        }
        if (mainLoaded()) {
            Form1& f = form();
            // Exactly one of a coin's two pictures may show; both or neither fails.
            ASSERT_NE(f.coin1[0].isVisible(), f.coin1[1].isVisible()) << "coin 1";
            ASSERT_NE(f.coin2[0].isVisible(), f.coin2[1].isVisible()) << "coin 2";
            ASSERT_TRUE(isAPhase(phaseOf(f))) << phaseOf(f);
        }
    }

    // One stream serves the choice of actions, the rare() draws and the coins, so adding or
    // removing a draw anywhere changes the rest of a run for the same seed. As a member it exists
    // before SetUp hands out a reference to it.
    std::mt19937 random{seedFromEnvironment()};
};

TEST_F(Exerciser, RandomActionsKeepEveryInvariant) {
    const unsigned seed = seedFromEnvironment();
    // Has to live through the whole loop, since an unanswered modal box would hold up the action
    // that opened it.
    ModalBoxAnswerer answerer(ModalBoxAnswerer::click(QMessageBox::No));
    const std::vector<Action> all = everyAction();
    std::map<std::string, int> counts;
    int ran = 0;
    while (ran < actions) {
        const Action& action =
            all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
        // An impossible action is drawn again without being counted. The loop cannot get stuck
        // while one of the three windows is loaded, because activating a loaded window is always
        // possible.
        if (!action.possible())
            continue;
        // Stays in force to the end of this pass, so it labels failures from the action, from the
        // events it causes and from the checks. Numbering starts at 0.
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << " (PORUTEMIKA_EXERCISER_SEED), action " << ran << ": "
                     << action.name);
        action.run();
        // Delivers what the action set off, so that the invariants are checked on a settled state.
        processPendingEvents();
        ++ran;
        ++counts[action.name];
        // Compares the text, not the pointer. The name must match the one given in everyAction, or
        // the checks after a trial would silently stop running.
        checkInvariants(std::string_view(action.name) == "pacing tick");
        if (HasFatalFailure())
            break;
    }
    for (const auto& [name, count] : counts)
        std::cout << "  " << name << ": " << count << "\n";
    std::cout << "[figure] exerciser: " << ran << " actions from seed " << seed << ", "
              << answerer.seen().size() << " quit questions answered No" << std::endl;
    EXPECT_EQ(ran, actions);
}
