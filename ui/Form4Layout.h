#pragma once

#include "forms/design/Design.h"

namespace ui {

// The help window's design values: the window itself and one row per control, in the order of
// the window's definition.
const forms::LayoutTable& form4Layout();

} // namespace ui
