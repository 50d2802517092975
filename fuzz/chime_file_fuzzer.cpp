// libFuzzer target: the decoder process's reading of a chime file, in-process and with no time
// limit, so that libFuzzer's own -timeout catches an input on which libsndfile never returns and
// keeps it. Whatever the bytes, nothing may crash, leak or misbehave, and a sound decoded holds
// only whole frames of finite samples from -1 to 1.
#include "audio/SoundFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "decoded: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const audio::DecodedSound decoded = audio::decodeSound({data, size});
    require(decoded.sound.has_value() != !decoded.whyNot.empty(), "a sound and a reason");
    if (!decoded.sound)
        return 0;
    const audio::Sound& sound = *decoded.sound;
    require(sound.channels >= 1 && sound.channels <= audio::mostChannels,
            "a channel count out of range");
    require(sound.sampleRate >= 1 && sound.sampleRate <= audio::highestRate,
            "a sample rate out of range");
    require(!sound.samples.empty(), "no samples");
    require(sound.samples.size() % static_cast<std::size_t>(sound.channels) == 0,
            "a part of a frame");
    for (const float sample : sound.samples)
        require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f,
                "a sample out of range");
    return 0;
}
