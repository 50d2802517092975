// Writes the program's two chimes into the folder given as the only argument:
//   pinpon.wav     a bright two-tone "pin-pon", high then a major third lower, under a second
//   endpinpon.wav  a gentle farewell: a falling arpeggio that dies away slowly
#include "Synth.h"
#include "WaveWriter.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr int sampleRate = 44100;

// A vibraphone-like bar: clear upper partials that fade quicker than the fundamental.
chimes::Chime pinpon() {
    return {.voice = {.partials =
                          {{1.0, 1.0, 5.0}, {2.0, 0.35, 8.0}, {3.0, 0.12, 12.0}, {4.0, 0.05, 16.0}},
                      .attackSeconds = 0.004},
            .strikes = {{0.0, 987.77, 1.0}, {0.28, 783.99, 1.0}}, // B5, then G5
            .lengthSeconds = 0.95,
            .fadeSeconds = 0.08,
            .peak = 0.6};
}

// Softer: fewer and weaker overtones, a slower rise, a long ring.
chimes::Chime endpinpon() {
    return {.voice = {.partials = {{1.0, 1.0, 2.2}, {2.0, 0.18, 4.5}, {3.0, 0.05, 7.0}},
                      .attackSeconds = 0.012},
            .strikes = {{0.0, 783.99, 0.9}, {0.38, 659.25, 0.9}, {0.76, 523.25, 1.0}}, // G5, E5, C5
            .lengthSeconds = 2.6,
            .fadeSeconds = 0.25,
            .peak = 0.5};
}

bool write(const std::filesystem::path& folder, const char* name, const chimes::Chime& chime) {
    if (chimes::writeWave(folder / name, chimes::render(chime, sampleRate), sampleRate))
        return true;
    std::fprintf(stderr, "make_chimes: cannot write %s\n", (folder / name).c_str());
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chimes FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool written =
        write(folder, "pinpon.wav", pinpon()) && write(folder, "endpinpon.wav", endpinpon());
    return written ? 0 : 1;
}
