#include "PrivateFile.h"
#include "WindowsSystem.h"

namespace audio {

// The program is installed with its private files beside it. Windows has no mode to check: a
// file the user may see there may be run and read.
std::string PrivateFile::found() const {
    return executableFolder() + '\\' + name_;
}

} // namespace audio
