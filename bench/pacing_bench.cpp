// The experiment's pace on the real timers and event loop: trials and flicker ticks per second,
// late pacing ticks, and the process's CPU share while running. With --load it keeps every
// core busy with child processes for the length of the run.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QApplication>
#include <QProcess>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

namespace {

constexpr double runSeconds = 20.0;
constexpr double designedTrialsPerSecond = 100.0;
constexpr double lateMs = 5.0;

// Counts the ticks the two timers deliver, as their handlers are called.
struct TickCounter {
    int flickerTicks = 0;
    int pacingTicks = 0;
    int latePacingTicks = 0;
    bench::Clock::time_point lastPacingTick;

    void countPacingTick() {
        ++pacingTicks;
        if (pacingTicks > 1 && bench::millisecondsSince(lastPacingTick) > 10.0 + lateMs)
            ++latePacingTicks;
        lastPacingTick = bench::Clock::now();
    }
};

// Keeps one core busy until the deadline, then ends by itself: a load that cannot outlive the
// benchmark, whatever happens to it.
int spin(double seconds) {
    const auto end = bench::Clock::now() + std::chrono::duration<double>(seconds);
    volatile unsigned long long turns = 0;
    while (bench::Clock::now() < end)
        turns = turns + 1;
    return 0;
}

// Busy children, one per core, for the length of the run and a little more.
std::vector<std::unique_ptr<QProcess>> startLoad(const QString& self) {
    std::vector<std::unique_ptr<QProcess>> load;
    const QString seconds = QString::number(runSeconds + 5);
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) {
        auto process = std::make_unique<QProcess>();
        process->start(self, {QStringLiteral("--spin"), seconds});
        process->waitForStarted();
        load.push_back(std::move(process));
    }
    return load;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string_view(argv[1]) == "--spin")
        return spin(std::atof(argv[2]));
    const auto application = startProgram(argc, argv);
    const bool underLoad = QCoreApplication::arguments().contains(QStringLiteral("--load"));
    const QString suffix = underLoad ? QStringLiteral(" (every core busy)") : QString();

    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    Form1& form = mainWindow();
    TickCounter counter;
    form.Timer1.onTimer([&] {
        ++counter.flickerTicks;
        form.Timer1_Timer();
    });
    form.Timer2.onTimer([&] {
        counter.countPacingTick();
        form.Timer2_Timer();
    });

    auto load = underLoad ? startLoad(QCoreApplication::applicationFilePath())
                          : std::vector<std::unique_ptr<QProcess>>{};
    // A run of 20 seconds stays below the limit: at most 2000 trials, about 500 an outcome.
    const auto [seconds, cpu, wakeUps] = bench::runExperimentFor(runSeconds);
    for (auto& process : load) {
        process->kill();
        process->waitForFinished();
    }

    const int trials = form.goukei.value();
    const double ratio = trials / seconds / designedTrialsPerSecond;
    bench::printRow(QStringLiteral("Pacing: trials per second / 100") + suffix,
                    underLoad ? QStringLiteral("—") : QStringLiteral("≥ 0.99"),
                    QString::number(ratio, 'f', 3));
    bench::printRow(QStringLiteral("Flicker ticks per second") + suffix, QStringLiteral("—"),
                    QString::number(counter.flickerTicks / seconds, 'f', 1));
    bench::printRow(
        QStringLiteral("Pacing ticks more than 5 ms late") + suffix, QStringLiteral("—"),
        QStringLiteral("%1 of %2").arg(counter.latePacingTicks).arg(counter.pacingTicks));
    bench::printRow(QStringLiteral("Wake-ups of the user-interface thread per second") + suffix,
                    QStringLiteral("—"), QString::number(wakeUps / seconds, 'f', 1));
    if (!underLoad) {
        bench::printRow(QStringLiteral("CPU while running (share of one core)"),
                        QStringLiteral("≤ 3 %"),
                        QString::number(100.0 * cpu / seconds, 'f', 2) + QStringLiteral(" %"));
        bench::printRow(QStringLiteral("CPU per trial"), QStringLiteral("—"),
                        QString::number(1000.0 * cpu / trials, 'f', 3) + QStringLiteral(" ms"));
    }
    return 0;
}
