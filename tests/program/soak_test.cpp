// Ten thousand rounds of what a lesson does over and over leave the program as they found it:
// no window, timer or sound left behind, memory flat once warmed up, and nothing leaked (under
// LeakSanitizer).
#include "program/support/PendingEvents.h"
#include "program/support/Phases.h"
#include "program/support/ProgramFixture.h"
#include "support/Chimes.h"
#include "support/TemporaryCurrentFolder.h"

#include "app/Windows.h"
#include "forms/language/Random.h"
#include "graph/Form2.h"
#include "help/Form4.h"

#include <QFile>
#include <chrono>
#include <iostream>
#include <unistd.h>

namespace {

constexpr int warmUpCycles = 200;
constexpr int cycles = 10'000;
// Only a runaway growth fails; the figure itself is for reading.
constexpr long generousGrowthBytes = 50L << 20;

long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

class Soak : public ProgramFixture {
  public:
    void SetUp() override {
        ASSERT_TRUE(copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")));
        ProgramFixture::SetUp();
        forms::setRandomSource(nullptr); // the program's own coins
    }

    // Start, one trial, stop, initialize, the graph window opened and closed, the help window
    // opened and closed: every step a click or a tick, each followed by the pending events.
    void cycle() {
        step([this] { click(form().Command1); });
        step([this] { form().Timer2_Timer(); });
        step([this] { click(form().Command3); });
        step([this] { click(form().Command5); });
        step([this] { click(form().Command6); });
        step([this] { click(graphWindow().Command1); });
        step([this] { click(form().Command7); });
        step([this] { click(helpWindow().Command1); });
    }

    template <class Action> static void step(Action action) {
        forms::dispatch(action);
        processPendingEvents();
    }

    TemporaryCurrentFolder folder;
};

TEST_F(Soak, TenThousandCyclesLeaveNothingBehind) {
    for (int i = 0; i < warmUpCycles; ++i)
        cycle();
    const long before = residentBytes();
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < cycles; ++i) {
        cycle();
        ASSERT_EQ(phaseOf(form()), ready) << "cycle " << i;
        ASSERT_FALSE(graphWindow().isLoaded() || helpWindow().isLoaded()) << "cycle " << i;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    const long growth = residentBytes() - before;
    EXPECT_FALSE(reportedError.has_value());
    EXPECT_FALSE(forms::hasEnded());

    std::cout << "[figure] soak: " << cycles << " cycles in " << elapsed.count()
              << " s; resident memory " << before / 1024 << " KiB after " << warmUpCycles
              << " warm-up cycles, growth " << growth / 1024 << " KiB"
#ifdef __SANITIZE_ADDRESS__
              << " (AddressSanitizer holds freed memory back: the figure is not the program's)"
#endif
              << std::endl;
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(growth, generousGrowthBytes);
#endif
}
