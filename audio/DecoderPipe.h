#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace audio {

// The reading end of the pipe that a decoder process writes to: a descriptor, or on Windows a
// handle opened for overlapped reading.
using PipeEnd = std::intptr_t;

enum class PipeRead { Some, Nothing, End, Failed };

// Reads what the decoder has written, at most `size` bytes, waiting up to `wait` for the first
// of them; `got` says how many came. Nothing: none came in that time. End: the decoder closed
// its end.
PipeRead readPipe(PipeEnd end, void* into, std::size_t size, std::chrono::milliseconds wait,
                  std::size_t& got);

} // namespace audio
