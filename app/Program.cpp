#include "Program.h"
#include "DisplayStart.h"
#include "Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"
#include "ui/CoinPictures.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

void nameProgram() {
    // The name is the class of every window (WM_CLASS), which the entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QStringLiteral(PORUTEMIKA_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(PORUTEMIKA_VERSION));
    // What the learner reads as the program's name, over a run-time error's report.
    forms::setProgramTitle(QStringLiteral("ポルテミカ"));
    // Ties the windows to the desktop entry: its icon and name in docks and task switchers, and
    // the application id on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral(PORUTEMIKA_APP_ID));
}

void prepareApplication(QApplication& application) {
    nameProgram();
    forms::prepareRuntime(application);
    ui::registerFontSubstitutes();
    // The program's own icon; windows with none of their own still show the window system's.
    application.setWindowIcon(QIcon(QPixmap::fromImage(ui::programIcon())));
}

std::unique_ptr<QApplication> startProgram(int& argc, char* argv[]) {
    forms::prepareProcess();
    auto application = openDisplay(argc, argv);
    prepareApplication(*application);
    return application;
}

int runProgram() {
    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    const int status = forms::runEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
