#include "ChimeFileLookup.h"

#include <sys/stat.h>

namespace audio {

namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    if (name.starts_with('/') || folder.empty())
        return name;
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

} // namespace

std::string chimeFilePath(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::string path = inFolder(folder, name);
        struct stat entry {};
        if (::lstat(path.c_str(), &entry) == 0)
            return path;
    }
    return inFolder(folders.empty() ? std::string() : folders.front(), name);
}

} // namespace audio
