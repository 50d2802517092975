#include "TestProcess.h"
#include "Chimes.h"

#include <QtGlobal>

void prepareTestProcess() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The chimes of thousands of clicks never sound on the desktop the tests run on: they go to
    // a server that is not there, unless a test starts one of its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent/porutemika-tests/native");
    useBuiltSoundHelpers();
}
