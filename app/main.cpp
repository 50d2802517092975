/*
 * Runs the program unless an earlier instance was raised instead; the inner block destroys first,
 * then application, before endProcess gets the status.
 */
#include "CommandLine.h"
#include "FirstInstance.h"
#include "Program.h"
#include "StandardStreams.h"
#include "forms/windows/Runtime.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    openClosedStandardStreams();
    answerHelpOrVersion(argc, argv);
    int status = 0;
    {
        const auto application = startProgram(argc, argv);
        const FirstInstance first;
        if (!first.raisedTheFirst())
            status = runProgram();
    }
    forms::endProcess(status);
}
