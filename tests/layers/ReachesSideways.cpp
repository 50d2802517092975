// Built as part of the graph layer by the layers test: the help window sits beside the graph,
// which does not link it, so this include must not be found.
#include "help/Form4.h"
