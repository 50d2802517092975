#pragma once

#include <QByteArray>
#include <vector>

// Wave files written byte by byte, so that a test knows every sample its file holds and can
// lay its chunks out right or wrong on purpose.
namespace wave {

enum class Encoding { Pcm8, Pcm16, Pcm24, Pcm32, Float32 };
enum class Order { Little, Big }; // RIFF or RIFX

struct Format {
    Encoding encoding = Encoding::Pcm16;
    int channels = 1;
    int sampleRate = 44100;
    Order order = Order::Little;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
};

// A short rising and falling tone in every channel, as the values a decoder gives for it (from
// -1 to 1) and as the bytes of a data chunk body in the format.
std::vector<float> toneSamples(const Format& format, int frames);
QByteArray toneData(const Format& format, int frames);

QByteArray chunk(const Format& format, const char* tag, const QByteArray& body, bool padded = true);
QByteArray fmtChunk(const Format& format);
// The whole file: "RIFF" (or "RIFX"), the size of the rest, "WAVE", then the chunks.
QByteArray file(const Format& format, const QByteArray& chunks);
// A plain file of the tone: the fmt chunk, then the data.
QByteArray toneFile(const Format& format, int frames);

} // namespace wave
