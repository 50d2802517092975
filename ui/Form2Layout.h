#pragma once

#include "forms/design/Design.h"

namespace ui {

// The graph window's design values: the window itself and one row per control.
const forms::LayoutTable& form2Layout();

} // namespace ui
