#pragma once

#include "forms/Design.h"

#include <QStringView>
#include <vector>

// The main window's design values: the window itself and one row per control.
namespace ui {

const forms::FormDesign& form1Design();
const std::vector<forms::ControlDesign>& form1Layout();
// The row of the named control; a name the table lacks is a fault of the program.
const forms::ControlDesign& form1Control(QStringView name);

} // namespace ui
