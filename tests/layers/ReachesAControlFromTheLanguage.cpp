// Built as part of the language the form runtime's handlers are written in, which knows no
// window or control: the controls are a room above it, so this include must not be found.
#include "forms/language/Language.h"
#include "forms/windows/Label.h"
