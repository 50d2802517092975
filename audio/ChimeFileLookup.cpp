/*
 * Tries a name in each folder in turn and stamps the first entry found, so that two lookups can be
 * compared for a change.
 */
#include "ChimeFileLookup.h"

#include <sys/stat.h>

namespace audio {

namespace {

std::string inFolder(const std::string& folder, const std::string& name) {
    // An empty folder leaves the name relative, so the system resolves it against the current
    // folder.
    if (name.starts_with('/') || folder.empty())
        return name;
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

FileStamp stampOf(const struct stat& status) {
    // 2 s and 5 ns become 2000000005.
    return {status.st_dev, status.st_ino, status.st_size,
            status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec, true};
}

// A link's stamp is its file's: a teacher may replace the file and keep the link.
FileStamp stampOfEntry(const std::string& path, const struct stat& entry) {
    if (!S_ISLNK(entry.st_mode))
        return stampOf(entry);
    struct stat file {};
    return ::stat(path.c_str(), &file) == 0 ? stampOf(file) : FileStamp{};
}

} // namespace

ChimeFile findChimeFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::string path = inFolder(folder, name);
        struct stat entry {};
        // lstat also succeeds on a dangling link, which ends the search with its path and a stamp
        // whose found is false.
        if (::lstat(path.c_str(), &entry) == 0) {
            const FileStamp stamp = stampOfEntry(path, entry);
            return {std::move(path), stamp};
        }
    }
    return {inFolder(folders.empty() ? std::string() : folders.front(), name), {}};
}

} // namespace audio
