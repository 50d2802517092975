#include "app/Program.h"
#include "support/TestProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

// The tests of the program, in a process started as the program starts.
int main(int argc, char* argv[]) {
    prepareTestProcess();
    const auto application = startProgram(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
