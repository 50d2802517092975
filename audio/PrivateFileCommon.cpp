/*
 * The part common to the platforms: a chosen path wins, and found() is asked afresh whenever none
 * is chosen.
 */
#include "PrivateFile.h"

namespace audio {

PrivateFile::PrivateFile(const char* name, int use) : name_(name), use_(use) {}

void PrivateFile::choose(std::string path) {
    const std::lock_guard lock(mutex_);
    chosen_ = std::move(path);
}

std::string PrivateFile::path() const {
    {
        const std::lock_guard lock(mutex_);
        if (!chosen_.empty())
            return chosen_;
    }
    return found();
}

} // namespace audio
