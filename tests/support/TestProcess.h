#pragma once

// What every test process sets before its application object exists: real widgets with no
// display, also when CTest lists the cases with no environment set, without Qt's notices about
// the machine rather than the program; no sound server but the one a test starts for itself;
// and the chime decoder the build made.
void prepareTestProcess();
