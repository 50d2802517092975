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

// The phases, written out button by button and timer by timer, and each of them once the main
// window has been activated again: initialize goes off, and stop too unless a run goes on (a
// run keeps its stop button, so that the learner can still end it).
// clang-format off
//                                                     start  stop   quit   init   graph  help   flicker pacing
inline constexpr Phase ready{                          true,  false, true,  false, true,  true,  false, false};
inline constexpr Phase running{                        false, true,  false, false, false, false, true,  true};
inline constexpr Phase stoppedByUser{                  true,  false, true,  true,  true,  true,  false, false};
inline constexpr Phase stoppedAtLimit{                 false, false, true,  true,  true,  true,  false, false};
inline constexpr Phase initializedAfterLimit{          false, false, true,  false, true,  true,  false, false};
inline constexpr Phase readyActivatedAgain{            true,  false, true,  false, true,  true,  false, false};
inline constexpr Phase runningActivatedAgain{          false, true,  false, false, false, false, true,  true};
inline constexpr Phase stoppedByUserActivatedAgain{    true,  false, true,  false, true,  true,  false, false};
inline constexpr Phase stoppedAtLimitActivatedAgain{   false, false, true,  false, true,  true,  false, false};
// clang-format on

// Coin 1 heads and coin 2 tails, and only those.
bool restingFaces(Form1& f);
