/*
 * Checks the arithmetic, conversions, formatting, clock and random numbers of the language layer.
 * The error cases run through a table: each row holds an action, errorOf runs it and turns the
 * thrown RuntimeError into its number, and one shared test compares that with the row's expected
 * number. Rounding and formatting follow the same pattern, with plain values in the rows. The
 * other tests call the functions directly. No test leaves state for another, so they can run in
 * any order.
 */
#include "forms/language/FixedArray.h"
#include "forms/language/Language.h"
#include "forms/language/Random.h"

#include <QTime>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace forms;
using namespace forms::lang;

namespace {

// An action that raises nothing is recorded as a failure here, so the number returned afterwards
// only satisfies the return type. A row that expects InvalidProcedureCall would compare equal to
// it and still fail. Exceptions of other types are not caught and go on to the test framework.
ErrorNumber errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    ADD_FAILURE() << "no run-time error was raised";
    return ErrorNumber::InvalidProcedureCall;
}

} // namespace

struct ErrorCase {
    const char* what;
    std::function<void()> action;
    ErrorNumber expected;
};

class RaisesError : public testing::TestWithParam<ErrorCase> {};

TEST_P(RaisesError, WithItsNumber) {
    EXPECT_EQ(errorOf(GetParam().action), GetParam().expected);
}

// Each row sits just past a limit or on a special case: 20000 + 20000 makes 40000, CInt(32767.6)
// would round to 32768, and 1e308 / 1e-308 is beyond a double. Zero by zero is an overflow,
// whereas one by zero is a division by zero. The row's text becomes part of the test name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RaisesError,
    testing::Values(
        ErrorCase{"TallyPast32767", [] { (void)(Integer(32767) + 1); }, ErrorNumber::Overflow},
        ErrorCase{"SumPast32767", [] { (void)(Integer(20000) + Integer(20000)); },
                  ErrorNumber::Overflow},
        ErrorCase{"Below32768", [] { (void)(Integer(-32768) - 1); }, ErrorNumber::Overflow},
        ErrorCase{"OutOfRangeValue", [] { (void)Integer(40000); }, ErrorNumber::Overflow},
        ErrorCase{"CIntTooLarge", [] { (void)CInt(32767.6); }, ErrorNumber::Overflow},
        ErrorCase{"CIntNaN", [] { (void)CInt(std::nan("")); }, ErrorNumber::Overflow},
        ErrorCase{"OneByZero", [] { (void)Divide(1, 0); }, ErrorNumber::DivisionByZero},
        ErrorCase{"ZeroByZero", [] { (void)Divide(0, 0); }, ErrorNumber::Overflow},
        ErrorCase{"QuotientTooLarge", [] { (void)Divide(1e308, 1e-308); }, ErrorNumber::Overflow},
        ErrorCase{"IndexBelow",
                  [] {
                      // The bounds 0 and 5000 are both valid indices, so -1 and 5001 are the
                      // nearest ones outside.
                      FixedArray<Integer, 0, 5000> a;
                      (void)a(-1);
                  },
                  ErrorNumber::SubscriptOutOfRange},
        ErrorCase{"IndexAbove",
                  [] {
                      FixedArray<Integer, 0, 5000> a;
                      (void)a(5001);
                  },
                  ErrorNumber::SubscriptOutOfRange},
        ErrorCase{"UnknownPattern", [] { (void)Format(1.0f, u"#,##0"); },
                  ErrorNumber::InvalidProcedureCall}),
    [](const auto& info) { return std::string(info.param.what); });

// Both ends of the range are reached by arithmetic, which shows that the overflow check does not
// fire one step too early.
TEST(Integer, HoldsTheWholeSixteenBitRange) {
    EXPECT_EQ((Integer(32766) + 1).value(), 32767);
    EXPECT_EQ((Integer(-32767) - 1).value(), -32768);
    FixedArray<Integer, 0, 5000> history;
    history(0) = 7;
    history(5000) = 9;
    EXPECT_EQ(history(0), 7);
    EXPECT_EQ(history(5000), 9);
}

