/*
 * Turns the bytes a decoder writes into a DecodedSound, or into a reason why there is none. The
 * header comes first and is checked before its counts size anything; then follows either the
 * reason's text or the samples, and last the pipe must end. One Reader serves all these steps, so
 * the same deadline and the same giving-up question cover the whole reply. A read that falls short
 * goes through whyItFailed, which words the reason or returns empty when the caller gave up.
 */
#include "DecoderOutput.h"
#include "DecoderMessage.h"
#include "DecoderProcess.h"
#include "SystemError.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// The longest single wait in readPipe, so that a silent decoder cannot delay the next question to
// givingUp_ by more than this.
constexpr std::chrono::milliseconds givingUpAskedEvery{20};

DecodedSound refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Reads what the decoder writes, up to the deadline, asking every few milliseconds whether to
// give up.
class Reader {
  public:
    Reader(PipeEnd output, Clock::time_point deadline, const std::function<bool()>& givingUp)
        : output_(output), deadline_(deadline), givingUp_(givingUp) {}

    enum class Got { All, End, Late, GivenUp, Failed };

    // Fills the bytes; End when the decoder closed its output first.
    Got read(void* into, std::size_t size) {
        auto* bytes = static_cast<char*>(into);
        // The pipe may hand over the bytes in parts: each part moves the target on and shrinks
        // what is left. After Nothing the loop simply asks again, until the bytes, the end or the
        // deadline come.
        while (size > 0) {
            if (givingUp_())
                return Got::GivenUp;
            // The cast cuts off fractions, so less than one millisecond left already counts as
            // late. With 7 ms left the wait is 7 ms, with 300 ms left it is 20.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0)
                return Got::Late;
            std::size_t got = 0;
            switch (readPipe(output_, bytes, size, std::min(left, givingUpAskedEvery), got)) {
            case PipeRead::Some:
                bytes += got;
                size -= got;
                break;
            case PipeRead::Nothing:
                break;
            case PipeRead::End:
                return Got::End;
            case PipeRead::Failed:
                return Got::Failed;
            }
        }
        return Got::All;
    }

  private:
    PipeEnd output_;
    Clock::time_point deadline_;
    // Held by reference: the caller's function must outlive the reader.
    const std::function<bool()>& givingUp_;
};

// Empty only for GivenUp; other results become a refusal with its reason. howItEnded is asked only
// when the output ended early.
std::optional<DecodedSound> whyItFailed(Reader::Got got,
                                        const std::function<std::string()>& howItEnded) {
    switch (got) {
    case Reader::Got::GivenUp:
        return std::nullopt;
    case Reader::Got::Late:
        return refused("decoding it did not end within " + std::to_string(decodingLimit.count()) +
                       " s");
    case Reader::Got::End:
        return refused(howItEnded() + " before it was done");
    case Reader::Got::Failed:
    case Reader::Got::All:
        break;
    }
    return refused(systemError("the decoder's output cannot be read"));
}

bool saneHeader(const DecoderMessage& message) {
    if (message.mark != DecoderMessage::expectedMark || message.unused != 0)
        return false;
    // A reason excludes a sound: the text has a bounded length and no frames may be announced with
    // it.
    if (message.whyNotLength > 0)
        return message.whyNotLength <= DecoderMessage::longestWhyNot && message.frames == 0 &&
               message.inTheFile <= 1;
    // Dividing the limit avoids a product that could overflow: if mostSamples were 10, 3 channels
    // would allow 3 frames, 9 samples. The channels are tested first, so the divisor is not zero.
    return message.inTheFile == 0 && message.channels >= 1 && message.channels <= mostChannels &&
           message.sampleRate >= 1 && message.sampleRate <= highestRate && message.frames >= 1 &&
           message.frames <= mostSamples / message.channels;
}

// The reason goes to a terminal as it is: only printable ASCII (all that the decoder words it
// in), no escape sequence, bell or line of its own.
void makePrintable(std::string& text) {
    // Bytes above 127 are replaced whether char is signed (then they are below the space) or
    // unsigned (then they are above the tilde).
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
}

// The samples as they arrive, in pieces, so that what is held grows with what was written, not
// with what the header claims.
Reader::Got readSamples(Reader& reader, std::size_t count, std::vector<float>& samples) {
    constexpr std::size_t piece = 16384;
    while (samples.size() < count) {
        const std::size_t at = samples.size();
        // For a count of 40000 the size grows to 16384, 32768 and then 40000, each step only after
        // the one before was filled.
        samples.resize(at + std::min(piece, count - at));
        if (const auto got =
                reader.read(samples.data() + at, (samples.size() - at) * sizeof(float));
            got != Reader::Got::All)
            return got;
    }
    return Reader::Got::All;
}

// Whether every sample is a number; clips those beyond -1 to 1 on the way.
bool checkAndClipSamples(std::vector<float>& samples) {
    for (float& sample : samples) {
        // Tested before clipping, because clamp would turn an infinity into 1 or -1 and let a NaN
        // through.
        if (!std::isfinite(sample))
            return false;
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return true;
}

} // namespace

std::optional<DecodedSound> readDecoderOutput(PipeEnd output, Clock::time_point deadline,
                                              const std::function<bool()>& givingUp,
                                              const std::function<std::string()>& howItEnded) {
    Reader reader(output, deadline, givingUp);
    DecoderMessage message;
    if (const auto got = reader.read(&message, sizeof message); got != Reader::Got::All)
        return whyItFailed(got, howItEnded);
    if (!saneHeader(message))
        return refused("the decoder wrote something that is not a decoded sound");
    DecodedSound decoded;
    std::vector<float> samples;
    if (message.whyNotLength > 0) {
        decoded.whyNot.resize(message.whyNotLength);
        if (const auto got = reader.read(decoded.whyNot.data(), decoded.whyNot.size());
            got != Reader::Got::All)
            return whyItFailed(got, howItEnded);
        makePrintable(decoded.whyNot);
        decoded.inTheFile = message.inTheFile == 1;
    } else if (const auto got = readSamples(reader, message.frames * message.channels, samples);
               got != Reader::Got::All) {
        return whyItFailed(got, howItEnded);
    }
    // Only the end may follow now. One byte more means the header did not tell the truth, and even
    // a complete reason or sound is refused.
    char more = 0;
    if (const auto got = reader.read(&more, 1); got != Reader::Got::End)
        return got == Reader::Got::All ? refused("the decoder wrote more than it said")
                                       : whyItFailed(got, howItEnded);
    if (message.whyNotLength > 0)
        return decoded;
    if (!checkAndClipSamples(samples))
        return refused("the decoder wrote samples that are not numbers");
    decoded.sound = Sound{static_cast<int>(message.sampleRate), static_cast<int>(message.channels),
                          std::move(samples)};
    return decoded;
}

} // namespace audio
