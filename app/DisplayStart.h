#pragma once

#include <memory>

class QApplication;

// Creates the application object, which opens the display. Where no display can be opened (none
// named, or the one named does not answer), Qt would abort the process with advice to reinstall
// it; the program says instead, in one line, which display it looked for, and exits with
// status 1. Qt's messages from a start that succeeds reach standard error as before.
std::unique_ptr<QApplication> openDisplay(int& argc, char* argv[]);
