#pragma once

#include "forms/Design.h"

#include <QStringView>
#include <vector>

// The help window's design values: the window itself and one row per control, in the order of
// the window's definition.
namespace help {

const forms::FormDesign& form4Design();
const std::vector<forms::ControlDesign>& form4Layout();
const forms::ControlDesign& form4Control(QStringView name);

} // namespace help
