// How long the chime sequence keeps its caller waiting, with the chime in the current folder and
// with the file missing: the median and the slowest of many sequences.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Chime.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QApplication>
#include <QThread>
#include <vector>

namespace {

constexpr int sequences = 200;

void measure(forms::MMControl& control, const QString& file, const QString& figure) {
    std::vector<double> ms;
    for (int i = 0; i < sequences; ++i) {
        const auto start = bench::Clock::now();
        playChime(control, file);
        ms.push_back(bench::millisecondsSince(start));
        // The learner's clicks come far apart; let the sound thread read the file in between.
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    const auto us = [](double v) {
        return QString::number(v * 1000, 'f', 1) + QStringLiteral(" µs");
    };
    bench::printRow(figure, QStringLiteral("—"),
                    us(bench::median(ms)) + QStringLiteral(" median, ") +
                        us(bench::percentile(ms, 1.0)) + QStringLiteral(" slowest"));
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    Windows windows;
    mainWindow().Load();
    measure(mainWindow().MMControl1, QStringLiteral("pinpon.wav"),
            QStringLiteral("Chime sequence until it returns"));
    measure(mainWindow().MMControl1, QStringLiteral("no-such.wav"),
            QStringLiteral("Chime sequence with the file missing"));
    mainWindow().Unload();
    return 0;
}
