#pragma once

#include "forms/language/FixedArray.h"
#include "forms/language/Integer.h"

// The program-wide part of the experiment record: it outlives every window.
namespace Module1 {

// Entry c holds the outcome's share of all trials, in whole percent, as it stood after the
// latest trial at which the outcome's tally was c.
using RatioHistory = forms::FixedArray<forms::Integer, 0, 5000>;

// A run ends at the first trial that takes a tally past this.
inline const forms::Integer limit = 1000;

// Trials with outcome 1 表・表, 2 表・裏, 3 裏・表, 4 裏・裏.
inline forms::Integer kaisuu1;
inline forms::Integer kaisuu2;
inline forms::Integer kaisuu3;
inline forms::Integer kaisuu4;

// Each outcome's share history, in the same order.
inline RatioHistory wariai1;
inline RatioHistory wariai2;
inline RatioHistory wariai3;
inline RatioHistory wariai4;

} // namespace Module1
