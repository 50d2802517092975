#include "SoundFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// A chime lasts seconds; anything much larger is not one, and is never read into memory.
constexpr std::int64_t largestSoundFile = 16 * 1024 * 1024;
// As many samples as the largest file holds bytes of 8-bit sound: a compressed file may not
// decode to more than the plainest one could.
constexpr std::size_t mostSamples = largestSoundFile;
// What the sound server takes (PulseAudio's own limits).
constexpr int mostChannels = 32;
constexpr int highestRate = 384000;

// The bytes of the file as libsndfile reads them, through a cursor of its own.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    sf_count_t at = 0;
};

MemoryFile& memoryFile(void* user) {
    return *static_cast<MemoryFile*>(user);
}

sf_count_t fileLength(void* user) {
    return static_cast<sf_count_t>(memoryFile(user).bytes.size());
}

sf_count_t seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = memoryFile(user);
    const sf_count_t size = fileLength(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : size;
    if (offset < -base || offset > size - base)
        return -1;
    file.at = base + offset;
    return file.at;
}

sf_count_t read(void* into, sf_count_t count, void* user) {
    MemoryFile& file = memoryFile(user);
    const sf_count_t available = fileLength(user) - file.at;
    const sf_count_t bytes = std::clamp<sf_count_t>(count, 0, available);
    if (bytes > 0)
        std::memcpy(into, file.bytes.data() + file.at, static_cast<std::size_t>(bytes));
    file.at += bytes;
    return bytes;
}

sf_count_t write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t tell(void* user) {
    return memoryFile(user).at;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

DecodedSound refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// libsndfile plays whatever part of a wave file's data is there; a RIFF file shorter than its
// own header says has lost the rest of its sound.
bool isCutShort(std::span<const unsigned char> bytes) {
    if (bytes.size() < 8)
        return false;
    const auto* p = bytes.data();
    std::uint32_t declared = 0;
    if (std::memcmp(p, "RIFF", 4) == 0)
        declared = p[4] | p[5] << 8 | p[6] << 16 | std::uint32_t(p[7]) << 24;
    else if (std::memcmp(p, "RIFX", 4) == 0)
        declared = std::uint32_t(p[4]) << 24 | p[5] << 16 | p[6] << 8 | p[7];
    else
        return false;
    return std::uint64_t(declared) + 8 > bytes.size();
}

// Reads every frame. Floats from a float file come as they are stored: anything outside -1 to 1
// is clipped, and a file holding a value that is not a number is not played at all.
DecodedSound decodeFrames(SNDFILE* file, const SF_INFO& info) {
    Sound sound{info.samplerate, info.channels, {}};
    const auto channels = static_cast<std::size_t>(info.channels);
    constexpr std::size_t framesAtATime = 4096;
    std::vector<float> piece(framesAtATime * channels);
    for (;;) {
        const sf_count_t got =
            sf_readf_float(file, piece.data(), static_cast<sf_count_t>(framesAtATime));
        if (got <= 0)
            break;
        const auto values = static_cast<std::size_t>(got) * channels;
        if (sound.samples.size() + values > mostSamples)
            return refused("it decodes to more sound than a chime file can hold");
        for (std::size_t i = 0; i < values; ++i) {
            if (!std::isfinite(piece[i]))
                return refused("it holds samples that are not numbers");
            sound.samples.push_back(std::clamp(piece[i], -1.0f, 1.0f));
        }
    }
    if (sf_error(file) != SF_ERR_NO_ERROR)
        return refused(std::string("its sound cannot be decoded: ") + sf_strerror(file));
    if (info.frames != SF_COUNT_MAX && static_cast<sf_count_t>(sound.frames()) != info.frames)
        return refused("its sound ends before its header says");
    if (sound.samples.empty())
        return refused("it holds no sound");
    return {std::move(sound), {}};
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

std::string systemError(const char* doing) {
    return std::string(doing) + ": " + std::strerror(errno);
}

} // namespace

DecodedSound decodeSound(std::span<const unsigned char> bytes) {
    if (bytes.empty())
        return refused("it is empty");
    if (isCutShort(bytes))
        return refused("it is shorter than its header says");
    SF_VIRTUAL_IO io{fileLength, seek, read, write, tell};
    MemoryFile memory{bytes};
    SF_INFO info{};
    const SndfileHandle file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file)
        return refused(std::string("it is not a sound file libsndfile can read: ") +
                       sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > mostChannels || info.samplerate < 1 ||
        info.samplerate > highestRate)
        return refused("its channels or sample rate are out of range");
    return decodeFrames(file.get(), info);
}

DecodedSound readSoundFile(const std::string& path) {
    struct stat status {};
    // Looking first never opens a pipe, whose opening would wait for a writer.
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return refused(systemError("it cannot be found"));
    if (!isSmallRegularFile(status))
        return refused(whyNotSmallRegular(status));
    // Not blocking even if the name was swapped for a pipe in between; checked again once open.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return refused(systemError("it cannot be opened"));
    if (::fstat(fd.get(), &status) != 0 || !isSmallRegularFile(status))
        return refused(whyNotSmallRegular(status));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refused(systemError("it cannot be read"));
        if (n == 0)
            return refused("it became shorter while it was read");
        got += static_cast<std::size_t>(n);
    }
    return decodeSound(bytes);
}

} // namespace forms
