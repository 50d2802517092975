// Built as part of the experiment layer by the layers test: the program's windows live above it,
// so this include must not be found.
#include "app/Windows.h"
