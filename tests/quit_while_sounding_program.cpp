// The program quit while its end chime sounds, for quit_while_sounding_test: it starts as the
// program does and says "ready" once its main window is up; at the first line on its standard
// input it clicks 終了 and answers the question Yes half a second later, while endpinpon.wav
// still sounds. It exits with the program's own status.
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "support/Chimes.h"
#include "support/ModalBoxAnswerer.h"

#include <QApplication>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    useBuiltSoundHelpers();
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
