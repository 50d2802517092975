// Built as part of the experiment layer by the layers test: the layers beneath it are in reach.
#include "forms/windows/Form.h"
#include "ui/ProgramWindows.h"
