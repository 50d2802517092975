// One trial step as the pacing tick runs it, pending events included; and the same step when a
// display frame falls due during it, so that its pending events include the window's repaint
// (the window repaints at most once a frame, so most trials paint nothing).
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "experiment/Module1.h"
#include "forms/timing/DisplayFrame.h"
#include "forms/windows/Runtime.h"

#include <QApplication>
#include <QThread>

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    Form1& form = mainWindow();
    QCoreApplication::processEvents();

    constexpr int trials = 10000;
    constexpr int paintEvery = 20;
    std::vector<double> plain;
    std::vector<double> painted;
    // A repaint that falls due while the program sleeps comes within the slack after.
    const unsigned long pauseMs =
        forms::displayFrameMs(*form.window()) + forms::displaySlackMs(*form.window()) + 5;
    for (int i = 0; i < trials; ++i) {
        // Start each outcome over well before the limit, so that every trial is a full one.
        if (i % 2000 == 0)
            Module1::kaisuu1 = Module1::kaisuu2 = Module1::kaisuu3 = Module1::kaisuu4 = 0;
        const bool paint = i % paintEvery == 0;
        if (paint)
            QThread::msleep(pauseMs); // past the frame's latest: the next pending events paint
        const auto start = bench::Clock::now();
        forms::dispatch([&] { form.Command2_Click(); });
        (paint ? painted : plain).push_back(bench::millisecondsSince(start));
    }
    const auto ms = [](double v) { return QString::number(v, 'f', 3) + QStringLiteral(" ms"); };
    bench::printRow(QStringLiteral("One trial step, median"), QStringLiteral("—"),
                    ms(bench::median(plain)));
    bench::printRow(QStringLiteral("One trial step with the window's repaint, median"),
                    QStringLiteral("—"), ms(bench::median(painted)));
    bench::printRow(QStringLiteral("One trial step with the window's repaint, 99th percentile"),
                    QStringLiteral("< 2 ms"), ms(bench::percentile(painted, 0.99)));
    return 0;
}
