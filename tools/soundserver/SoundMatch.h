#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace soundserver {

// A sound file's samples as floats from -1 to 1, its first channel; empty if it cannot be read.
std::vector<float> readSoundFile(const QString& path);

// Where a sound starts: its first sample at or above -40 dBFS, from the given one on.
std::optional<std::size_t> onset(const std::vector<float>& samples, std::size_t from = 0);

// How a recording holds a file's sound, aligned where they correlate best. Energies are
// relative to the file's over the same stretch; a sound that is missing counts as silence.
struct SoundMatch {
    bool found = false;          // the recording has an onset at all
    std::ptrdiff_t offset = 0;   // recording index of the file's first sample
    double gain = 0;             // the recording's level against the file's, by least squares
    double residual = 0;         // energy of the difference, over the whole file
    double tailResidual = 0;     // the same over the file's last 100 ms
    double tailEnergy = 0;       // energy the recording has in those last 100 ms
    double peakDifference = 0;   // the difference's loudest sample, over the whole file
    double silenceAfterPeak = 0; // the loudest sample in the 100 ms after the file's end
    bool covered = false;        // the recording runs on past the file's end by those 100 ms
};

// The first sound in the recording, matched against the file. The recording may lack the file's
// first `unheardStart` samples: the match, its residual included, is then taken from there on.
SoundMatch matchSound(const std::vector<float>& recording, const std::vector<float>& file, int rate,
                      std::size_t unheardStart = 0);

} // namespace soundserver
