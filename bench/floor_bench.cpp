// A run of the experiment side by side with its floor, a bare Qt program doing the same work
// (floor_program): CPU per trial while running and the time from exec to the first painted
// window, for both and their ratio. Each round runs both in processes of their own, one after
// the other, pinned to the same two cores and on the same event loop; the order alternates from
// round to round, so that neither always meets the machine's load first.
//
// floor_bench [--rounds N] [--seconds S]: N rounds of runs of S seconds each (3 and 5 unless
// told).
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <sched.h>

namespace {

struct Trial {
    double firstPaintMs = 0;
    double cpuMsPerTrial = 0;
};

// The program's side: its own start-up path, then a run from the end of its first paint.
int runProgram(double seconds) {
    Windows windows;
    Form1& form = mainWindow();
    double cpuBefore = 0;
    forms::dispatch([&] {
        form.Load();
        bench::reportFirstPaint(*form.window(), [&] {
            cpuBefore = bench::processCpuSeconds();
            forms::dispatch([&] { form.Command1_Click(); });
            QTimer::singleShot(static_cast<int>(seconds * 1000), form.window(), [&] {
                forms::dispatch([&] { form.Command3_Click(); });
                bench::printRunCost(form.goukei.value(), bench::processCpuSeconds() - cpuBefore);
                forms::dispatch([] { forms::End(); });
            });
        });
        form.Show();
    });
    return forms::runEventLoop();
}

// The first two cores this process may run on: every child runs on these.
cpu_set_t benchCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    return chosen;
}

double field(const QStringList& lines, const QString& name, int index = 1) {
    for (const QString& line : lines)
        if (line.startsWith(name + u' '))
            return line.section(u' ', index, index).toDouble();
    return -1;
}

// Runs one side in a process of its own; what it printed, timed from just before its start.
std::optional<Trial> runSide(const QString& program, const QStringList& arguments,
                             const cpu_set_t& cores, double seconds) {
    QProcess process;
    process.setChildProcessModifier([&cores] { sched_setaffinity(0, sizeof cores, &cores); });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both on Qt's own event loop, which the program chooses for itself.
    environment.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    const qint64 startedAt = bench::monotonicNanoseconds();
    process.start(program, arguments);
    process.waitForFinished(static_cast<int>(seconds * 1000) + 60000);
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
    const double painted = field(lines, QStringLiteral("painted"));
    const double trials = field(lines, QStringLiteral("run"), 1);
    const double cpu = field(lines, QStringLiteral("run"), 2);
    if (painted <= 0 || trials <= 0)
        return std::nullopt;
    return Trial{(painted - static_cast<double>(startedAt)) / 1e6, 1000.0 * cpu / trials};
}

QString range(const std::vector<double>& values, int decimals) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QString::number(*low, 'f', decimals) + QStringLiteral(" to ") +
           QString::number(*high, 'f', decimals);
}

// "program / floor unit: ratio× (rounds low to high)": the medians of the rounds, and the
// median of the rounds' own ratios, each a program and a floor run one after the other.
QString sideBySide(const std::vector<double>& program, const std::vector<double>& floor,
                   int decimals, const QString& unit) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i)
        ratios.push_back(program[i] / floor[i]);
    return QString::number(bench::median(program), 'f', decimals) + QStringLiteral(" / ") +
           QString::number(bench::median(floor), 'f', decimals) + u' ' + unit +
           QStringLiteral(": ") + QString::number(bench::median(ratios), 'f', 2) +
           QStringLiteral("× (rounds ") + range(ratios, 2) + QStringLiteral("×)");
}

double option(const QStringList& arguments, const QString& name, double fallback) {
    const auto at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toDouble() : fallback;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const double seconds = option(arguments, QStringLiteral("--seconds"), 5);
    if (arguments.contains(QStringLiteral("--program")))
        return runProgram(seconds);
    const int rounds = static_cast<int>(option(arguments, QStringLiteral("--rounds"), 3));

    const cpu_set_t cores = benchCores();
    const QString self = QCoreApplication::applicationFilePath();
    const QString floorProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/floor_program");
    const QString duration = QString::number(seconds);
    std::optional<Trial> program, floor;
    const auto runProgramSide = [&](const QString& length) {
        program = runSide(self, {QStringLiteral("--program"), QStringLiteral("--seconds"), length},
                          cores, seconds);
    };
    const auto runFloorSide = [&](const QString& length) {
        floor = runSide(floorProgram, {length}, cores, seconds);
    };
    // A short start of each first, not counted: neither side meets a cold disk cache.
    runProgramSide(QStringLiteral("0.1"));
    runFloorSide(QStringLiteral("0.1"));
    std::vector<double> programCpu, floorCpu, programPaint, floorPaint;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            runProgramSide(duration);
            runFloorSide(duration);
        } else {
            runFloorSide(duration);
            runProgramSide(duration);
        }
        if (!program || !floor) {
            // A side that failed to start or to paint has no figures to compare.
            std::fprintf(stderr, "round %d: a side printed no figures\n", round + 1);
            return 1;
        }
        std::fprintf(stderr,
                     "round %d (%s first): CPU per trial %.3f / %.3f ms, first paint %.1f / %.1f "
                     "ms (program / floor)\n",
                     round + 1, round % 2 == 0 ? "program" : "floor", program->cpuMsPerTrial,
                     floor->cpuMsPerTrial, program->firstPaintMs, floor->firstPaintMs);
        programCpu.push_back(program->cpuMsPerTrial);
        floorCpu.push_back(floor->cpuMsPerTrial);
        programPaint.push_back(program->firstPaintMs);
        floorPaint.push_back(floor->firstPaintMs);
    }
    const QString runs = QStringLiteral("median of %1 rounds of %2 s").arg(rounds).arg(seconds);
    bench::printRow(QStringLiteral("CPU per trial while running, program / bare Qt floor, ") + runs,
                    QStringLiteral("within 1.05×"),
                    sideBySide(programCpu, floorCpu, 3, QStringLiteral("ms")));
    bench::printRow(QStringLiteral("First paint from exec, program / bare Qt floor, ") + runs,
                    QStringLiteral("within 1.05×"),
                    sideBySide(programPaint, floorPaint, 1, QStringLiteral("ms")));
    return 0;
}
