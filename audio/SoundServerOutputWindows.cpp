#include "SoundServerOutput.h"
#include "WasapiOutput.h"

namespace audio {

// Windows' audio service is part of the system, with nothing to load: its output is made at the
// first chime, so that a program that never chimes never opens a device.
SoundServerOutput::SoundServerOutput(std::string programName)
    : programName_(std::move(programName)) {}

void SoundServerOutput::play(std::shared_ptr<const Sound> sound) {
    if (!client_)
        client_ = std::make_unique<WasapiOutput>();
    client_->play(std::move(sound));
}

void SoundServerOutput::stop() {
    if (client_)
        client_->stop();
}

} // namespace audio
