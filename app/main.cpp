#include "CommandLine.h"
#include "DisplayStart.h"
#include "FirstInstance.h"
#include "Program.h"
#include "forms/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    forms::prepareProcess();
    answerHelpOrVersion(argc, argv);
    const auto application = openDisplay(argc, argv);
    const FirstInstance first;
    if (first.raisedTheFirst())
        return 0;
    prepareApplication(*application);
    return runProgram();
}
