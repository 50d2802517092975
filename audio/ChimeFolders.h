#pragma once

#include <string>
#include <vector>

namespace audio {

// Where a chime file named without a folder is looked for, first to last: the current folder,
// so that a teacher's own chime there wins; the program's installed data folder; the folder of
// the executable, where the build puts the chimes. The one place that says which folders are
// searched; it asks the kernel only about the process itself and looks into no folder, so it
// may run on the user-interface thread. The search (findChimeFile) runs on the sound thread.
std::vector<std::string> chimeFolders();

} // namespace audio
