// libFuzzer target: the whole way a chime file takes, from its bytes on disk through the sound
// thread's reading and decoding to the samples its output is handed. Whatever the bytes, nothing
// may crash, leak or misbehave, and the output is handed only whole frames of finite samples
// from -1 to 1.
#include "forms/SoundOutput.h"
#include "forms/SoundThread.h"

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "handed to the output: %s\n", what);
        std::abort();
    }
}

// Checks every sample it is handed; counts the stops, by which the fuzzer knows when the sound
// thread has carried out an input's commands.
class CheckingOutput : public forms::SoundOutput {
  public:
    void play(std::shared_ptr<const forms::Sound> sound) override {
        require(sound != nullptr, "no sound");
        require(sound->channels >= 1 && sound->channels <= 32, "a channel count out of range");
        require(sound->sampleRate >= 1, "a sample rate out of range");
        require(!sound->samples.empty(), "no samples");
        require(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0,
                "a part of a frame");
        for (const float sample : sound->samples)
            require(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f,
                    "a sample out of range");
    }
    void stop() override {
        const std::lock_guard lock(mutex);
        ++stops;
        stopped.notify_all();
    }

    static inline std::mutex mutex;
    static inline std::condition_variable stopped;
    static inline std::uint64_t stops = 0;
};

std::string chimeFolder() {
    char folder[] = "/tmp/chime-fuzz-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    return folder;
}

void write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "no file to write");
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        require(n > 0, "a short write");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A name of its own for every input: the sound thread never tries again a file whose
    // decoding did not end, and says only once why a file does not play.
    static const std::string folder = chimeFolder();
    static std::uint64_t inputs = 0;
    const std::string path = folder + "/" + std::to_string(inputs++) + ".wav";
    static forms::SoundThread* sounds = [] {
        forms::setSoundOutputFactory([] { return std::make_unique<CheckingOutput>(); });
        return new forms::SoundThread("chime_file_fuzzer");
    }();
    write(path, data, size);
    std::uint64_t before = 0;
    {
        const std::lock_guard lock(CheckingOutput::mutex);
        before = CheckingOutput::stops;
    }
    // The chime sequence's commands, then a stop to know that they have all been carried out.
    sounds->stop();
    sounds->forget();
    sounds->open(path);
    sounds->sound();
    sounds->stop();
    std::unique_lock lock(CheckingOutput::mutex);
    CheckingOutput::stopped.wait(lock, [&] { return CheckingOutput::stops == before + 2; });
    ::unlink(path.c_str());
    return 0;
}
