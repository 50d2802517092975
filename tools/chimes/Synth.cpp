/*
 * Builds a chime by adding decaying sine partials into one buffer of doubles, then shaping and
 * scaling the whole. render adds every strike, fades the end and only then looks for the loudest
 * value, so the peak applies to the faded mix. Rounding to 16 bits comes last, so overlapping
 * strikes may add up beyond 1.0 on the way without clipping.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chimes {

namespace {

// Rises from 0 to 1 over the first `seconds` of t, smoothly at both ends.
double raisedCosine(double t, double seconds) {
    // As t is never negative here, a length of 0 returns before the division below.
    if (t >= seconds)
        return 1.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

void addStrike(std::vector<double>& mix, const Voice& voice, const Strike& strike, int sampleRate) {
    const auto first = static_cast<std::size_t>(strike.startSeconds * sampleRate);
    // A strike rings to the end of the buffer; one that starts beyond it adds nothing.
    for (std::size_t i = first; i < mix.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        double value = 0.0;
        for (const Partial& partial : voice.partials) {
            const double phase = 2.0 * std::numbers::pi * strike.frequencyHz * partial.ratio * t;
            value += partial.level * std::exp(-partial.decayPerSecond * t) * std::sin(phase);
        }
        mix[i] += strike.level * raisedCosine(t, voice.attackSeconds) * value;
    }
}

} // namespace

std::vector<std::int16_t> render(const Chime& chime, int sampleRate) {
    std::vector<double> mix(static_cast<std::size_t>(chime.lengthSeconds * sampleRate));
    for (const Strike& strike : chime.strikes)
        addStrike(mix, chime.voice, strike, sampleRate);

    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double untilEnd = static_cast<double>(mix.size() - 1 - i) / sampleRate;
        mix[i] *= raisedCosine(untilEnd, chime.fadeSeconds);
    }

    double loudest = 0.0;
    for (double value : mix)
        loudest = std::max(loudest, std::abs(value));
    // A silent mix keeps scale 0 instead of dividing by zero. With peak 0.6 and loudest 1.5 the
    // scale is 13106.8, which takes 1.5 to 19660.
    const double scale = loudest > 0.0 ? chime.peak * 32767.0 / loudest : 0.0;

    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [scale](double value) {
        return static_cast<std::int16_t>(std::lround(value * scale));
    });
    return samples;
}

} // namespace chimes
