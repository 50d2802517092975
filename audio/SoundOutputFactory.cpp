/*
 * Keeps one process-wide factory behind a mutex, so that it can be replaced while another thread
 * makes an output.
 */
#include "SoundOutputFactory.h"
#include "SoundServerOutput.h"

#include <mutex>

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

} // namespace audio
