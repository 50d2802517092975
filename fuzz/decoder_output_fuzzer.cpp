// libFuzzer target: the program's reading of whatever a decoder process writes back, as a
// decoder that libsndfile led astray might write it. Whatever the bytes, the reading ends by
// itself, never crashes or leaks, and a sound it takes holds only whole frames of finite samples
// from -1 to 1.
#include "DecodedChecks.h"
#include "audio/DecoderOutput.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes as a decoder's output that has ended: a file in memory reads like a pipe whose
// writer has closed it, and needs no thread to fill it.
int outputHolding(const std::uint8_t* data, std::size_t size) {
    const int output = ::memfd_create("decoder-output", MFD_CLOEXEC);
    fuzz::require(output >= 0, "no file in memory");
    fuzz::require(::write(output, data, size) == static_cast<ssize_t>(size),
                  "the bytes not written");
    fuzz::require(::lseek(output, 0, SEEK_SET) == 0, "the file not rewound");
    return output;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int output = outputHolding(data, size);
    // All there is to read is there: the reading must end long before this, by itself, and a
    // reading that does not is caught by libFuzzer's -timeout.
    const auto never = std::chrono::steady_clock::now() + std::chrono::hours(1);
    const std::optional<audio::DecodedSound> decoded = audio::readDecoderOutput(
        output, never, [] { return false; },
        [] { return std::string("the decoder ended with status 0"); });
    ::close(output);
    fuzz::require(decoded.has_value(), "given up unasked");
    fuzz::requireSane(*decoded);
    return 0;
}
