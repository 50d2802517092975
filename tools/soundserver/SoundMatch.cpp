/*
 * Checks how faithfully a recording holds a known sound file. A file is decoded to its first
 * channel, and the onsets of file and recording give a first guess at where the one lies in the
 * other. Correlation over the offsets around that guess settles the alignment. The gain follows
 * from the best correlation, and the residuals and peaks are then measured at that one offset and
 * gain, so the order of the steps in the match matters.
 */
#include "SoundMatch.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace soundserver {

namespace {

constexpr float onsetLevel = 0.01f; // -40 dBFS
// How far the best alignment may lie from where the two onsets put it.
constexpr std::ptrdiff_t searchSpan = 64;

// Indices outside the recording read as silence, so a trial offset may be negative or run past the
// end.
float at(const std::vector<float>& samples, std::ptrdiff_t index) {
    return index >= 0 && index < static_cast<std::ptrdiff_t>(samples.size())
               ? samples[static_cast<std::size_t>(index)]
               : 0.0f;
}

// From the file's sample `from` to its end.
double correlation(const std::vector<float>& recording, const std::vector<float>& file,
                   std::ptrdiff_t offset, std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < file.size(); ++i)
        sum += double(at(recording, offset + std::ptrdiff_t(i))) * file[i];
    return sum;
}

// Energy of the recording less the gain times the file, and of the recording, each over the
// file's energy, from its sample `from` to its end.
struct Energies {
    double residual = 0, recorded = 0;
};
Energies energiesFrom(const std::vector<float>& recording, const std::vector<float>& file,
                      std::ptrdiff_t offset, double gain, std::size_t from) {
    double difference = 0, recorded = 0, reference = 0;
    for (std::size_t i = from; i < file.size(); ++i) {
        const double r = at(recording, offset + std::ptrdiff_t(i));
        difference += (r - gain * file[i]) * (r - gain * file[i]);
        recorded += r * r;
        reference += double(file[i]) * file[i];
    }
    // A stretch where the file is silent has no energy to divide by; both ratios are then 0,
    // whatever the recording holds there.
    if (reference == 0)
        return {};
    return {difference / reference, recorded / reference};
}

} // namespace

std::vector<float> readSoundFile(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    // The decoder may deliver fewer frames than the header announced, so the length follows what
    // was read. Samples are interleaved: in stereo, frame 3 starts at index 6.
    std::vector<float> first(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = frames[i * static_cast<std::size_t>(info.channels)];
    return first;
}

std::optional<std::size_t> onset(const std::vector<float>& samples, std::size_t from) {
    // A start past the end finds nothing. The index returned counts from the first sample, not
    // from the start given.
    const auto loud =
        std::find_if(samples.begin() + std::ptrdiff_t(std::min(from, samples.size())),
                     samples.end(), [](float sample) { return std::fabs(sample) >= onsetLevel; });
    if (loud == samples.end())
        return std::nullopt;
    return static_cast<std::size_t>(loud - samples.begin());
}

SoundMatch matchSound(const std::vector<float>& recording, const std::vector<float>& file, int rate,
                      std::size_t unheardStart) {
    SoundMatch match;
    const auto recorded = onset(recording), expected = onset(file);
    if (!recorded || !expected)
        return match;
    match.found = true;

    const std::size_t heardFrom = std::min(unheardStart, file.size());
    // A recording that lacks the start has its onset later.
    const std::ptrdiff_t guess = std::ptrdiff_t(*recorded) - std::ptrdiff_t(*expected);
    double best = -1;
    // A missing start puts the guess too late by up to its length, so the search reaches that much
    // further down. With file onset 0, 441 samples lost and recorded onset 1000, the true offset
    // 559 lies within 495 to 1064.
    for (std::ptrdiff_t offset = guess - searchSpan - std::ptrdiff_t(unheardStart);
         offset <= guess + searchSpan; ++offset) {
        const double c = correlation(recording, file, offset, heardFrom);
        if (c > best) {
            best = c;
            match.offset = offset;
        }
    }
    double fileEnergy = 0;
    for (std::size_t i = heardFrom; i < file.size(); ++i)
        fileEnergy += double(file[i]) * file[i];
    // Correlation over the file's energy is the factor that leaves the least difference: a
    // recording at half level gives 0.5.
    match.gain = fileEnergy > 0 ? best / fileEnergy : 0;

    match.residual = energiesFrom(recording, file, match.offset, match.gain, heardFrom).residual;
    for (std::size_t i = heardFrom; i < file.size(); ++i)
        match.peakDifference = std::max(
            match.peakDifference,
            std::fabs(at(recording, match.offset + std::ptrdiff_t(i)) - match.gain * file[i]));
    const auto tailLength = static_cast<std::size_t>(rate / 10);
    const Energies tail = energiesFrom(recording, file, match.offset, match.gain,
                                       file.size() - std::min(tailLength, file.size()));
    match.tailResidual = tail.residual;
    match.tailEnergy = tail.recorded;

    const std::ptrdiff_t end = match.offset + std::ptrdiff_t(file.size());
    // Samples past the recording's end count as 0 here, so a low peak means silence only where the
    // recording covers the stretch.
    for (std::ptrdiff_t i = end; i < end + std::ptrdiff_t(tailLength); ++i)
        match.silenceAfterPeak =
            std::max(match.silenceAfterPeak, double(std::fabs(at(recording, i))));
    match.covered = end + std::ptrdiff_t(tailLength) <= std::ptrdiff_t(recording.size());
    return match;
}

} // namespace soundserver
