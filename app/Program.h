#pragma once

#include <memory>

class QApplication;

// The program's name and version as the desktop and the command line show them, and the desktop
// entry its windows belong to. Needs no application object.
void nameProgram();

// Sets up what every run of the program needs once the application object exists.
void prepareApplication(QApplication& application);
// The start of every run of the program, main()'s and its tests' and benchmarks' alike: the
// process prepared before Qt starts, the display opened (where there is none, the start ends
// saying which one it looked for), then the application set up.
std::unique_ptr<QApplication> startProgram(int& argc, char* argv[]);
// Shows the main window and runs until the program ends; returns the exit status.
int runProgram();
