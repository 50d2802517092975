#pragma once

// Answers --help and --version the way programs on this desktop do, before the application
// object exists: no window, no display and no platform plugin is touched. The process then ends
// with status 0. Every other argument is passed over, as before, and Qt's own options (such as
// -platform) still reach Qt.
void answerHelpOrVersion(int& argc, char* argv[]);