struct RoundCase {
    double value;
    int expected;
};

class CIntRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(CIntRounding, HalvesGoToEven) {
    EXPECT_EQ(CInt(GetParam().value).value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CIntRounding,
                         testing::Values(RoundCase{12.5, 12}, RoundCase{37.5, 38},
                                         RoundCase{0.5, 0}, RoundCase{1.5, 2},
                                         RoundCase{66.66666, 67}, RoundCase{-2.5, -2},
                                         RoundCase{32767.4, 32767}));

struct FormatCase {
    float value;
    const char16_t* pattern;
    const char* expected;
};

class Formatting : public testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, GivesTheText) {
    EXPECT_EQ(Format(GetParam().value, GetParam().pattern).toStdString(), GetParam().expected);
}

// Unlike CInt, formatting rounds halves away from zero: 12.5 gives 13, and 0.0625, which a float
// holds exactly, gives 0.063. A carry may run through all digits, as 0.9996 gives 1.000. A
// negative value that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, Formatting,
    testing::Values(FormatCase{1.0f, u"0.000", "1.000"}, FormatCase{0.0f, u"0.000", "0.000"},
                    FormatCase{1.0f / 3, u"0.000", "0.333"},
                    FormatCase{2.0f / 3, u"0.000", "0.667"}, FormatCase{0.0625f, u"0.000", "0.063"},
                    FormatCase{0.9996f, u"0.000", "1.000"}, FormatCase{12.5f, u"0", "13"},
                    FormatCase{-0.25f, u"0.00", "-0.25"}, FormatCase{-0.0004f, u"0.000", "0.000"},
                    FormatCase{123.4567f, u"0.000", "123.457"},
                    FormatCase{0.5f, u"0.000000", "0.500000"}, FormatCase{0.0f, u"0", "0"}));

TEST(CStr, IsPlainDigits) {
    EXPECT_EQ(CStr(0), "0");
    EXPECT_EQ(CStr(1000), "1000");
    EXPECT_EQ(CStr(32767), "32767");
    EXPECT_EQ(CStr(-5), "-5");
}

TEST(Timer, GivesLocalSecondsSinceMidnight) {
    // Read before Timer() is called. Across midnight the timer starts again near 0 while this
    // value stays near 86399, which is why the comparison below leaves out the last second of the
    // day.
    const Single before = static_cast<Single>(QTime::currentTime().msecsSinceStartOfDay()) / 1000;
    const Single now = Timer();
    EXPECT_GE(now, 0.0f);
    EXPECT_LT(now, 86400.0f);
    // Within a second of the local clock, except across midnight.
    if (before < 86399.0f) {
        EXPECT_NEAR(now, before, 1.0f);
    }
}

TEST(Rnd, DrawsOnTheSingleGridBelowOne) {
    Pcg32Source source;
    double sum = 0;
    constexpr int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float r = source.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Multiplying by a power of two is exact in a float, so a draw off the grid keeps its
        // fraction and differs from its floor.
        const float units = r * 0x1p24f;
        ASSERT_EQ(units, std::floor(units)) << "every draw is a multiple of 2^-24";
        sum += r;
    }
    // Twelve standard errors: a correct generator never fails this.
    EXPECT_NEAR(sum / n, 0.5, 12 * std::sqrt(1.0 / 12 / n));
}

TEST(Randomize, TheSameSeedTwiceGivesFreshDraws) {
    Pcg32Source source;
    source.seed(43210.5f);
    const float first = source.next();
    // This seeding meets a state already changed by the first seed and one draw. If the seed
    // replaced the state, both draws would be equal.
    source.seed(43210.5f);
    const float second = source.next();
    EXPECT_NE(first, second) << "the seed is folded into the state, not put in its place";

    Pcg32Source a, b;
    a.seed(1.0f);
    b.seed(2.0f);
    EXPECT_NE(a.next(), b.next()) << "the seed does enter the state";
}
