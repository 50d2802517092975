/*
 * Waits with poll for the pipe to have something, then reads once, so a silent decoder holds the
 * caller no longer than the wait.
 */
#include "DecoderPipe.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace audio {

PipeRead readPipe(PipeEnd end, void* into, std::size_t size, std::chrono::milliseconds wait,
                  std::size_t& got) {
    got = 0;
    const int fd = static_cast<int>(end);
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0)
        return PipeRead::Nothing;
    const ssize_t n = ::read(fd, into, size);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN ? PipeRead::Nothing : PipeRead::Failed;
    // Zero bytes mean the end only for a size above zero.
    if (n == 0)
        return PipeRead::End;
    got = static_cast<std::size_t>(n);
    return PipeRead::Some;
}

} // namespace audio
