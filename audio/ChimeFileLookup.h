#pragma once

#include <string>
#include <vector>

namespace audio {

// The named file in the first of the folders that holds anything by that name (a dangling link
// included), or in the first folder when none does; a name with a folder of its own is that
// path. What is found is not looked into here: a bad file in the current folder still wins, and
// stays silent. It asks the file system, so it runs on the sound thread, never on the
// user-interface thread.
std::string chimeFilePath(const std::string& name, const std::vector<std::string>& folders);

} // namespace audio
