/*
 * Checks what a coin trial does to the tallies, the ratio histories, the displays and the timers.
 * A test may preset the program-wide tallies, then runs trials with scripted draws and reads the
 * results from the form and from Module1's variables. A draw below one half is heads, the rest
 * tails. The tables cover rounding and the mapping from draws to outcomes, while the single tests
 * follow runs of trials, the limit of 1000, integer overflow and a stop in the middle of a trial.
 */
#include "program/support/ProgramFixture.h"

using namespace Module1;
using forms::Integer;

namespace {

constexpr float heads = 0.0f;
constexpr float tails = 0.5f;

std::vector<QString> counts(Form1& f) {
    return {f.dosuu1.caption(), f.dosuu2.caption(), f.dosuu3.caption(), f.dosuu4.caption()};
}

std::vector<QString> shares(Form1& f) {
    return {f.kaku1.caption(), f.kaku2.caption(), f.kaku3.caption(), f.kaku4.caption()};
}

std::vector<int> tallies() {
    return {kaisuu1.value(), kaisuu2.value(), kaisuu3.value(), kaisuu4.value()};
}

} // namespace

class TrialStep : public ProgramFixture {
  protected:
    void start() {
        // The handler is called directly, not through a click, so it also runs when Command1 is
        // disabled, as it is after a run has hit the limit.
        forms::dispatch([this] { form().Command1_Click(); });
    }
};

// The share text and the history's whole percent for one outcome's tally out of a total.
struct ShareCase {
    int tally;
    int total;
    const char* text;
    int percent;
};

class ShareArithmetic : public TrialStep, public testing::WithParamInterface<ShareCase> {};

TEST_P(ShareArithmetic, ShowsTheShareAndRecordsItsPercent) {
    const ShareCase c = GetParam();
    // Outcome 1 is the subject; outcome 4 makes up the rest of the total.
    if (c.tally > 0) {
        // The trial itself adds the last unit: for 1 of 3 the presets are 0 and 2, and two heads
        // raise the 0 to 1.
        setTallies(c.tally - 1, 0, 0, c.total - c.tally);
        trial(heads, heads);
    } else {
        // A subject tally of 0 must stay 0, so outcome 4 takes the trial instead.
        setTallies(0, 0, 0, c.total - 1);
        trial(tails, tails);
    }
    EXPECT_EQ(form().kaku1.caption().toStdString(), c.text);
    // The history is indexed by the tally, not by the trial number: 23 of 40 is found at entry 23.
    EXPECT_EQ(wariai1(c.tally).value(), c.percent);
    EXPECT_EQ(form().Label17.caption().toInt(), c.total);
}

// A percent that ends in an exact half goes to the even neighbour, 12.5 to 12 and 37.5 to 38,
// while the three-decimal text takes 0.0625 up to 0.063.
INSTANTIATE_TEST_SUITE_P(Table, ShareArithmetic,
                         testing::Values(ShareCase{1, 1, "1.000", 100}, ShareCase{0, 1, "0.000", 0},
                                         ShareCase{1, 3, "0.333", 33}, ShareCase{2, 3, "0.667", 67},
                                         ShareCase{1, 8, "0.125", 12}, ShareCase{3, 8, "0.375", 38},
                                         ShareCase{250, 1000, "0.250", 25},
                                         // Exactly 57.5 is 57 in double precision.
                                         ShareCase{23, 40, "0.575", 57},
                                         // A share halfway between thousandths rounds up.
                                         ShareCase{1, 16, "0.063", 6}),
                         [](const auto& info) {
                             return "Tally" + std::to_string(info.param.tally) + "Of" +
                                    std::to_string(info.param.total);
                         });

struct DrawCase {
    float coin1;
    float coin2;
    int outcome; // 1 表・表, 2 表・裏, 3 裏・表, 4 裏・裏
};

class Draws : public TrialStep, public testing::WithParamInterface<DrawCase> {};

