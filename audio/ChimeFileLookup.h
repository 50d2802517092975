#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// What a file held when it was looked up: a file whose stamp is the same is taken as unchanged.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modified = 0; // modified in nanoseconds
    bool found = false;
    bool operator==(const FileStamp&) const = default;
};

struct ChimeFile {
    std::string path;
    FileStamp stamp; // of the file a link names, not of the link
};

// The named file in the first of the folders that holds anything by that name (a dangling link
// included), or in the first folder when none does; a name with a folder of its own is that
// path. What is found is not looked into here: a bad file in the current folder still wins, and
// stays silent. It asks the file system, so it runs on the sound thread, never on the
// user-interface thread; the entry it finds is asked about only once more, and only if it is a
// link.
ChimeFile findChimeFile(const std::string& name, const std::vector<std::string>& folders);

} // namespace audio
