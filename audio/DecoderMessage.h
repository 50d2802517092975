#pragma once

#include <cstdint>
#include <type_traits>

namespace audio {

// What the decoder process writes to its standard output, in the machine's own byte order: this
// header, then either the reason a file cannot be played (whyNotLength bytes of text) or the
// sound's frames of float samples, the channels of a frame side by side, and nothing after.
struct DecoderMessage {
    static constexpr std::uint32_t expectedMark = 0x43484d45; // "CHME"
    static constexpr std::uint32_t longestWhyNot = 1024;

    std::uint32_t mark = expectedMark;
    std::uint32_t sampleRate = 0;
    std::uint32_t channels = 0;
    std::uint32_t whyNotLength = 0;
    // With a reason: 1 if it lies in what the file holds (DecodedSound::inTheFile), else 0.
    std::uint32_t inTheFile = 0;
    std::uint32_t unused = 0; // zero, so that the header holds no padding of unknown bytes
    std::uint64_t frames = 0;
};
static_assert(std::has_unique_object_representations_v<DecoderMessage>, "a header with padding");

} // namespace audio
