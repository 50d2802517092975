// The program with its chimes on request, for sound_client_loading_test: it starts as the
// program does and says "ready" once its main window is up; at each line on its standard input it
// plays pinpon.wav through the main window's media control, as its buttons do, and says
// "chimed"; at the end of its input it ends with status 0. An argument names the sound server's
// client module to load in place of the one the build made.
#include "app/Program.h"
#include "app/Windows.h"
#include "audio/SoundOutputFactory.h"
#include "experiment/Chime.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"
#include "support/Chimes.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <unistd.h>

int main(int argc, char* argv[]) {
    useBuiltSoundHelpers();
    if (argc > 1)
        audio::setSoundServerModule(argv[1]);
    const auto application = startProgram(argc, argv);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, application.get(), [&input] {
        char bytes[256];
        const ssize_t read = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (read <= 0) {
            input.setEnabled(false);
            forms::dispatch([] { forms::End(); });
            return;
        }
        for (ssize_t at = 0; at < read; ++at)
            if (bytes[at] == '\n') {
                playChime(mainWindow().MMControl1, QStringLiteral("pinpon.wav"));
                std::cout << "chimed" << std::endl;
            }
    });
    QTimer::singleShot(0, application.get(), [] { std::cout << "ready" << std::endl; });
    return runProgram();
}
