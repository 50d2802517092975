#include "DecoderProcess.h"
#include "DecoderOutput.h"
#include "PrivateFile.h"
#include "SystemError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// Made at its first use: a test or benchmark may choose before this file's globals are made.
PrivateFile& decoderProgram() {
    static PrivateFile program("porutemika-decoder", X_OK);
    return program;
}

std::atomic<std::chrono::milliseconds::rep> limitChosen = 0;

// A pipe whose ends close when it goes; the writing end may be closed before.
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

} // namespace

void setDecoderProgram(std::string path) {
    decoderProgram().choose(std::move(path));
}

void setDecodingLimit(std::chrono::milliseconds limit) {
    limitChosen = limit.count();
}

std::optional<DecodedSound> decodeInDecoderProcess(const std::string& path,
                                                   const std::function<bool()>& givingUp) {
    const std::chrono::milliseconds chosen(limitChosen);
    const auto deadline = Clock::now() + (chosen.count() > 0 ? chosen : decodingLimit);
    Pipe pipe;
    if (!pipe.made())
        return DecodedSound{std::nullopt, systemError("no pipe to a decoder")};
    const std::string program = decoderProgram().path();
    const std::optional<pid_t> pid = spawnDecoder(program, path, pipe.writing());
    pipe.closeWriting();
    if (!pid)
        return DecodedSound{std::nullopt, "the decoder " + program + " cannot be started"};
    const Decoder decoder(*pid);
    return readDecoderOutput(pipe.reading(), deadline, givingUp,
                             [&decoder] { return decoder.howItEnded(); });
}

} // namespace audio
