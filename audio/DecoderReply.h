#pragma once

#include "Sound.h"

#include <cstddef>
#include <functional>

namespace audio {

// Writes all of the bytes to the decoder's output; false where it could not.
using WriteAll = std::function<bool(const void* data, std::size_t size)>;

// The decoder's answer, what it decoded or why it could not, as a DecoderMessage and what the
// message announces. False where the output took not all of it.
bool sendDecoded(const DecodedSound& decoded, const WriteAll& writeAll);

} // namespace audio
