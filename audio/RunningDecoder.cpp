#include "RunningDecoder.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace audio {

std::unique_ptr<RunningDecoder> RunningDecoder::start(const std::string& program,
                                                      const std::string& path, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // The sound thread's blocked and handled signals are nothing to the decoder. Its group is
    // its own, so that a process it forked is killed with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);
    std::string programArgument = program, pathArgument = path;
    char* arguments[] = {programArgument.data(), pathArgument.data(), nullptr};
    char* noEnvironment[] = {nullptr};
    pid_t pid = 0;
    const int failed =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, noEnvironment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return nullptr;
    return std::make_unique<RunningDecoder>(pid);
}

// The process is reaped only here, after its group is killed: till then its number, and its
// group's, cannot be another's.
RunningDecoder::~RunningDecoder() {
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

// Asked once the process has closed its output, which it does a moment before it has ended: it
// is given that moment.
std::string RunningDecoder::howItEnded() const {
    constexpr int momentMs = 1000;
    if (const int ending = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)); ending >= 0) {
        pollfd ended{ending, POLLIN, 0};
        while (::poll(&ended, 1, momentMs) < 0 && errno == EINTR) {
        }
        ::close(ending);
    }
    siginfo_t ended{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        ended.si_pid != pid_)
        return "the decoder stopped writing";
    if (ended.si_code == CLD_EXITED)
        return "the decoder ended with status " + std::to_string(ended.si_status);
    return "the decoder ended on signal " + std::to_string(ended.si_status);
}

} // namespace audio
