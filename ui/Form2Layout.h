#pragma once

#include "forms/design/Design.h"

#include <array>

namespace ui {

// Each outcome's colour in the graph window, 表・表 first, by its number in the classic palette
// (QBColor): its curve's, its legend label's and but for 表・裏 its legend swatch's.
inline constexpr std::array<int, 4> outcomeColours{9, 2, 3, 12};

// The graph window's design values: the window itself and one row per control.
const forms::LayoutTable& form2Layout();

} // namespace ui
