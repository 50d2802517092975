#include "SoundFile.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// A chime lasts seconds; anything much larger is not one, and is never read into memory.
constexpr qint64 largestSoundFile = 16 * 1024 * 1024;
constexpr qint64 chunkHeaderBytes = 8;
constexpr int chunksBeforeData = 16;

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

std::uint32_t le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int le16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

bool tagIs(const unsigned char* p, const char (&tag)[5]) {
    return std::equal(p, p + 4, tag);
}

bool readAt(int fd, qint64 offset, unsigned char* into, qint64 bytes) {
    return ::pread(fd, into, static_cast<size_t>(bytes), static_cast<off_t>(offset)) == bytes;
}

// Integer PCM of 8, 16 or 32 bits, or 32-bit float, in one or two channels.
bool isPlayableFormat(int tag, const SoundFileInfo& info) {
    constexpr int pcm = 1;
    constexpr int ieeeFloat = 3;
    const int bits = info.bitsPerSample;
    const bool encodingFits =
        (tag == pcm && (bits == 8 || bits == 16 || bits == 32)) || (tag == ieeeFloat && bits == 32);
    return encodingFits && (info.channels == 1 || info.channels == 2) && info.sampleRate >= 8000 &&
           info.sampleRate <= 192000;
}

// Walks the chunks after "RIFF....WAVE": a usable "fmt " chunk, then a "data" chunk that the
// file holds to its end.
std::optional<SoundFileInfo> readHeader(int fd, qint64 fileBytes) {
    std::array<unsigned char, 12> riff{};
    if (!readAt(fd, 0, riff.data(), riff.size()) || !tagIs(&riff[0], "RIFF") ||
        !tagIs(&riff[8], "WAVE"))
        return std::nullopt;

    std::optional<SoundFileInfo> format;
    qint64 offset = riff.size();
    for (int chunk = 0; chunk < chunksBeforeData; ++chunk) {
        std::array<unsigned char, chunkHeaderBytes> header{};
        if (!readAt(fd, offset, header.data(), header.size()))
            return std::nullopt;
        const qint64 bytes = le32(&header[4]);
        const qint64 body = offset + chunkHeaderBytes;
        if (body + bytes > fileBytes)
            return std::nullopt;
        if (tagIs(&header[0], "fmt ")) {
            std::array<unsigned char, 16> fmt{};
            if (bytes < static_cast<qint64>(fmt.size()) ||
                !readAt(fd, body, fmt.data(), fmt.size()))
                return std::nullopt;
            const SoundFileInfo info{le16(&fmt[2]), static_cast<int>(le32(&fmt[4])),
                                     le16(&fmt[14])};
            if (!isPlayableFormat(le16(&fmt[0]), info))
                return std::nullopt;
            format = info;
        } else if (tagIs(&header[0], "data")) {
            if (!format || bytes == 0)
                return std::nullopt;
            format->dataBytes = bytes;
            return format;
        }
        offset = body + bytes + (bytes & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

bool isSmallRegularFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size <= largestSoundFile;
}

} // namespace

std::chrono::milliseconds SoundFileInfo::length() const {
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
    return std::chrono::milliseconds(bytesPerSecond > 0 ? dataBytes * 1000 / bytesPerSecond : 0);
}

std::optional<SoundFileInfo> inspectSoundFile(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    struct stat status {};
    // Looking first never opens a pipe, whose opening would wait for a writer.
    if (path.isEmpty() || ::stat(path.constData(), &status) != 0 || !isSmallRegularFile(status))
        return std::nullopt;
    // Not blocking even if the name was swapped for a pipe in between; checked again once open.
    const Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !isSmallRegularFile(status))
        return std::nullopt;
    return readHeader(fd.get(), status.st_size);
}

} // namespace forms
