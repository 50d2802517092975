// Built as part of the form runtime by the layers test: the media control plays through the
// sound layer's thread and output interface, and the sound server's client is the sound layer's
// own, so this include must not be found.
#include "audio/PulseAudioOutput.h"
#include "audio/SoundThread.h"
