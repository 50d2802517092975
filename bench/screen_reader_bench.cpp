// What a listening screen reader costs while the experiment runs: the process's CPU share over a
// run, and with --count the accessibility notices the program sends a second. Meant to run on
// a desktop with the accessibility bus (bench/screen-reader-cost starts it), with Qt's bridge to
// the bus on or off; each row says which it was.
#include "BenchSupport.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <map>

namespace {

constexpr double runSeconds = 10.0;

int noticesSent = 0;

// Counts the notices instead of handing them to the bridge.
void countNotice(QAccessibleEvent*) {
    ++noticesSent;
}

// Qt's bridge reaches the accessibility bus shortly after start-up, if it is on.
bool bridgeOn() {
    const QDeadlineTimer deadline(5000);
    while (!QAccessible::isActive() &&
           qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QAccessible::isActive();
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    const bool counting = QCoreApplication::arguments().contains(QStringLiteral("--count"));
    const bool on = bridgeOn();
    if (counting)
        QAccessible::installUpdateHandler(countNotice);

    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    noticesSent = 0;
    const bench::RunCost cost = bench::runExperimentFor(runSeconds);
    const double seconds = cost.seconds;

    const QString bridge =
        on ? QStringLiteral("accessibility on") : QStringLiteral("accessibility off");
    if (counting) {
        bench::printRow(QStringLiteral("Accessibility notices a second while running"),
                        QStringLiteral("—"), QString::number(noticesSent / seconds, 'f', 1));
        return 0;
    }
    bench::printRow(QStringLiteral("CPU while running, %1 (share of one core)").arg(bridge),
                    QStringLiteral("—"),
                    QString::number(100.0 * cost.cpuSeconds / seconds, 'f', 2) + " %");
    return 0;
}
