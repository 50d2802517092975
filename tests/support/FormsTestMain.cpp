#include "forms/windows/Runtime.h"
#include "support/TestProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

// The tests of the form runtime and the layers beneath it: the runtime started as the program
// starts it, without the program.
int main(int argc, char* argv[]) {
    prepareTestProcess();
    forms::prepareProcess();
    QApplication application(argc, argv);
    forms::prepareRuntime(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
