#include "ChimeFolders.h"
#include "WindowsSystem.h"

#include <windows.h>

namespace audio {

namespace {

std::string currentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, path.data());
    if (written == 0 || written >= length)
        return {};
    path.resize(written);
    return toUtf8(path);
}

} // namespace

// The program is installed with its chimes beside it: the executable's folder is its data
// folder too.
std::vector<std::string> chimeFolders() {
    static const std::string installed = executableFolder();
    return {currentFolder(), installed};
}

} // namespace audio
