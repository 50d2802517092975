// The time from answering Yes to the quit question to the end of the program's process. The
// parent starts the child several times. The child is the program as main() starts it, with a
// driver beside it: once the main window is up it clicks 終了, answers the question Yes and
// prints the moment it did, on the clock that the parent reads too. tests/program_quit_test
// starts the child as well.
#include "BenchSupport.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/Runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int quits = 20;
constexpr int pollMs = 10;

void say(const char* what) {
    std::printf("%s %lld\n", what, static_cast<long long>(bench::monotonicNanoseconds()));
    std::fflush(stdout);
}

bool mainWindowReady() {
    const Form1& form = mainWindow();
    return form.isLoaded() && form.window()->isVisible() &&
           QApplication::activeWindow() == form.window() && form.Command4.isEnabled();
}

// Clicks 終了 once the main window is ready, and Yes once the question is up. The click runs
// the question's own event loop, so it is made from a call of its own, not from the poll.
int child(int& argc, char* argv[]) {
    forms::prepareProcess();
    answerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    prepareApplication(application);

    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &application, [&ready, &application] {
        if (!mainWindowReady())
            return;
        ready.stop();
        say("ready");
        QTimer::singleShot(0, &application, [] {
            static_cast<QPushButton*>(mainWindow().Command4.widget())->click();
        });
    });
    QTimer question;
    QObject::connect(&question, &QTimer::timeout, &application, [&question] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::Yes))
            return;
        question.stop();
        // The answers' words, for the test that the desktop's language reaches them.
        std::printf("answers %s|%s\n", qPrintable(box->button(QMessageBox::Yes)->text()),
                    qPrintable(box->button(QMessageBox::No)->text()));
        say("yes");
        box->button(QMessageBox::Yes)->click();
    });
    ready.start(pollMs);
    question.start(pollMs);

    return runProgram();
}

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--child") == 0)
            return child(argc, argv);

    // On the platform the child takes.
    forms::prepareProcess();
    const QApplication application(argc, argv);
    std::vector<double> afterYesMs;
    int failures = 0;
    for (int i = 0; i < quits; ++i) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        const bool finished = process.waitForFinished(30000);
        const qint64 endedAt = bench::monotonicNanoseconds();
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n');
        const QStringList yes = lines.filter(QRegularExpression(QStringLiteral("^yes ")));
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
            yes.isEmpty()) {
            ++failures;
            continue;
        }
        const qint64 yesAt = yes.first().section(u' ', 1).toLongLong();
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
