/*
 * Averages each frame's interleaved channels into one sample when there are more than six of them.
 */
#include "Downmix.h"

namespace audio {

Sound downmixed(Sound sound) {
    if (sound.channels <= mostLaidOutChannels)
        return sound;
    const auto channels = static_cast<std::size_t>(sound.channels);
    std::vector<float> mono(sound.frames());
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0;
        for (std::size_t channel = 0; channel < channels; ++channel)
            sum += sound.samples[frame * channels + channel];
        // Eight channels at 0.5 add up to 4; dividing brings that back to 0.5.
        mono[frame] = sum / static_cast<float>(channels);
    }
    return {sound.sampleRate, 1, std::move(mono)};
}

} // namespace audio
