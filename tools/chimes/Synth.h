#pragma once

#include <cstdint>
#include <vector>

// Bell-like tones made of sine partials, each dying away exponentially.
namespace chimes {

struct Partial {
    double ratio;          // of the strike's frequency
    double level;          // relative to the fundamental
    double decayPerSecond; // the amplitude falls by a factor e every 1 / decayPerSecond seconds
};

// The timbre every strike of one chime shares.
struct Voice {
    std::vector<Partial> partials;
    double attackSeconds; // a raised-cosine rise, short enough to sound struck, long enough not to
                          // click
};

struct Strike {
    double startSeconds;
    double frequencyHz;
    double level;
};

struct Chime {
    Voice voice;
    std::vector<Strike> strikes;
    double lengthSeconds;
    double fadeSeconds; // a raised-cosine fade to silence at the very end
    double peak;        // of full scale, after mixing
};

// The chime as 16-bit mono samples at the given rate, scaled so its loudest sample is at the
// chime's peak, starting and ending at silence.
std::vector<std::int16_t> render(const Chime& chime, int sampleRate);

} // namespace chimes
