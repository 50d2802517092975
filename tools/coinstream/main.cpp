// Writes the coin stream to stdout as raw bytes, one bit per coin (1 heads, 0 tails), eight
// coins a byte from the high bit down, tossed as the trial step tosses: each coin seeds the
// program's generator from the clock, then draws. Runs until stdout closes, or for the number
// of bytes given as its one argument.
#include "forms/language/Language.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The trial step's heads threshold: a draw below it is heads.
constexpr forms::Single headsThreshold = 0.5f;

unsigned char tossEight() {
    using namespace forms::lang;
    unsigned char byte = 0;
    for (int bit = 7; bit >= 0; --bit) {
        Randomize(Timer());
        if (Rnd() < headsThreshold)
            byte |= static_cast<unsigned char>(1u << bit);
    }
    return byte;
}

} // namespace

int main(int argc, char* argv[]) {
    const long long limit = argc > 1 ? std::atoll(argv[1]) : -1;
    std::array<unsigned char, 4096> buffer;
    for (long long written = 0; limit < 0 || written < limit;) {
        for (auto& byte : buffer)
            byte = tossEight();
        const auto wanted =
            limit < 0
                ? buffer.size()
                : static_cast<std::size_t>(std::min<long long>(buffer.size(), limit - written));
        if (std::fwrite(buffer.data(), 1, wanted, stdout) != wanted)
            return 0; // the reader has had enough
        written += static_cast<long long>(wanted);
    }
    return 0;
}
