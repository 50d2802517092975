#include "Program.h"
#include "Windows.h"
#include "experiment/Form1.h"
#include "forms/PlatformTranslations.h"
#include "forms/Runtime.h"
#include "forms/SystemColoursStyle.h"
#include "ui/CoinPictures.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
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
    // A handler may unload the last window before it shows the next one; the runtime decides
    // when the program ends.
    application.setQuitOnLastWindowClosed(false);
    ui::registerFontSubstitutes();
    // Every window in the program's system colours, message boxes too.
    forms::SystemColoursStyle::install();
    // The program's own icon; windows with none of their own still show the window system's.
    application.setWindowIcon(QIcon(QPixmap::fromImage(ui::programIcon())));
    // The message box's Yes and No in the words of the user's desktop.
    forms::installPlatformTranslations(QLocale::system());
}

int runProgram() {
    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    const int status = forms::runEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
