#pragma once

#include "Sound.h"

#include <memory>

namespace audio {

// Where the sound thread's sound goes. Called only on the sound thread, one call at a time;
// no call may wait on anything outside the process, so that the next command is never held up
// behind a sound server that does not answer.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Plays the sound from its first sample to its last, in place of whatever was sounding.
    virtual void play(std::shared_ptr<const Sound> sound) = 0;
    // Silences whatever is sounding, at once.
    virtual void stop() = 0;
};

} // namespace audio
