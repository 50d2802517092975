#include "SoundOutputFactory.h"
#include "PrivateFile.h"
#include "SoundServerOutput.h"

#include <mutex>
#include <unistd.h>

namespace audio {

namespace {

std::mutex factoryMutex;
SoundOutputFactory factory;

} // namespace

void setSoundOutputFactory(SoundOutputFactory made) {
    const std::lock_guard lock(factoryMutex);
    factory = std::move(made);
}

std::unique_ptr<SoundOutput> makeSoundOutput(const std::string& programName) {
    const std::lock_guard lock(factoryMutex);
    // Runs with the lock held, so the factory must call neither function here.
    if (factory)
        return factory();
    return std::make_unique<SoundServerOutput>(programName);
}

// Made at its first use: a test or benchmark may choose before this file's globals are made.
PrivateFile& soundServerModule() {
    static PrivateFile module("porutemika-pulse.so", R_OK);
    return module;
}

void setSoundServerModule(std::string path) {
    soundServerModule().choose(std::move(path));
}

} // namespace audio
