// Reading a chime file from the disk into memory, for decodeSound: only what a disk holds as a
// file of a chime's size is read; pipes, consoles and devices are refused once open, unread.
#include "SoundFile.h"
#include "WindowsSystem.h"

#include <functional>
#include <vector>
#include <windows.h>

namespace audio {

namespace {

// What the file is (its type, its size) refuses it until it changes.
DecodedSound refused(std::string why) {
    return {std::nullopt, std::move(why), true};
}

// The file could not be looked at or read: a file that is not there stays so until it changes,
// anything else (its rights, a disk that failed) may pass.
DecodedSound notRead(const char* doing) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {std::nullopt, windowsError(doing), missing};
}

} // namespace

// The decoder is confined by its job before it starts, so there is nothing to do once the file
// is open.
DecodedSound readSoundFile(const std::string& path, const std::function<bool(int)>& /*onceOpen*/) {
    const std::wstring name = toWide(path);
    const DWORD attributes =
        path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return notRead("it cannot be found");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return refused("it is not a regular file");
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return notRead("it cannot be opened");
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        return refused("it is not a regular file");
    if (size.QuadPart > largestSoundFile)
        return refused("it is larger than 16 MiB");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n,
                      nullptr))
            return notRead("it cannot be read");
        if (n == 0)
            return {std::nullopt, "it became shorter while it was read", false};
        got += n;
    }
    return decodeSound(bytes);
}

} // namespace audio
