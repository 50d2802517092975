// The coins are fair: a million trials through the real trial step, seeded from the real clock
// twice per trial, pass chi-square tests of uniformity and independence.
#include "program/support/ChiSquare.h"
#include "program/support/ProgramFixture.h"

#include "forms/language/Random.h"

#include <array>
#include <chrono>
#include <iostream>

using namespace Module1;

namespace {

constexpr int trials = 1'000'000;
// Three statistics, each at a third of the level, so that a fair generator fails the test as a
// whole about once in a million runs.
constexpr double falseFailureRate = 1e-6;
constexpr double levelPerStatistic = falseFailureRate / 3;

// Outcomes 1 to 4 as 0 to 3: coin 1 is heads in 0 and 1, coin 2 in 0 and 2.
bool coin1Heads(int outcome) {
    return outcome < 2;
}
bool coin2Heads(int outcome) {
    return outcome % 2 == 0;
}

struct Observed {
    std::array<double, 4> outcomes{};
    ChiSquare::Table coins = ChiSquare::table(2, 2);
    ChiSquare::Table transitions = ChiSquare::table(4, 4);
};

} // namespace

class FairCoins : public ProgramFixture {
  public:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The program's own generator, as at start, in place of the scripted draws.
        forms::setRandomSource(nullptr);
        forms::dispatch([this] { form().Command1_Click(); });
        // Every step of the trial runs, its pause for events included; only the repainting of
        // a visible window, some fifteen times the cost of the rest, is left out.
        form().window()->hide();
    }

    // Runs one trial as the pacing tick does and tells which outcome it counted, 0 to 3.
    int trialOutcome() {
        // The stream is what is tested, not the limit: each batch ends before a tally passes it.
        if (std::max({kaisuu1, kaisuu2, kaisuu3, kaisuu4}) == 1000)
            setTallies(0, 0, 0, 0);
        const std::array before{kaisuu1, kaisuu2, kaisuu3, kaisuu4};
        forms::dispatch([this] { form().Timer2_Timer(); });
        const std::array after{kaisuu1, kaisuu2, kaisuu3, kaisuu4};
        int outcome = -1;
        for (int k = 0; k < 4; ++k)
            if (after[k] != before[k]) {
                EXPECT_EQ(outcome, -1) << "one trial raises one tally";
                EXPECT_EQ(after[k], before[k] + 1);
                outcome = k;
            }
        return outcome;
    }
};

TEST_F(FairCoins, AMillionTrialsLookUniformAndIndependent) {
    Observed observed;
    const auto started = std::chrono::steady_clock::now();
    int previous = -1;
    for (int i = 0; i < trials; ++i) {
        const int outcome = trialOutcome();
        ASSERT_GE(outcome, 0) << "trial " << i << " counted no outcome";
        ++observed.outcomes[outcome];
        ++observed.coins[coin1Heads(outcome) ? 0 : 1][coin2Heads(outcome) ? 0 : 1];
        if (previous >= 0)
            ++observed.transitions[previous][outcome];
        previous = outcome;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(reportedError.has_value());

    struct Check {
        const char* name;
        double statistic;
        int degreesOfFreedom;
    };
    const Check checks[] = {
        {"four outcomes uniform", ChiSquare::uniformity(observed.outcomes), 3},
        {"coin 1 and coin 2 independent", ChiSquare::independence(observed.coins), 1},
        {"consecutive outcomes independent", ChiSquare::independence(observed.transitions), 9},
    };
    std::cout << "[figure] fair coins: " << trials << " trials in " << elapsed.count()
              << " s; outcomes " << observed.outcomes[0] << " " << observed.outcomes[1] << " "
              << observed.outcomes[2] << " " << observed.outcomes[3] << std::endl;
    for (const Check& check : checks) {
        const double critical = ChiSquare::critical(levelPerStatistic, check.degreesOfFreedom);
        std::cout << "[figure] fair coins: " << check.name << ": chi-square " << check.statistic
                  << " with " << check.degreesOfFreedom << " dof, p "
                  << ChiSquare::survival(check.statistic, check.degreesOfFreedom)
                  << ", critical value " << critical << " at p " << levelPerStatistic << std::endl;
        EXPECT_LT(check.statistic, critical) << check.name;
    }
}

// Points of the chi-square tail from published tables, so a fault in the helpers cannot let
// unfair coins pass.
struct TailPoint {
    const char* name;
    double x;
    int degreesOfFreedom;
    double tail;
};

class ChiSquareTail : public testing::TestWithParam<TailPoint> {};

TEST_P(ChiSquareTail, MatchesThePublishedValue) {
    const TailPoint p = GetParam();
    EXPECT_NEAR(ChiSquare::survival(p.x, p.degreesOfFreedom) / p.tail, 1.0, 1e-3);
    EXPECT_NEAR(ChiSquare::critical(p.tail, p.degreesOfFreedom) / p.x, 1.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Tables, ChiSquareTail,
                         testing::Values(TailPoint{"OneDof5Percent", 3.841459, 1, 0.05},
                                         TailPoint{"ThreeDof5Percent", 7.814728, 3, 0.05},
                                         TailPoint{"NineDof5Percent", 16.918978, 9, 0.05},
                                         TailPoint{"NineDofPerMille", 27.877165, 9, 0.001},
                                         TailPoint{"ThreeDofPerMille", 16.266236, 3, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChiSquareStatistic, OfATwoByTwoTableAgainstItsMargins) {
    // Margins 30/70 and 40/60 of 100 expect 12, 18, 28, 42; every cell is 2 away.
    const ChiSquare::Table counts{{10, 20}, {30, 40}};
    EXPECT_NEAR(ChiSquare::independence(counts), 4.0 / 12 + 4.0 / 18 + 4.0 / 28 + 4.0 / 42, 1e-12);
    EXPECT_NEAR(ChiSquare::uniformity({20, 30, 25, 25}), 2.0, 1e-12);
}
