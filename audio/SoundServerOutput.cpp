#include "SoundServerOutput.h"
#include "PrivateFile.h"
#include "SoundServerModule.h"

#include <cstdio>
#include <dlfcn.h>

namespace audio {

namespace {

// Loaded by the first sound thread to chime, whichever, and never again: the outputs made from
// it, and the threads libpulse starts, may outlive any one sound thread.
NewSoundServerOutput* loadedModule(const std::string& programName) {
    static NewSoundServerOutput* const made = [&programName] {
        const std::string path = soundServerModule().path();
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        void* function = module ? ::dlsym(module, newSoundServerOutputName) : nullptr;
        // glibc keeps dlerror's message for each thread.
        if (!function)
            std::fprintf(stderr, "%s: the chimes are silent: %s\n", programName.c_str(),
                         ::dlerror()); // NOLINT(concurrency-mt-unsafe)
        return reinterpret_cast<NewSoundServerOutput*>(function);
    }();
    return made;
}

} // namespace

SoundServerOutput::SoundServerOutput(std::string programName)
    : programName_(std::move(programName)) {}

void SoundServerOutput::play(std::shared_ptr<const Sound> sound) {
    if (!client_) {
        if (NewSoundServerOutput* newOutput = loadedModule(programName_))
            client_.reset(newOutput(programName_.c_str()));
    }
    if (client_)
        client_->play(std::move(sound));
}

// Before the first chime nothing sounds.
void SoundServerOutput::stop() {
    if (client_)
        client_->stop();
}

} // namespace audio
