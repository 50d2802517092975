#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace audio {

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
    // The reason lies in what the file holds, and decoding it again before it changes gives the
    // same; otherwise the reading failed (the decoder killed or late, the file not readable) and
    // may well do better next time.
    bool inTheFile = false;
};

// What a chime file may hold at most: a chime lasts seconds, and anything much larger is not one.
constexpr long long largestSoundFile = 16 * 1024 * 1024;
// As many samples as the largest file holds bytes of 8-bit sound: a compressed file may not
// decode to more than the plainest one could.
constexpr std::size_t mostSamples = largestSoundFile;
// What the sound server takes (PulseAudio's own limits).
constexpr int mostChannels = 32;
constexpr int highestRate = 384000;

} // namespace audio
