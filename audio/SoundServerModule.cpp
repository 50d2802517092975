// The module that holds the sound server's client: the program loads it and calls this.
#include "SoundServerModule.h"
#include "PulseAudioOutput.h"

extern "C" __attribute__((visibility("default"))) audio::SoundOutput*
porutemika_new_sound_server_output(const char* programName) {
    return new audio::PulseAudioOutput(programName);
}
