// The time from answering Yes to the quit question to the end of the program's process. It
// starts the quit driver (tools/drivers) several times: the program as main() starts it, which
// clicks 終了, answers the question Yes and prints the moment it did, on the clock read here too.
#include "BenchSupport.h"
#include "app/Program.h"
#include "drivers/Moments.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>

namespace {

constexpr int quits = 20;

} // namespace

int main(int argc, char* argv[]) {
    // On the platform the driver takes.
    const auto application = startProgram(argc, argv);
    std::vector<double> afterYesMs;
    int failures = 0;
    for (int i = 0; i < quits; ++i) {
        QProcess process;
        process.start(QStringLiteral(QUIT_DRIVER), {});
        const bool finished = process.waitForFinished(30000);
        const qint64 endedAt = drivers::monotonicNanoseconds();
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
        const qint64 yesAt = drivers::momentOf(lines, QStringLiteral("yes"));
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
            yesAt < 0) {
            ++failures;
            continue;
        }
        afterYesMs.push_back(static_cast<double>(endedAt - yesAt) / 1e6);
    }
    const QString platform = QGuiApplication::platformName();
    bench::printRow(
        QStringLiteral("Yes to the quit question until the process has ended (%1), median of %2")
            .arg(platform)
            .arg(quits),
        QStringLiteral("≤ 200 ms"),
        QStringLiteral("%1 ms (slowest %2 ms)%3")
            .arg(bench::median(afterYesMs), 0, 'f', 1)
            .arg(bench::percentile(afterYesMs, 1.0), 0, 'f', 1)
            .arg(failures ? QStringLiteral(", %1 runs failed").arg(failures) : QString()));
    return 0;
}
