#pragma once

#include "SoundOutput.h"

#include <memory>
#include <mutex>
#include <thread>

namespace audio {

// Plays through the default output device in WASAPI's shared mode. Every call to the audio
// service is made on a thread of the output's own, woken by the stream's buffer events and by
// the sound thread's commands, so that a service that is slow or hung costs only the chime it
// was asked to play, as play() and stop() only leave a command:
// - each chime opens the device that is the default at that moment, so a device that went away
//   costs the chime it took with it, and one that comes back (or comes late) plays the next;
// - a chime is written whole, then silence, until the device has played its last sample, and a
//   chime that has not ended within its length and a little more is given up;
// - going away only stops the stream.
class WasapiOutput : public SoundOutput {
  public:
    WasapiOutput();
    ~WasapiOutput() override;
    WasapiOutput(const WasapiOutput&) = delete;
    WasapiOutput& operator=(const WasapiOutput&) = delete;

    void play(std::shared_ptr<const Sound> sound) override;
    void stop() override;

    struct Commands; // the commands left for the output's thread

  private:
    std::unique_ptr<Commands> commands_;
    std::thread thread_;
};

} // namespace audio
