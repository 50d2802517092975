/*
 * Converts text between the program's UTF-8 and Windows' UTF-16, and builds error messages and the
 * executable's folder on top of that. Each conversion asks Windows for the length first and then
 * fills a string of that size. The handle's members keep one owner for each kernel handle, closing
 * it once.
 */
#include "WindowsSystem.h"

#include <windows.h>

namespace audio {

std::wstring toWide(const std::string& utf8) {
    // The size is passed, so no terminating null is counted; empty text gives length 0 and comes
    // back empty.
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string toUtf8(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string windowsError(const char* doing) {
    // Read before any other call can replace the thread's last error.
    const DWORD error = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // System messages usually end in a full stop and a line break, which would break up the
    // one-line message.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L'.' || reason.back() == L' '))
        reason.pop_back();
    if (reason.empty())
        reason = L"error " + std::to_wstring(error);
    return std::string(doing) + ": " + toUtf8(reason);
}

std::string executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer's size means the path was cut off, so the buffer doubles,
        // from 260 to 520 and on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return toUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

Handle::Handle(void* handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    // Without this test, moving a handle onto itself would close it.
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void Handle::reset() {
    if (handle_)
        CloseHandle(std::exchange(handle_, nullptr));
}

} // namespace audio
