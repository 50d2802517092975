// One trial step as the pacing tick runs it, pending events and the repaint included.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "experiment/Module1.h"
#include "forms/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    prepareApplication(application);
    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    Form1& form = mainWindow();
    QCoreApplication::processEvents();

    constexpr int trials = 20000;
    std::vector<double> durations;
    durations.reserve(trials);
    for (int i = 0; i < trials; ++i) {
        // Start each outcome over well before the limit, so that every trial is a full one.
        if (i % 2000 == 0)
            Module1::kaisuu1 = Module1::kaisuu2 = Module1::kaisuu3 = Module1::kaisuu4 = 0;
        const auto start = bench::Clock::now();
        forms::dispatch([&] { form.Command2_Click(); });
        durations.push_back(bench::millisecondsSince(start));
    }
    const auto ms = [](double v) { return QString::number(v, 'f', 3) + QStringLiteral(" ms"); };
    bench::printRow(QStringLiteral("One trial step, median"), QStringLiteral("—"),
                    ms(bench::median(durations)));
    bench::printRow(QStringLiteral("One trial step, 99th percentile"), QStringLiteral("< 2 ms"),
                    ms(bench::percentile(durations, 0.99)));
    return 0;
}