TEST_P(Draws, DecideTheFacesAndTheOutcome) {
    const DrawCase c = GetParam();
    trial(c.coin1, c.coin2);
    std::vector<int> expected(4, 0);
    expected[c.outcome - 1] = 1;
    EXPECT_EQ(tallies(), expected);
    // Coin 1 decides between the pairs 1, 2 and 3, 4, and coin 2 within a pair. Index 0 of a coin
    // is its heads face and index 1 its tails, and exactly one of them is shown.
    const bool coin1Heads = c.outcome <= 2;
    const bool coin2Heads = c.outcome == 1 || c.outcome == 3;
    EXPECT_EQ(form().coin1[0].isVisible(), coin1Heads);
    EXPECT_EQ(form().coin1[1].isVisible(), !coin1Heads);
    EXPECT_EQ(form().coin2[0].isVisible(), coin2Heads);
    EXPECT_EQ(form().coin2[1].isVisible(), !coin2Heads);
    EXPECT_EQ(form().ransuu1, c.coin1);
    EXPECT_EQ(form().ransuu2, c.coin2);
    for (Integer flag : {form().omote1, form().ura1, form().omote2, form().ura2})
        EXPECT_EQ(flag, 0) << "the face flags are cleared after every trial";
}

// 0.49999997 and 0.99999994 are the largest floats below 0.5 and below 1, so the last two rows
// test the upper edge of each half.
INSTANTIATE_TEST_SUITE_P(Table, Draws,
                         testing::Values(DrawCase{0.0f, 0.0f, 1}, DrawCase{0.0f, 0.5f, 2},
                                         DrawCase{0.5f, 0.0f, 3}, DrawCase{0.5f, 0.5f, 4},
                                         DrawCase{0.49999997f, 0.99999994f, 2},
                                         DrawCase{0.99999994f, 0.49999997f, 3}),
                         [](const auto& info) {
                             return "Case" + std::to_string(info.index) + "Outcome" +
                                    std::to_string(info.param.outcome);
                         });

