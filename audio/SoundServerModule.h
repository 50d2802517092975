#pragma once

#include "SoundOutput.h"

// The sound server's client lives in a module of its own (porutemika-pulse.so), loaded at the
// first chime, so that the program starts without libpulse and the codecs it brings in. The
// module has one function to offer, found by its name: it makes the output, which the caller
// owns, for the program of the given name.
namespace audio {

using NewSoundServerOutput = SoundOutput*(const char* programName);
constexpr const char* newSoundServerOutputName = "porutemika_new_sound_server_output";

} // namespace audio

extern "C" audio::NewSoundServerOutput porutemika_new_sound_server_output;
