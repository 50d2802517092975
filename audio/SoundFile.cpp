#include "SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sndfile.h>

namespace audio {

namespace {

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
    return {std::nullopt, std::move(why), true};
}

// The 32-bit number at a place in a RIFF file (big-endian in a RIFX one).
std::uint32_t numberAt(std::span<const unsigned char> bytes, std::size_t at, bool bigEndian) {
    const auto* p = bytes.data() + at;
    return bigEndian ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                     : p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

bool tagAt(std::span<const unsigned char> bytes, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// libsndfile plays whatever part of a wave file's data is there; a RIFF file shorter than its
// own header says has lost the rest of its sound.
bool isCutShort(std::span<const unsigned char> bytes, bool bigEndian) {
    return std::uint64_t(numberAt(bytes, 4, bigEndian)) + 8 > bytes.size();
}

// libsndfile 1.2.0 loops for ever on a LIST chunk holding an entry whose size it reads as
// negative (-8, for one). No entry of a file this small is 2 GiB long, so such a file is
// refused before libsndfile sees it.
bool hasListEntryOfNegativeSize(std::span<const unsigned char> bytes, bool bigEndian) {
    constexpr std::uint32_t negative = 0x80000000;
    constexpr std::uint64_t header = 8, listType = 4;
    for (std::uint64_t at = 12; at + header <= bytes.size();) {
        const std::uint64_t size = numberAt(bytes, at + 4, bigEndian);
        const std::uint64_t end = std::min<std::uint64_t>(at + header + size, bytes.size());
        if (tagAt(bytes, at, "LIST"))
            for (std::uint64_t entry = at + header + listType; entry + header <= end;) {
                const std::uint32_t entrySize = numberAt(bytes, entry + 4, bigEndian);
                if (entrySize >= negative)
                    return true;
                entry += header + entrySize + (entrySize & 1);
            }
        at += header + size + (size & 1);
    }
    return false;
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

} // namespace

DecodedSound decodeSound(std::span<const unsigned char> bytes) {
    if (bytes.empty())
        return refused("it is empty");
    const bool riff = bytes.size() >= 12 && tagAt(bytes, 0, "RIFF");
    const bool rifx = bytes.size() >= 12 && tagAt(bytes, 0, "RIFX");
    if ((riff || rifx) && isCutShort(bytes, rifx))
        return refused("it is shorter than its header says");
    if ((riff || rifx) && hasListEntryOfNegativeSize(bytes, rifx))
        return refused("a LIST chunk in it has an entry of a size that cannot be");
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

} // namespace audio
