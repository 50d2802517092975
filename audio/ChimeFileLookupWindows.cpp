#include "ChimeFileLookup.h"
#include "WindowsSystem.h"

#include <windows.h>

namespace audio {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// A name with a folder of its own, a drive or a share, is a path already.
bool isPath(const std::string& name) {
    return (!name.empty() && isSeparator(name.front())) || (name.size() >= 2 && name[1] == ':');
}

std::string inFolder(const std::string& folder, const std::string& name) {
    if (isPath(name) || folder.empty())
        return name;
    return isSeparator(folder.back()) ? folder + name : folder + '\\' + name;
}

// What the file holds now, through a link to the file it names: a teacher may replace the file
// and keep the link. Opening it to ask reads and locks nothing.
FileStamp stampOf(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return {};
    const auto wide = [](DWORD high, DWORD low) { return std::uint64_t(high) << 32 | low; };
    const std::uint64_t ticks =
        wide(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime);
    return {information.dwVolumeSerialNumber,
            wide(information.nFileIndexHigh, information.nFileIndexLow),
            static_cast<std::int64_t>(wide(information.nFileSizeHigh, information.nFileSizeLow)),
            static_cast<std::int64_t>(ticks * 100), true};
}

} // namespace

ChimeFile findChimeFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::string path = inFolder(folder, name);
        const std::wstring wide = toWide(path);
        if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
            return {std::move(path), stampOf(wide)};
    }
    return {inFolder(folders.empty() ? std::string() : folders.front(), name), {}};
}

} // namespace audio
