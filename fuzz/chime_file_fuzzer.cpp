// libFuzzer target: the decoder process's reading of a chime file, in-process and with no time
// limit, so that libFuzzer's own -timeout catches an input on which libsndfile never returns and
// keeps it. Whatever the bytes, nothing may crash, leak or misbehave, and a sound decoded holds
// only whole frames of finite samples from -1 to 1.
#include "DecodedChecks.h"
#include "audio/SoundFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::requireSane(audio::decodeSound({data, size}));
    return 0;
}
