#include "CommandLine.h"
#include "Program.h"
#include "forms/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    forms::prepareProcess();
    answerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    prepareApplication(application);
    return runProgram();
}
