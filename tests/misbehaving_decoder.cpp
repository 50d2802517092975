// Stands in for the chime decoder in tests, as a decoder that misbehaves would: a file whose
// first line names a misbehaviour gets it; any other file goes to the real decoder.
#include "audio/DecoderMessage.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void writeAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0)
            return;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A header for this many frames of mono sound, then these samples.
void writeSound(std::uint64_t frames, const std::vector<float>& samples) {
    audio::DecoderMessage message;
    message.sampleRate = 44100;
    message.channels = 1;
    message.frames = frames;
    writeAll(&message, sizeof message);
    writeAll(samples.data(), samples.size() * sizeof(float));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    std::string first;
    std::getline(std::ifstream(argv[1]), first);
    if (first == "sleep")
        for (;;)
            ::pause();
    if (first == "spin")
        for (volatile unsigned long spun = 0;;)
            spun = spun + 1;
    if (first == "crash")
        std::raise(SIGSEGV);
    if (first == "garbage") {
        std::vector<char> garbage(1 << 20);
        for (std::size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<char>(i * 7919 % 251);
        writeAll(garbage.data(), garbage.size());
        return 0;
    }
    if (first == "too much") {
        writeSound(100, std::vector<float>(200, 0.5f));
        return 0;
    }
    if (first == "too little") {
        writeSound(100, std::vector<float>(50, 0.5f));
        return 0;
    }
    if (first == "not numbers") {
        writeSound(100, std::vector<float>(100, std::numeric_limits<float>::quiet_NaN()));
        return 0;
    }
    if (first == "a lie")
        writeSound(~std::uint64_t(0), {});
    ::execv(REAL_DECODER, argv);
    return 127;
}
