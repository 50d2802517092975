// Stands in for the chime decoder in tests, as a decoder that misbehaves would: a file whose
// first line names a misbehaviour gets it; any other file goes to the real decoder. A file
// NAME.once beside it names a misbehaviour for the next decoding of NAME only. The misbehaviours
// "confined, then ..." put the real decoder's confinement on first and try what it forbids.
#include "audio/DecoderConfinement.h"
#include "audio/DecoderMessage.h"
#include "audio/Sound.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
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

void writeReason(const std::string& why) {
    audio::DecoderMessage message;
    message.whyNotLength = static_cast<std::uint32_t>(why.size());
    message.inTheFile = 1;
    writeAll(&message, sizeof message);
    writeAll(why.data(), why.size());
}

// What a decoder that libsndfile was led astray in might try once confined; a sound if it could.
void tryWhenConfined(const std::string& what) {
    if (!audio::confineToDecoding(-1)) {
        writeReason("not confined");
        return;
    }
    bool done = false;
    if (what == "open")
        done = ::open("/etc/hostname", O_RDONLY | O_CLOEXEC) >= 0;
    else if (what == "connect") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, "/run/dbus/system_bus_socket");
        done = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    } else if (what == "fork")
        done = ::fork() >= 0;
    if (done)
        writeSound(100, std::vector<float>(100, 0.5f));
    else
        writeReason(what + " failed: " + std::generic_category().message(errno));
}

// The misbehaviour for this decoding: NAME.once's, taken away, or else the file's first line.
std::string misbehaviourFor(const std::string& path) {
    std::string first;
    const std::string once = path + ".once";
    if (std::ifstream onceFile(once); onceFile && std::getline(onceFile, first)) {
        std::remove(once.c_str());
        return first;
    }
    std::getline(std::ifstream(path), first);
    return first;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    const std::string first = misbehaviourFor(argv[1]);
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
    if (first == "a lie within the cap") {
        writeSound(audio::mostSamples, std::vector<float>(100, 0.5f));
        return 0;
    }
    if (first == "refuse") {
        writeReason("it is refused");
        return 0;
    }
    if (first == "escapes") {
        writeReason("it is \x1b[2J\x1b]0;owned\x07"
                    "cleared\r\nand \x9b"
                    "31mred");
        return 0;
    }
    // A child that leaves its parent behind and keeps the output open, as a daemon would.
    if (first == "fork and detach") {
        if (::fork() == 0)
            for (;;)
                ::pause();
        return 0;
    }
    if (first.starts_with("confined, then ")) {
        tryWhenConfined(first.substr(std::strlen("confined, then ")));
        return 0;
    }
    ::execv(REAL_DECODER, argv);
    return 127;
}
