#pragma once

#include "Sound.h"

#include <functional>
#include <span>
#include <string>

namespace audio {

// Decodes the bytes of a sound file in memory. Only a file decoded completely, to its last
// whole frame, gives a sound; anything else gives the reason.
DecodedSound decodeSound(std::span<const unsigned char> bytes);

// Reads the file at the path and decodes it. Never blocks on anything but the local disk: a
// name that is not a readable regular file of at most 16 MiB is refused without being read,
// and named pipes and devices are never opened. `onceOpen`, given the file's descriptor before
// anything of it is read, may refuse to go on (the decoder's confinement).
DecodedSound readSoundFile(const std::string& path, const std::function<bool(int)>& onceOpen = {});

} // namespace audio
