#pragma once

#include "audio/Sound.h"

namespace fuzz {

// Ends the run with the reason on standard error unless it holds: a finding for libFuzzer.
void require(bool holds, const char* what);

// Either a sound or the reason there is none; a sound holds whole frames of finite samples from
// -1 to 1, at a channel count and rate the output takes.
void requireSane(const audio::DecodedSound& decoded);

} // namespace fuzz
