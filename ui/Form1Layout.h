#pragma once

#include "forms/Design.h"

namespace ui {

// The main window's design values: the window itself and one row per control.
const forms::LayoutTable& form1Layout();

} // namespace ui
