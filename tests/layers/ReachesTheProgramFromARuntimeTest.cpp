// Built as a test of the form runtime by the layers test: such a test links the runtime and not
// the program, so the program's fixture, which needs the record and the windows, must not build.
#include "program/support/ProgramFixture.h"
