#include "CommandLine.h"
#include "FirstInstance.h"
#include "Program.h"
#include "StandardStreams.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    openClosedStandardStreams();
    answerHelpOrVersion(argc, argv);
    const auto application = startProgram(argc, argv);
    const FirstInstance first;
    if (first.raisedTheFirst())
        return 0;
    return runProgram();
}
