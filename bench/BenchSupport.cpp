/*
 * Prints the benchmarks' table rows, picks percentiles and measures a timed run of the experiment.
 * The run reads CPU time and thread sleeps before the start click and again after the event loop
 * ends, and returns the differences.
 */
#include "BenchSupport.h"
#include "app/Windows.h"
#include "audio/DecoderProcess.h"
#include "audio/SoundOutputFactory.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace bench {

namespace {

// The benchmarks' chimes are decoded by the decoder the build made, and played through its
// sound server's client.
[[maybe_unused]] const bool decoderChosen = [] {
    audio::setDecoderProgram(DECODER_PROGRAM);
    audio::setSoundServerModule(SOUND_SERVER_MODULE);
    return true;
}();

} // namespace

void printRow(const QString& figure, const QString& goal, const QString& result) {
    std::printf("| %s | %s | %s |\n", qPrintable(figure), qPrintable(goal), qPrintable(result));
    std::fflush(stdout);
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Rounds down to a value that was measured: of 200 values, 0.5 gives index 99 and 1.0 gives
    // 199, the largest. The fraction must lie between 0 and 1.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

namespace {

long threadSleeps() {
    // Counts the calling thread only, so both readings must come from the thread that runs the
    // event loop.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

} // namespace

RunCost runExperimentFor(double seconds) {
    Form1& form = mainWindow();
    const double cpuBefore = processCpuSeconds();
    const long sleepsBefore = threadSleeps();
    const auto start = Clock::now();
    forms::dispatch([&] { form.Command1_Click(); });
    // Fires only while the loop below runs; its handler stops the experiment and then ends that
    // loop, which lets this function return.
    QTimer::singleShot(static_cast<int>(seconds * 1000), QCoreApplication::instance(), [&] {
        forms::dispatch([&] {
            form.Command3_Click();
            forms::End();
        });
    });
    forms::runEventLoop();
    return {millisecondsSince(start) / 1000.0, processCpuSeconds() - cpuBefore,
            threadSleeps() - sleepsBefore};
}

} // namespace bench
