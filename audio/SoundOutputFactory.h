#pragma once

#include "SoundOutput.h"

#include <functional>
#include <memory>
#include <string>

namespace audio {

using SoundOutputFactory = std::function<std::unique_ptr<SoundOutput>()>;

// Makes the output of every sound thread started from now on; the default, an empty factory,
// is the sound server, which knows the output by the program's name. For tests.
void setSoundOutputFactory(SoundOutputFactory factory);
std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& programName);

// The module that holds the sound server's client, loaded at the first chime: beside the
// executable, where the build puts it, or where the package installs it. Tests name another.
void setSoundServerModule(std::string path);

} // namespace audio
