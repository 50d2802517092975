#include "StandardStreams.h"

// A Windows program's handles are not numbered in one table with its standard streams: a closed
// stream is no handle at all, and the next file the program opens cannot take its place. The
// decoder is started with only its pipe, so nothing to do here.
void openClosedStandardStreams() {}
