/*
 * Looks for the file beside the running executable first, and falls back to the installed folder
 * without checking that the file is there.
 */
#include "PrivateFile.h"

#include <climits>
#include <unistd.h>

namespace audio {

namespace {

std::string folderOfTheExecutable() {
    char self[PATH_MAX];
    // readlink adds no terminating zero, so the length bounds the string.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string executable(self, static_cast<std::size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1);
}

} // namespace

std::string PrivateFile::found() const {
    const std::string folder = folderOfTheExecutable();
    if (!folder.empty()) {
        std::string beside = folder + name_;
        if (::access(beside.c_str(), use_) == 0)
            return beside;
    }
    return std::string(PORUTEMIKA_PRIVATE_FOLDER "/") + name_;
}

} // namespace audio
