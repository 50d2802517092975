// The graph window's whole drawing of a full record: the frame and four curves of 1000 points,
// at the screen's pixel density (run with QT_SCALE_FACTOR=2 for scale 2).
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "experiment/Module1.h"
#include "forms/language/Random.h"
#include "forms/windows/Runtime.h"
#include "graph/Form2.h"

#include <QApplication>
#include <QScreen>

namespace {

// A record of 4000 trials as a run to the limit leaves it, each share near a quarter.
void fillRecord() {
    using namespace Module1;
    forms::Pcg32Source noise;
    for (auto* history : {&wariai1, &wariai2, &wariai3, &wariai4})
        for (int entry = 1; entry <= 1000; ++entry)
            (*history)(entry) = 22 + static_cast<int>(noise.next() * 7);
    kaisuu1 = kaisuu2 = kaisuu3 = 1000;
    kaisuu4 = 1001;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    Windows windows;
    fillRecord();
    forms::dispatch([] { graphWindow().Show(); });
    QCoreApplication::processEvents();

    std::vector<double> durations;
    for (int i = 0; i < 200; ++i) {
        const auto start = bench::Clock::now();
        forms::dispatch([] { graphWindow().Form_Activate(); });
        durations.push_back(bench::millisecondsSince(start));
    }
    const qreal scale = graphWindow().window()->devicePixelRatioF();
    bench::printRow(QStringLiteral("Graph drawing of a full record at scale %1, median").arg(scale),
                    scale == 1 ? QStringLiteral("≤ 2 ms") : QStringLiteral("—"),
                    QString::number(bench::median(durations), 'f', 2) + QStringLiteral(" ms"));
    return 0;
}