TEST_F(TrialStep, EachTrialFollowsItsOwnDraws) {
    const std::vector<std::pair<float, float>> draws = {
        {heads, tails}, {tails, tails}, {heads, heads}, {tails, heads}, {heads, tails}};
    for (auto [a, b] : draws)
        trial(a, b);
    // Heads then tails comes up twice, so outcome 2 stands at 2.
    EXPECT_EQ(tallies(), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(form().goukei, 5);
    EXPECT_EQ(scripted.draws().seedings(), 10) << "each coin is seeded from the clock";
}

TEST_F(TrialStep, FirstTrialOfAFreshStart) {
    trial(tails, heads);
    EXPECT_EQ(tallies(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(form().goukei, 1);
    EXPECT_EQ(wariai3(1), 100);
    EXPECT_EQ(wariai1(0), 0);
    EXPECT_EQ(wariai2(0), 0);
    EXPECT_EQ(wariai4(0), 0);
    EXPECT_EQ(counts(form()), (std::vector<QString>{"0", "0", "1", "0"}));
    EXPECT_EQ(form().Label17.caption(), "1");
    EXPECT_EQ(shares(form()), (std::vector<QString>{"0.000", "0.000", "1.000", "0.000"}));
}

TEST_F(TrialStep, SecondTrialRewritesTheEntryAtEachTally) {
    trial(heads, heads);
    trial(heads, tails);
    // The first trial put 100 at wariai1(1). The second leaves that tally at 1 but doubles the
    // total, so the same entry becomes 50.
    EXPECT_EQ(wariai1(1), 50);
    EXPECT_EQ(wariai2(1), 50);
    EXPECT_EQ(wariai3(0), 0);
    EXPECT_EQ(wariai4(0), 0);
    EXPECT_EQ(shares(form()), (std::vector<QString>{"0.500", "0.500", "0.000", "0.000"}));
}

TEST_F(TrialStep, ATallyOfExactly1000GoesOnAndTheNextStops) {
    start();
    // These add up to 1005, so the next trial makes the total 1006 with the first tally at 1000.
    setTallies(999, 3, 2, 1);
    trial(heads, heads);
    EXPECT_EQ(kaisuu1, 1000);
    EXPECT_TRUE(form().Timer2.isEnabled()) << "1000 itself is not past the limit";
    EXPECT_TRUE(form().Command3.isEnabled());
    const std::vector<QString> countsBefore = counts(form());
    const std::vector<QString> sharesBefore = shares(form());
    const Integer entryBefore = wariai1(1000);

    trial(heads, heads);
    EXPECT_EQ(kaisuu1, 1001);
    EXPECT_EQ(counts(form()), countsBefore) << "the displays keep the previous trial's values";
    EXPECT_EQ(shares(form()), sharesBefore);
    // The tallies now add up to 1007; 1006 is the previous trial's total.
    EXPECT_EQ(form().Label17.caption(), "1006");
    EXPECT_EQ(form().goukei, 1006) << "the total is not recomputed at the limit";
    EXPECT_EQ(wariai1(1000), entryBefore);
    EXPECT_EQ(wariai1(1001), 0) << "no history entry is written at the limit";
    EXPECT_FALSE(form().Command1.isEnabled());
    EXPECT_FALSE(form().Command3.isEnabled());
    EXPECT_FALSE(form().Timer1.isEnabled());
    EXPECT_FALSE(form().Timer2.isEnabled());
    EXPECT_TRUE(form().coin1[0].isVisible()) << "the final trial's faces stay on screen";
    EXPECT_TRUE(form().coin2[0].isVisible());
}

TEST_F(TrialStep, TheLimitIsTestedForEveryOutcome) {
    for (int outcome = 0; outcome < 4; ++outcome) {
        std::vector<int> preset(4, 5);
        // One trial takes this tally to 1001, past the limit. The others stay at 5, so only the
        // outcome under test can cause the stop.
        preset[outcome] = 1000;
        setTallies(preset[0], preset[1], preset[2], preset[3]);
        start();
        // Here outcome counts from 0: 0 and 1 need coin 1 heads, and even values need coin 2
        // heads, so 2 gives tails and heads.
        const float a = outcome < 2 ? heads : tails;
        const float b = outcome % 2 == 0 ? heads : tails;
        trial(a, b);
        EXPECT_FALSE(form().Timer2.isEnabled()) << "outcome " << outcome + 1;
        EXPECT_FALSE(form().Command1.isEnabled()) << "outcome " << outcome + 1;
    }
}

TEST_F(TrialStep, ATallyOf32767OverflowsAndEndsTheProgram) {
    start();
    // 32767 is the largest signed 16-bit value, so counting one more trial overflows instead of
    // merely passing the limit.
    setTallies(32767, 0, 0, 0);
    trial(heads, heads);
    ASSERT_EQ(reportedError, forms::ErrorNumber::Overflow);
    EXPECT_TRUE(forms::hasEnded());
    EXPECT_NE(forms::exitStatus(), 0);
    EXPECT_FALSE(form().isLoaded()) << "every window goes when the program ends";
    bool ranAfter = false;
    forms::dispatch([&] { ranAfter = true; });
    EXPECT_FALSE(ranAfter) << "no handler runs after the error";
}

TEST_F(TrialStep, AStopDuringTheTrialsPauseLeavesTheCoinsStill) {
    start();
    // The click waits in the queue until the trial lets pending events run.
    QTimer::singleShot(0, form().window(),
                       [this] { static_cast<QPushButton*>(form().Command3.widget())->click(); });
    // Running the trial is what delivers the queued click, so the stop is handled in the middle of
    // it.
    trial(heads, tails);
    EXPECT_FALSE(form().Timer2.isEnabled());
    EXPECT_FALSE(form().Timer1.isEnabled()) << "the flicker must not start again after a stop";
    EXPECT_TRUE(form().Command1.isEnabled());
}
