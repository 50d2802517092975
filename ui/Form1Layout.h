#pragma once

#include "forms/design/Design.h"
#include "forms/windows/Timer.h"

namespace ui {

// The main window's design values: the window itself and one row per control.
const forms::LayoutTable& form1Layout();

// The main window's timers, by their designer names; neither runs until a run starts.
struct Form1Timers {
    forms::TimerDesign Timer1; // the flicker: swaps the coin pictures between trials
    forms::TimerDesign Timer2; // the pacing: one trial a tick
};
const Form1Timers& form1Timers();

} // namespace ui
