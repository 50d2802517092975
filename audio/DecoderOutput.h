#pragma once

#include "DecoderPipe.h"
#include "Sound.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace audio {

// Reads what a decoder process writes to `output` (a DecoderMessage and what it announces, then
// the end), every byte of it as untrusted: the counts, the sizes, the channels, the rate and
// every sample are checked, and anything more or less than announced is refused. Waits no later
// than the deadline, asking `givingUp` every few milliseconds; empty if that said yes first.
// `howItEnded` says, for the reason given, how the decoder ended when it wrote too little.
std::optional<DecodedSound> readDecoderOutput(PipeEnd output,
                                              std::chrono::steady_clock::time_point deadline,
                                              const std::function<bool()>& givingUp,
                                              const std::function<std::string()>& howItEnded);

} // namespace audio
