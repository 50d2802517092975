/*
 * Sends a header and then its payload, the counterpart of what readDecoderOutput reads.
 */
#include "DecoderReply.h"
#include "DecoderMessage.h"

#include <algorithm>

namespace audio {

bool sendDecoded(const DecodedSound& decoded, const WriteAll& writeAll) {
    DecoderMessage message;
    if (!decoded.sound) {
        // A longer reason is cut to the length that the reader still accepts.
        const std::size_t length =
            std::min<std::size_t>(decoded.whyNot.size(), DecoderMessage::longestWhyNot);
        message.whyNotLength = static_cast<std::uint32_t>(length);
        message.inTheFile = decoded.inTheFile ? 1 : 0;
        // The text is not tried once the header has failed.
        return writeAll(&message, sizeof message) && writeAll(decoded.whyNot.data(), length);
    }
    const Sound& sound = *decoded.sound;
    message.sampleRate = static_cast<std::uint32_t>(sound.sampleRate);
    message.channels = static_cast<std::uint32_t>(sound.channels);
    message.frames = sound.frames();
    return writeAll(&message, sizeof message) &&
           writeAll(sound.samples.data(), sound.samples.size() * sizeof(float));
}

} // namespace audio
