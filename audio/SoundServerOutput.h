#pragma once

#include "SoundOutput.h"

#include <memory>
#include <string>

namespace audio {

class PrivateFile;

// The module file that holds the sound server's client.
PrivateFile& soundServerModule();

// The sound server's output, its client (PulseAudioOutput, in a module of its own) loaded at the
// first chime, on the sound thread: the program starts without it, and so does every window.
// The module is loaded once for the process and stays. Where it cannot be loaded (it is missing,
// or libpulse is), the chimes are silent as without a server, and standard error says why once.
// Where it is looked for: soundServerModule() below, which setSoundServerModule
// (SoundOutputFactory.h) chooses.
class SoundServerOutput : public SoundOutput {
  public:
    explicit SoundServerOutput(std::string programName);

    void play(std::shared_ptr<const Sound> sound) override;
    void stop() override;

  private:
    const std::string programName_;
    std::unique_ptr<SoundOutput> client_; // from the first chime on
};

} // namespace audio
