/*
 * Builds wave files from the inside out: number lays out the integers in the format's byte order,
 * chunk puts a tag and a size before a body, and file wraps the chunks in the outer header. The
 * tone is a pure function of frame and channel, so toneSamples and toneData agree on each sample
 * without sharing any data.
 */
#include "WaveFiles.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace wave {

namespace {

QByteArray number(const Format& format, std::uint64_t value, int bytes) {
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i) {
        // Byte i counts from the least significant. The value 0x0102 in two bytes becomes 02 01 in
        // little order and 01 02 in big order.
        const int at = format.order == Order::Little ? i : bytes - 1 - i;
        out[at] = static_cast<char>(value >> (8 * i) & 0xff);
    }
    return out;
}

int bitsOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Pcm8:
        return 8;
    case Encoding::Pcm16:
        return 16;
    case Encoding::Pcm24:
        return 24;
    case Encoding::Pcm32:
    case Encoding::Float32:
        return 32;
    }
    return 0;
}

// The tone's value at a frame and channel, from -0.8 to 0.8.
double tone(int frame, int channel, int frames) {
    // The envelope is 0 at frame 0 and 1 halfway through. The wave below repeats every 37 frames
    // in channel 0 and every 18.5 in channel 1, so swapped channels show up.
    const double envelope = std::sin(std::numbers::pi * frame / frames);
    return 0.8 * envelope * std::sin(2 * std::numbers::pi * (frame * (channel + 1)) / 37.0);
}

// The tone's value as the integer the file stores.
std::int64_t stored(const Format& format, double value) {
    // Full scale is two to the power of bits minus one: for 16 bits 32768, so a value of 0.8 is
    // stored as 26214. The tone's peak of 0.8 keeps clear of the largest integer.
    const double full = std::ldexp(1.0, bitsOf(format.encoding) - 1);
    return std::llround(value * full);
}

} // namespace

int Format::bytesPerSample() const {
    return bitsOf(encoding) / 8;
}

std::vector<float> toneSamples(const Format& format, int frames) {
    std::vector<float> samples;
    const double full = std::ldexp(1.0, bitsOf(format.encoding) - 1);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < format.channels; ++channel) {
            // Integer formats go through the same rounding as the file's bytes, so the expected
            // samples carry the format's loss of precision.
            const double value = tone(frame, channel, frames);
            samples.push_back(format.encoding == Encoding::Float32
                                  ? static_cast<float>(value)
                                  : static_cast<float>(stored(format, value) / full));
        }
    return samples;
}

QByteArray toneData(const Format& format, int frames) {
    QByteArray data;
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < format.channels; ++channel) {
            const double value = tone(frame, channel, frames);
            if (format.encoding == Encoding::Float32) {
                const auto single = static_cast<float>(value);
                std::uint32_t bits = 0;
                // Copies the float's bit pattern, which number can then put in either byte order.
                std::memcpy(&bits, &single, sizeof bits);
                data += number(format, bits, 4);
            } else if (format.encoding == Encoding::Pcm8) {
                // Silence is 128 here: a value of 0.8 is stored as 102 and written as 230, and
                // -0.8 is written as 26.
                data += static_cast<char>(stored(format, value) + 128); // unsigned
            } else {
                // The cast wraps a negative value to two's complement, and number keeps its low
                // bytes: -2 in 24 bits is fe ff ff in little order.
                data += number(format, static_cast<std::uint64_t>(stored(format, value)),
                               format.bytesPerSample());
            }
        }
    return data;
}

QByteArray chunk(const Format& format, const char* tag, const QByteArray& body, bool padded) {
    // The size counts the body alone, not the pad byte: a body of 3 bytes has size 3 but makes a
    // chunk of 12.
    QByteArray out = QByteArray(tag, 4) + number(format, body.size(), 4) + body;
    if (padded && body.size() % 2 != 0)
        out += '\0';
    return out;
}

QByteArray fmtChunk(const Format& format) {
    constexpr int pcm = 1, ieeeFloat = 3;
    const int tag = format.encoding == Encoding::Float32 ? ieeeFloat : pcm;
    const QByteArray body = number(format, tag, 2) + number(format, format.channels, 2) +
                            number(format, format.sampleRate, 4) +
                            number(format, format.sampleRate * format.bytesPerFrame(), 4) +
                            number(format, format.bytesPerFrame(), 2) +
                            number(format, bitsOf(format.encoding), 2);
    return chunk(format, "fmt ", body);
}

QByteArray file(const Format& format, const QByteArray& chunks) {
    // The size written below covers "WAVE" and the chunks, which is the file's length less 8.
    const QByteArray rest = QByteArray("WAVE") + chunks;
    return QByteArray(format.order == Order::Little ? "RIFF" : "RIFX") +
           number(format, rest.size(), 4) + rest;
}

QByteArray toneFile(const Format& format, int frames) {
    return file(format, fmtChunk(format) + chunk(format, "data", toneData(format, frames)));
}

} // namespace wave
