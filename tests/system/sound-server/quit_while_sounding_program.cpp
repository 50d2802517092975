// The program quit while its end chime sounds, for quit_while_sounding_test: it starts as the
// program does and says "ready" once its main window is up; at the first line on its standard
// input it clicks 終了 and answers the question Yes half a second later, while endpinpon.wav
// still sounds. It exits with the program's own status, ending as the program does. With the
// argument "--stalled-folder", every lookup of a path in the current folder waits for ever, as
// on a network or FUSE folder that has stopped answering.
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"
#include "support/Chimes.h"
#include "support/ModalBoxAnswerer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<const char*> stalledFolder = nullptr;

// Everything of the run goes before the process ends, as in main() of the program.
int runToTheQuit(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, application.get(), [&input] {
        input.setEnabled(false);
        static_cast<QPushButton*>(mainWindow().Command4.widget())->click();
    });
    ModalBoxAnswerer answerer([](QMessageBox& box) {
        QTimer::singleShot(500, &box, [&box] { box.button(QMessageBox::Yes)->click(); });
    });
    QTimer::singleShot(0, application.get(), [] { std::cout << "ready" << std::endl; });
    return runProgram();
}

} // namespace

// The program's own lookups go through here.
extern "C" int lstat(const char* path, struct stat* status) {
    const char* stalled = stalledFolder;
    if (stalled && std::strncmp(path, stalled, std::strlen(stalled)) == 0)
        for (;;)
            ::pause();
    return ::fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
}

int main(int argc, char* argv[]) {
    useBuiltSoundHelpers();
    static const std::string current = QFile::encodeName(QDir::currentPath()).toStdString() + '/';
    if (argc > 1 && std::strcmp(argv[1], "--stalled-folder") == 0)
        stalledFolder = current.c_str();
    forms::endProcess(runToTheQuit(argc, argv));
}
