#pragma once

#include "Sound.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace audio {

// How long a decoder process may take before it is killed: far longer than the largest chime
// file takes to decode on a busy machine. A file given up is tried again later, so a slow disk
// costs a chime, not the file.
constexpr std::chrono::seconds decodingLimit{5};
// Tests that must reach the limit set a shorter one for the decoders started from then on; zero
// restores decodingLimit.
void setDecodingLimit(std::chrono::milliseconds limit);

// Decodes the file in a decoder process of its own, started with an empty environment, nothing
// open but its standard streams, and the file's path. Whatever the process writes back is
// checked as untrusted; a process that crashes, hangs or has not finished within the limit is
// killed and the file is not played. Empty if `givingUp` said yes first (it is asked every few
// milliseconds); the process is killed then too.
std::optional<DecodedSound> decodeInDecoderProcess(const std::string& path,
                                                   const std::function<bool()>& givingUp);

// The decoder program: beside the executable, where the build puts it, or where the package
// installs it. Tests name another.
void setDecoderProgram(std::string path);

} // namespace audio
