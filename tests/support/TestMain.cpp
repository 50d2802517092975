#include "app/Program.h"
#include "forms/Runtime.h"
#include "support/Chimes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Real widgets with no display, also when CTest lists the cases with no environment set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The chimes of thousands of clicks never sound on the desktop the tests run on: they go to
    // a server that is not there, unless a test starts one of its own.
    qputenv("PULSE_SERVER", "unix:/nonexistent/porutemika-tests/native");
    useBuiltDecoder();
    forms::prepareProcess();
    QApplication application(argc, argv);
    prepareApplication(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
