#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace chimes {

// Writes a canonical 16-bit PCM mono WAV file: the RIFF header, a 16-byte fmt chunk and the
// data chunk. False when the file cannot be written.
bool writeWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
               int sampleRate);

} // namespace chimes
