#pragma once

#include "experiment/Form1.h"

#include <ostream>

// The enabled states that make up a phase of the experiment: start, stop, quit, initialize,
// graph, help, and the flicker and pacing timers.
struct Phase {
    bool start, stop, quit, initialize, graph, help, flicker, pacing;
    bool operator==(const Phase&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Phase& p);
Phase phaseOf(Form1& f);

inline constexpr Phase ready{true, false, true, false, true, true, false, false};
inline constexpr Phase running{false, true, false, false, false, false, true, true};
inline constexpr Phase stoppedByUser{true, false, true, true, true, true, false, false};
inline constexpr Phase stoppedAtLimit{false, false, true, true, true, true, false, false};

// Coin 1 heads and coin 2 tails, and only those.
bool restingFaces(Form1& f);
