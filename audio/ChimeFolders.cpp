/*
 * Lists the chime folders in search order; a current or executable folder that cannot be read
 * stays in its place as an empty string.
 */
#include "ChimeFolders.h"

#include <climits>
#include <unistd.h>

namespace audio {

namespace {

std::string currentFolder() {
    char path[PATH_MAX];
    return ::getcwd(path, sizeof path) ? std::string(path) : std::string();
}

// The executable does not move while it runs: read once.
const std::string& executableFolder() {
    static const std::string folder = [] {
        char path[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
        if (length <= 0)
            return std::string();
        // readlink writes no closing zero, so the length ends the text; /opt/x/prog then gives
        // /opt/x.
        const std::string executable(path, static_cast<std::size_t>(length));
        return executable.substr(0, executable.find_last_of('/'));
    }();
    return folder;
}

} // namespace

std::vector<std::string> chimeFolders() {
    return {currentFolder(), PROGRAM_DATA_FOLDER, executableFolder()};
}

} // namespace audio
