#pragma once

#include "forms/Design.h"

// The help window's design values: the window itself and its controls in the order of its
// definition.
namespace help {

struct Form4Layout {
    forms::FormDesign window;
    forms::ControlDesign Picture1;
    forms::ControlDesign Command1;
    forms::ControlDesign Line1;
};

const Form4Layout& form4Layout();

} // namespace help
