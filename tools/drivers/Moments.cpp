/*
 * Prints steps with steady-clock times and finds them again in a child's output.
 */
#include "Moments.h"

#include <chrono>
#include <cstdio>

namespace drivers {

qint64 monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void printMoment(const char* step) {
    std::printf("%s %lld\n", step, static_cast<long long>(monotonicNanoseconds()));
    // Piped output is otherwise held back until the buffer fills.
    std::fflush(stdout);
}

qint64 momentOf(const QStringList& lines, const QString& step) {
    // The first match wins, and the added space keeps "yes" from matching "yesterday 5".
    for (const QString& line : lines)
        if (line.startsWith(step + u' '))
            return line.section(u' ', 1).toLongLong();
    return -1;
}

} // namespace drivers
