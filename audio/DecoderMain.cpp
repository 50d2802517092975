// The chime decoder: a short-lived process that reads one sound file with libsndfile and writes
// what it decoded to its standard output (DecoderMessage). It runs apart from the program so
// that a file on which libsndfile loops or crashes costs only this process, which the program
// kills after its time limit. It limits itself before it touches the file, and once it has the
// file open it is left only the calls that decoding needs (DecoderConfinement).
#include "DecoderConfinement.h"
#include "DecoderReply.h"
#include "SoundFile.h"

#include <cerrno>
#include <csignal>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Backstops for a decoder whose program is gone and cannot kill it: far beyond the program's own
// limit, and beyond anything a chime file needs.
constexpr unsigned wallSeconds = 20;
constexpr rlim_t cpuSeconds = 10;
constexpr rlim_t memoryBytes = rlim_t(1) << 30;
// Below the program's windows: a decoder that spins until it is killed takes its time from
// nothing the learner sees.
constexpr int politeness = 10;

void limit(int resource, rlim_t most) {
    const rlimit value{most, most};
    ::setrlimit(resource, &value);
}

// Nothing inherited but the three standard streams, no way to gain privileges, no files written,
// no core dumps, bounded time and memory, and a lower priority.
void confine() {
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    ::alarm(wallSeconds);
    ::setpriority(PRIO_PROCESS, 0, politeness);
    limit(RLIMIT_CPU, cpuSeconds);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_NOFILE, 16);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space for its shadow.
    limit(RLIMIT_AS, memoryBytes);
#endif
}

bool writeAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's check at the end needs a thread of its own and ptrace, which the confinement
// forbids, so the sanitized decoder would be killed at its last step. Its decoding is checked for
// leaks in the chime-file fuzzer instead; AddressSanitizer's own checks stay on, and a fault they
// find still ends the decoder (at its report's first call that the filter forbids, if not before).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char* argv[]) {
    confine();
    if (argc != 2)
        return 2;
    return audio::sendDecoded(audio::readSoundFile(argv[1], audio::confineToDecoding), writeAll)
               ? 0
               : 1;
}
