#pragma once

class QApplication;

// The program's name and version as the desktop and the command line show them, and the desktop
// entry its windows belong to. Needs no application object.
void nameProgram();

// Sets up what every run of the program needs once the application object exists.
void prepareApplication(QApplication& application);
// Shows the main window and runs until the program ends; returns the exit status.
int runProgram();
