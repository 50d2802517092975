#pragma once

class QApplication;

// Sets up what every run of the program needs once the application object exists.
void prepareApplication(QApplication& application);
// Shows the main window and runs until the program ends; returns the exit status.
int runProgram();
