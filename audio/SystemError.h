#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace audio {

// What was being done and the system's reason, from errno. The sound thread and the decoder run
// beside other threads, where strerror's shared buffer could be overwritten before it is copied.
inline std::string systemError(const char* doing) {
    return std::string(doing) + ": " + std::generic_category().message(errno);
}

} // namespace audio
