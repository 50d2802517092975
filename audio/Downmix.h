#pragma once

#include "Sound.h"

namespace audio {

// The most channels a sound server stream takes with a standard layout (5.1).
constexpr int mostLaidOutChannels = 6;

// A sound of more channels than have a standard layout, mixed down to one channel, the mean of
// them all, so that it plays; any other as it is.
Sound downmixed(Sound sound);

} // namespace audio
