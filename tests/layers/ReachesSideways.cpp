// Built as part of the graph layer by the layers test: the chimes sit beside the graph, which
// does not use them, and the experiment layer beneath it keeps them to itself, so this include
// must not be found.
#include "sound/Chime.h"
