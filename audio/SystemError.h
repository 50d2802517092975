#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace audio {

// What was being done and the system's reason, from errno. The sound thread runs beside the
// user-interface thread, where strerror's shared buffer could be overwritten before it is copied;
// the decoder process's reading of a file words its reasons the same way.
inline std::string systemError(const char* doing) {
    return std::string(doing) + ": " + std::generic_category().message(errno);
}

} // namespace audio
