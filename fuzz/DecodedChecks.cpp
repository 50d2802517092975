/*
 * Holds a decoder's result against the rules for a playable sound and aborts at the first one
 * broken.
 */
#include "DecodedChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

void requireSane(const audio::DecodedSound& decoded) {
    // Exactly one of the two must be there: a sound with a reason fails, and so does neither.
    require(decoded.sound.has_value() != !decoded.whyNot.empty(), "a sound and a reason");
    if (!decoded.sound)
        return;
    const audio::Sound& sound = *decoded.sound;
    require(sound.channels >= 1 && sound.channels <= audio::mostChannels,
            "a channel count out of range");
    require(sound.sampleRate >= 1 && sound.sampleRate <= audio::highestRate,
            "a sample rate out of range");
    require(!sound.samples.empty(), "no samples");
    // The channel count is at least 1 by now, so the division is defined; 5 samples on 2 channels
    // fail.
    require(sound.samples.size() % static_cast<std::size_t>(sound.channels) == 0,
            "a part of a frame");
    for (const float sample : sound.samples)
        require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f,
                "a sample out of range");
}

} // namespace fuzz
