// The program as main() starts it, with a driver beside it: once the main window is up it prints
// "ready", clicks 終了, answers the question Yes and prints "yes", each with the moment it did,
// and the answers' words. For tests/system/programs/program_quit_test and bench/quit_bench.
#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Windows.h"
#include "drivers/Moments.h"
#include "experiment/Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int pollMs = 10;

bool mainWindowReady() {
    const Form1& form = mainWindow();
    return form.isLoaded() && form.window()->isVisible() &&
           QApplication::activeWindow() == form.window() && form.Command4.isEnabled();
}

} // namespace

// Clicks 終了 once the main window is ready, and Yes once the question is up. The click runs
// the question's own event loop, so it is made from a call of its own, not from the poll.
int main(int argc, char* argv[]) {
    answerHelpOrVersion(argc, argv);
    const auto application = startProgram(argc, argv);

    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, application.get(), [&ready, &application] {
        if (!mainWindowReady())
            return;
        ready.stop();
        drivers::printMoment("ready");
        QTimer::singleShot(0, application.get(), [] {
            static_cast<QPushButton*>(mainWindow().Command4.widget())->click();
        });
    });
    QTimer question;
    QObject::connect(&question, &QTimer::timeout, application.get(), [&question] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->button(QMessageBox::Yes))
            return;
        question.stop();
        // The answers' words, for the test that the desktop's language reaches them.
        std::printf("answers %s|%s\n", qPrintable(box->button(QMessageBox::Yes)->text()),
                    qPrintable(box->button(QMessageBox::No)->text()));
        drivers::printMoment("yes");
        box->button(QMessageBox::Yes)->click();
    });
    ready.start(pollMs);
    question.start(pollMs);

    return runProgram();
}
