// Preloaded into a process that runs under an instruction counter (bench/floor-instructions):
// its monotonic clock runs SLOW_CLOCK times slower than the real one, and its waits in poll and
// ppoll last that many times longer. Under callgrind a process runs some fifty times slower than
// on its own, and its 10 ms timers would fall due before the work of the last had ended; on the
// slowed clock they fall due as often, measured in the process's own work, as they do natively.
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>

namespace {

struct Real {
    using ClockGetTime = int (*)(clockid_t, timespec*);
    using PPoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
    using Poll = int (*)(pollfd*, nfds_t, int);

    Real()
        : clockGetTime(reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"))),
          ppoll(reinterpret_cast<PPoll>(dlsym(RTLD_NEXT, "ppoll"))),
          poll(reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"))) {
        const char* factor = std::getenv("SLOW_CLOCK"); // NOLINT(concurrency-mt-unsafe)
        slowness = factor ? std::atof(factor) : 1.0;
        if (slowness < 1.0)
            slowness = 1.0;
        clockGetTime(CLOCK_MONOTONIC, &start);
    }

    ClockGetTime clockGetTime;
    PPoll ppoll;
    Poll poll;
    double slowness = 1.0;
    timespec start{};
};

const Real& real() {
    static const Real functions;
    return functions;
}

double seconds(const timespec& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

timespec fromSeconds(double value) {
    const auto whole = static_cast<time_t>(value);
    return {whole, static_cast<long>((value - static_cast<double>(whole)) * 1e9)};
}

bool isMonotonic(clockid_t clock) {
    return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW ||
           clock == CLOCK_MONOTONIC_COARSE || clock == CLOCK_BOOTTIME;
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* time) {
    const Real& functions = real();
    const int result = functions.clockGetTime(clock, time);
    if (result == 0 && isMonotonic(clock)) {
        const double since = (seconds(*time) - seconds(functions.start)) / functions.slowness;
        *time = fromSeconds(seconds(functions.start) + since);
    }
    return result;
}

int ppoll(pollfd* descriptors, nfds_t count, const timespec* timeout, const sigset_t* mask) {
    const Real& functions = real();
    if (!timeout)
        return functions.ppoll(descriptors, count, nullptr, mask);
    const timespec longer = fromSeconds(seconds(*timeout) * functions.slowness);
    return functions.ppoll(descriptors, count, &longer, mask);
}

int poll(pollfd* descriptors, nfds_t count, int timeoutMs) {
    const Real& functions = real();
    const int longer = timeoutMs > 0 ? static_cast<int>(timeoutMs * functions.slowness) : timeoutMs;
    return functions.poll(descriptors, count, longer);
}
}
