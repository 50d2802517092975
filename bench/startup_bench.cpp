// Start-up of the program in a process of its own, from exec to the first painted main window,
// and the process's peak resident memory during a run. The parent starts the child several
// times; the child takes the program's own start-up path and reports on standard output.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int starts = 10;
constexpr int runMs = 10000;

int child(QApplication& application) {
    Windows windows;
    forms::dispatch([&] {
        mainWindow().Load();
        bench::reportFirstPaint(*mainWindow().window());
        mainWindow().Show();
    });
    const bool run = application.arguments().contains(QStringLiteral("--run"));
    if (run)
        forms::dispatch([] { mainWindow().Command1_Click(); });
    QTimer::singleShot(run ? runMs : 500, &application, [] {
        std::printf("peak %.1f\n", bench::peakResidentMegabytes());
        std::fflush(stdout);
        forms::End();
    });
    return forms::runEventLoop();
}

// Starts the child and returns what it printed, with the moment it was started.
QStringList runChild(const QString& program, const QStringList& arguments, qint64& startedAt) {
    QProcess process;
    startedAt = bench::monotonicNanoseconds();
    process.start(program, arguments);
    process.waitForFinished(runMs + 30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
}

double field(const QStringList& lines, const QString& name) {
    for (const QString& line : lines)
        if (line.startsWith(name + u' '))
            return line.section(u' ', 1).toDouble();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--child")))
        return child(*application);

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> startMs;
    for (int i = 0; i < starts; ++i) {
        qint64 startedAt = 0;
        const QStringList lines = runChild(self, {QStringLiteral("--child")}, startedAt);
        const double painted = field(lines, QStringLiteral("painted"));
        if (painted > 0)
            startMs.push_back((painted - static_cast<double>(startedAt)) / 1e6);
    }
    qint64 startedAt = 0;
    const QStringList run =
        runChild(self, {QStringLiteral("--child"), QStringLiteral("--run")}, startedAt);

    bench::printRow(
        QStringLiteral("Start-up to the first painted main window, median of %1").arg(starts),
        QStringLiteral("≤ 250 ms"),
        QString::number(bench::median(startMs), 'f', 1) + QStringLiteral(" ms"));
    bench::printRow(
        QStringLiteral("Peak resident memory during a 10 s run"), QStringLiteral("≤ 60 MB"),
        QString::number(field(run, QStringLiteral("peak")), 'f', 1) + QStringLiteral(" MB"));
    return 0;
}
