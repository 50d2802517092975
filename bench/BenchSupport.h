#pragma once

#include "drivers/Moments.h"

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

class QWidget;

// What every benchmark shares: one row of the figures table, and a few statistics.
namespace bench {

// Prints one row of the table that scripts/bench assembles.
void printRow(const QString& figure, const QString& goal, const QString& result);

double median(std::vector<double> values);
double percentile(std::vector<double> values, double fraction);

// Process CPU time, user and system, in seconds.
double processCpuSeconds();
// Peak resident memory of this process, in megabytes.
double peakResidentMegabytes();

using Clock = std::chrono::steady_clock;
inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
// The clock a child prints its moments on and its parent compares them with.
using drivers::monotonicNanoseconds;

// Prints "painted" and the monotonic moment once the window has finished its first paint, then
// runs `then`.
void reportFirstPaint(
    QWidget& window, std::function<void()> then = [] {});

// Prints "run", the trials run and the CPU seconds they took, as floor_bench reads them.
void printRunCost(int trials, double cpuSeconds);

// The wall time of a run of the experiment, the process's CPU time over it, and how often the
// user-interface thread went to sleep and was woken again (its voluntary context switches).
struct RunCost {
    double seconds = 0;
    double cpuSeconds = 0;
    long wakeUps = 0;
};
// Starts the experiment with 実験開始 on the shown main window, stops it with 実験停止 after the
// given seconds and ends the program's event loop.
RunCost runExperimentFor(double seconds);

} // namespace bench
