#include "TestProcess.h"
#include "Chimes.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtsHandler = nullptr;

// What Qt says about the machine the tests run on rather than about the program: that there is
// no session's runtime folder (as root in a container, at every start), and that the offscreen
// platform cannot stack windows (at every window the program brings to the front, tens of
// thousands of times in a long run). They would bury what the tests print.
void withoutPlatformNotices(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) &&
        message != QLatin1String("This plugin does not support raise()"))
        qtsHandler(type, context, message);
}

} // namespace

void prepareTestProcess() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What Qt says goes to the standard error stream, where the tests read it, also on Windows,
    // where a process without a console of its own would hand it to the debugger instead.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    qtsHandler = qInstallMessageHandler(withoutPlatformNotices);
    // The chimes of thousands of clicks never sound on the desktop the tests run on: they go to
    // a server that is not there, unless a test starts one of its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent/porutemika-tests/native");
    useBuiltSoundHelpers();
}
