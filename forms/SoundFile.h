#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace forms {

// A sound file decoded whole: its samples as floats from -1 to 1, the channels of a frame side
// by side.
struct Sound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// A sound file read and decoded, or in a few plain words why it cannot be played.
struct DecodedSound {
    std::optional<Sound> sound;
    std::string whyNot;
};

// Decodes the bytes of a sound file in memory. Only a file decoded completely, to its last
// whole frame, gives a sound; anything else gives the reason.
DecodedSound decodeSound(std::span<const unsigned char> bytes);

// Reads the file at the path and decodes it. Never blocks on anything but the local disk: a
// name that is not a readable regular file of at most 16 MiB is refused without being read,
// and named pipes and devices are never opened.
DecodedSound readSoundFile(const std::string& path);

} // namespace forms
