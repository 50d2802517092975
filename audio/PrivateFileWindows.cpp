#include "PrivateFile.h"
#include "WindowsSystem.h"

#include <windows.h>

namespace audio {

// Windows has no mode to check: a file the user may see there may be run and read.
PrivateFile::PrivateFile(const char* name, int use) : name_(name), use_(use) {}

void PrivateFile::choose(std::string path) {
    const std::lock_guard lock(mutex_);
    chosen_ = std::move(path);
}

// The program is installed with its private files beside it.
std::string PrivateFile::path() const {
    {
        const std::lock_guard lock(mutex_);
        if (!chosen_.empty())
            return chosen_;
    }
    return executableFolder() + '\\' + name_;
}

} // namespace audio
