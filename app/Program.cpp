#include "Program.h"
#include "Windows.h"
#include "experiment/Form1.h"
#include "forms/Runtime.h"
#include "ui/Fonts.h"

#include <QApplication>

void prepareApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("porutemika"));
    // A handler may unload the last window before it shows the next one; the runtime decides
    // when the program ends.
    application.setQuitOnLastWindowClosed(false);
    ui::registerFontSubstitutes();
}

int runProgram() {
    Windows windows;
    forms::dispatch([] { mainWindow().Show(); });
    const int status = forms::runEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
