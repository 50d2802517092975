#include "DecoderProcess.h"
#include "DecoderMessage.h"
#include "SystemError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int givingUpAskedEveryMs = 20;
constexpr const char* decoderName = "porutemika-decoder";

std::mutex programMutex;

// Made at its first use: a test or benchmark may choose before this file's globals are made.
std::string& chosenProgram() {
    static std::string chosen;
    return chosen;
}

std::string besideTheExecutable() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string executable(self, static_cast<std::size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1) + decoderName;
}

std::string decoderProgram() {
    {
        const std::lock_guard lock(programMutex);
        if (!chosenProgram().empty())
            return chosenProgram();
    }
    std::string beside = besideTheExecutable();
    if (!beside.empty() && ::access(beside.c_str(), X_OK) == 0)
        return beside;
    return std::string(PORUTEMIKA_DECODER_FOLDER "/") + decoderName;
}

DecodedSound refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// A pipe's reading end; closed when it goes.
class Pipe {
  public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~Pipe() {
        closeWriting();
        if (ends_[0] >= 0)
            ::close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool made() const { return ends_[0] >= 0; }
    int reading() const { return ends_[0]; }
    int writing() const { return ends_[1]; }
    void closeWriting() {
        if (ends_[1] >= 0)
            ::close(ends_[1]);
        ends_[1] = -1;
    }

  private:
    int ends_[2];
};

// The running decoder process; killed and reaped when it goes, whatever it was doing.
class Decoder {
  public:
    explicit Decoder(pid_t pid) : pid_(pid) {}
    ~Decoder() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // How it ended, once it has: said when it wrote too little.
    std::string howItEnded() const {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            ended_ = status;
        if (!ended_)
            return "the decoder stopped writing";
        if (WIFSIGNALED(*ended_))
            return "the decoder ended on signal " + std::to_string(WTERMSIG(*ended_));
        return "the decoder ended with status " + std::to_string(WEXITSTATUS(*ended_));
    }

  private:
    pid_t pid_;
    mutable std::optional<int> ended_;
};

std::optional<pid_t> spawnDecoder(const std::string& program, const std::string& path, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // The sound thread's blocked and handled signals are nothing to the decoder.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string programArgument = program, pathArgument = path;
    char* arguments[] = {programArgument.data(), pathArgument.data(), nullptr};
    char* noEnvironment[] = {nullptr};
    pid_t pid = 0;
    const int failed =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, noEnvironment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::nullopt;
    return pid;
}

// Reads what the decoder writes, up to the deadline, asking every few milliseconds whether to
// give up.
class Reader {
  public:
    Reader(int fd, Clock::time_point deadline, const std::function<bool()>& givingUp)
        : fd_(fd), deadline_(deadline), givingUp_(givingUp) {}

    enum class Got { All, End, Late, GivenUp, Failed };

    // Fills the bytes; End when the decoder closed its output first.
    Got read(void* into, std::size_t size) {
        auto* bytes = static_cast<char*>(into);
        while (size > 0) {
            if (const auto waited = wait(); waited != Got::All)
                return waited;
            const ssize_t n = ::read(fd_, bytes, size);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n < 0)
                return Got::Failed;
            if (n == 0)
                return Got::End;
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
        return Got::All;
    }

  private:
    Got wait() {
        for (;;) {
            if (givingUp_())
                return Got::GivenUp;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0)
                return Got::Late;
            pollfd ready{fd_, POLLIN, 0};
            const int slice =
                static_cast<int>(std::min<long long>(left.count(), givingUpAskedEveryMs));
            if (::poll(&ready, 1, slice) > 0)
                return Got::All;
        }
    }

    int fd_;
    Clock::time_point deadline_;
    const std::function<bool()>& givingUp_;
};

std::optional<DecodedSound> whyItFailed(Reader::Got got, const Decoder& decoder) {
    switch (got) {
    case Reader::Got::GivenUp:
        return std::nullopt;
    case Reader::Got::Late:
        return refused("decoding it did not end within " + std::to_string(decodingLimit.count()) +
                       " s");
    case Reader::Got::End:
        return refused(decoder.howItEnded() + " before it was done");
    case Reader::Got::Failed:
    case Reader::Got::All:
        break;
    }
    return refused(systemError("the decoder's output cannot be read"));
}

bool saneHeader(const DecoderMessage& message) {
    if (message.mark != DecoderMessage::expectedMark)
        return false;
    if (message.whyNotLength > 0)
        return message.whyNotLength <= DecoderMessage::longestWhyNot && message.frames == 0;
    return message.channels >= 1 && message.channels <= mostChannels && message.sampleRate >= 1 &&
           message.sampleRate <= highestRate && message.frames >= 1 &&
           message.frames <= mostSamples / message.channels;
}

// Every sample a number; anything beyond -1 to 1 clipped.
bool saneSamples(std::vector<float>& samples) {
    for (float& sample : samples) {
        if (!std::isfinite(sample))
            return false;
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return true;
}

std::optional<DecodedSound> readDecoded(Reader& reader, const Decoder& decoder) {
    DecoderMessage message;
    if (const auto got = reader.read(&message, sizeof message); got != Reader::Got::All)
        return whyItFailed(got, decoder);
    if (!saneHeader(message))
        return refused("the decoder wrote something that is not a decoded sound");
    DecodedSound decoded;
    std::vector<float> samples;
    if (message.whyNotLength > 0) {
        decoded.whyNot.resize(message.whyNotLength);
        if (const auto got = reader.read(decoded.whyNot.data(), decoded.whyNot.size());
            got != Reader::Got::All)
            return whyItFailed(got, decoder);
    } else {
        samples.resize(message.frames * message.channels);
        if (const auto got = reader.read(samples.data(), samples.size() * sizeof(float));
            got != Reader::Got::All)
            return whyItFailed(got, decoder);
    }
    char more = 0;
    if (const auto got = reader.read(&more, 1); got != Reader::Got::End)
        return got == Reader::Got::All ? refused("the decoder wrote more than it said")
                                       : whyItFailed(got, decoder);
    if (message.whyNotLength > 0)
        return decoded;
    if (!saneSamples(samples))
        return refused("the decoder wrote samples that are not numbers");
    decoded.sound = Sound{static_cast<int>(message.sampleRate), static_cast<int>(message.channels),
                          std::move(samples)};
    return decoded;
}

} // namespace

void setDecoderProgram(std::string path) {
    const std::lock_guard lock(programMutex);
    chosenProgram() = std::move(path);
}

std::optional<DecodedSound> decodeInDecoderProcess(const std::string& path,
                                                   const std::function<bool()>& givingUp) {
    const auto deadline = Clock::now() + decodingLimit;
    Pipe pipe;
    if (!pipe.made())
        return refused(systemError("no pipe to a decoder"));
    const std::string program = decoderProgram();
    const std::optional<pid_t> pid = spawnDecoder(program, path, pipe.writing());
    pipe.closeWriting();
    if (!pid)
        return refused("the decoder " + program + " cannot be started");
    const Decoder decoder(*pid);
    Reader reader(pipe.reading(), deadline, givingUp);
    return readDecoded(reader, decoder);
}

} // namespace audio
