#pragma once

#include "audio/Sound.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

// Where the media control's sound goes. Called only on the sound thread, one call at a time;
// no call may wait on anything outside the process, so that the next command is never held up
// behind a sound server that does not answer.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;

    // Plays the sound from its first sample to its last, in place of whatever was sounding.
    virtual void play(std::shared_ptr<const audio::Sound> sound) = 0;
    // Silences whatever is sounding, at once.
    virtual void stop() = 0;
};

using SoundOutputFactory = std::function<std::unique_ptr<SoundOutput>()>;

// Makes the output of every media control started from now on; the default, an empty factory,
// is the sound server, which knows the output by the program's name. For tests.
void setSoundOutputFactory(SoundOutputFactory factory);
std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& programName);

} // namespace forms
