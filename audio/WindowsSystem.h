#pragma once

#include <string>
#include <utility>

// The few pieces the sound code's Windows files share: the program's text is UTF-8, Windows'
// own calls take UTF-16, and a handle closes when it goes.
namespace audio {

std::wstring toWide(const std::string& utf8);
std::string toUtf8(const std::wstring& wide);
// What was being done and Windows' reason, from GetLastError.
std::string windowsError(const char* doing);
// The folder the running executable is in, without a separator at its end.
std::string executableFolder();

// A kernel handle (void* is what HANDLE is); none is nullptr, never INVALID_HANDLE_VALUE.
class Handle {
  public:
    Handle() = default;
    explicit Handle(void* handle);
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset();

  private:
    void* handle_ = nullptr;
};

} // namespace audio
