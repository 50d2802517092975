// Reading a chime file from the disk into memory, for decodeSound: only what a local disk holds
// as a regular file of a chime's size is read.
#include "SoundFile.h"
#include "SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace audio {

namespace {

// What the file is (its type, its size) refuses it until it changes.
DecodedSound refused(std::string why) {
    return {std::nullopt, std::move(why), true};
}

// The file could not be looked at or read: a file that is not there stays so until it changes,
// anything else (its mode, a disk that failed) may pass.
DecodedSound notRead(const char* doing) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {std::nullopt, systemError(doing), missing};
}

bool isSmallRegularFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size <= largestSoundFile;
}

std::string whyNotSmallRegular(const struct stat& status) {
    return S_ISREG(status.st_mode) ? "it is larger than 16 MiB" : "it is not a regular file";
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

DecodedSound readSoundFile(const std::string& path, const std::function<bool(int)>& onceOpen) {
    struct stat status {};
    // Looking first never opens a pipe, whose opening would wait for a writer.
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return notRead("it cannot be found");
    if (!isSmallRegularFile(status))
        return refused(whyNotSmallRegular(status));
    // Not blocking even if the name was swapped for a pipe in between; checked again once open.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return notRead("it cannot be opened");
    if (::fstat(fd.get(), &status) != 0 || !isSmallRegularFile(status))
        return refused(whyNotSmallRegular(status));
    if (onceOpen && !onceOpen(fd.get()))
        return {std::nullopt, "the decoder cannot confine itself", false};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return notRead("it cannot be read");
        if (n == 0)
            return {std::nullopt, "it became shorter while it was read", false};
        got += static_cast<std::size_t>(n);
    }
    return decodeSound(bytes);
}

} // namespace audio
