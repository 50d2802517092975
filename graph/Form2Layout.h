#pragma once

#include "forms/Design.h"

#include <QStringView>
#include <vector>

// The graph window's design values: the window itself and one row per control.
namespace graph {

const forms::FormDesign& form2Design();
const std::vector<forms::ControlDesign>& form2Layout();
const forms::ControlDesign& form2Control(QStringView name);

} // namespace graph
