// The program run into the overflow error, for runtime_error_test: every tally stands at 32767,
// so the first trial of the run overflows. It clicks 実験開始 and lets the real timers run;
// it answers each modal box it sees, then prints what it saw, then exits with the program's own
// exit status. A probe window's timer counts the handlers the runtime lets run, before the
// first report box and after it.
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "experiment/Module1.h"
#include "forms/windows/Form.h"
#include "forms/windows/Runtime.h"
#include "forms/windows/Timer.h"
#include "support/Chimes.h"
#include "support/ModalBoxAnswerer.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <iostream>

namespace {

class Probe : public forms::Form {
  public:
    Probe() : Form({QStringLiteral("probe"), {0, 0, 1500, 1500}}), timer(*this, {1, true}) {
        timer.onTimer([this] { ++(reportSeen ? ticksAfter : ticksBefore); });
    }
    forms::Timer timer;
    bool reportSeen = false;
    int ticksBefore = 0, ticksAfter = 0;
};

std::string oneLine(const QString& text) {
    return QString(text).replace(u'\n', QStringLiteral("\\n")).toStdString();
}

} // namespace

int main(int argc, char* argv[]) {
    useBuiltSoundHelpers();
    const auto application = startProgram(argc, argv);
    for (auto* tally : {&Module1::kaisuu1, &Module1::kaisuu2, &Module1::kaisuu3, &Module1::kaisuu4})
        *tally = 32767;

    Probe probe;
    QTimer::singleShot(0, application.get(), [&probe] {
        probe.Load();
        static_cast<QPushButton*>(mainWindow().Command1.widget())->click();
    });

    ModalBoxAnswerer answerer([&probe](QMessageBox& box) {
        probe.reportSeen = true;
        // Let the box stand a while, so that a handler the runtime wrongly let through shows.
        QTimer::singleShot(200, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
    });

    const int status = runProgram();
    for (const SeenBox& box : answerer.seen())
        std::cout << "box title: " << oneLine(box.title) << "\n"
                  << "box text: " << oneLine(box.text) << "\n";
    std::cout << "boxes: " << answerer.seen().size() << "\n"
              << "probe ticks before the report: " << probe.ticksBefore << "\n"
              << "probe ticks after the report: " << probe.ticksAfter << "\n"
              << "windows loaded at the end: " << forms::Form::anyLoaded() << std::endl;
    return status;
}
