// Prints how long the chime sequence keeps its caller waiting, with the chime beside the program
// and with the file missing: the median and the slowest of many sequences, offscreen.
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "sound/Chime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int sequences = 200;

void measure(forms::MMControl& control, const QString& file) {
    std::vector<qint64> nanoseconds;
    for (int i = 0; i < sequences; ++i) {
        QElapsedTimer clock;
        clock.start();
        sound::playChime(control, file);
        nanoseconds.push_back(clock.nsecsElapsed());
        // The learner's clicks come far apart; let the player's loading finish in between.
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    std::printf("chime sequence with %-14s returns in %8.1f us median, %8.1f us slowest (%d "
                "sequences)\n",
                qPrintable(file), nanoseconds[sequences / 2] / 1000.0, nanoseconds.back() / 1000.0,
                sequences);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A machine without sound says so at every chime; the figures are what this prints.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    QDir::setCurrent(QStringLiteral(CHIME_FOLDER));
    Windows windows;
    mainWindow().Load();
    measure(mainWindow().MMControl1, QStringLiteral("pinpon.wav"));
    measure(mainWindow().MMControl1, QStringLiteral("no-such.wav"));
    mainWindow().Unload();
    return 0;
}
