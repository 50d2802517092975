/*
 * Builds the whole WAV file in memory, header first and samples after it, then writes it in one
 * go. The sizes in the header come from the sample count, so no field has to be patched later. The
 * order of the calls is the file's layout and must stay as it is.
 */
#include "WaveWriter.h"

#include <fstream>
#include <string_view>

namespace chimes {

namespace {

// WAV fields are little-endian whatever the machine.
class LittleEndianBytes {
  public:
    void text(std::string_view tag) { bytes_.insert(bytes_.end(), tag.begin(), tag.end()); }
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<char>(value & 0xff));
        bytes_.push_back(static_cast<char>(value >> 8));
    }
    void u32(std::uint32_t value) {
        // Low half first: 44100, or 0x0000AC44, goes out as 44 AC 00 00.
        u16(static_cast<std::uint16_t>(value & 0xffff));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    const std::vector<char>& bytes() const { return bytes_; }

  private:
    std::vector<char> bytes_;
};

} // namespace

bool writeWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
               int sampleRate) {
    constexpr std::uint16_t pcm = 1;
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);

    LittleEndianBytes out;
    out.text("RIFF");
    // Counts what follows this field: 1000 samples give 4 + 24 + 2008 = 2036.
    out.u32(4 + (8 + 16) + (8 + dataBytes));
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);
    out.u16(pcm);
    out.u16(channels);
    out.u32(static_cast<std::uint32_t>(sampleRate));
    out.u32(static_cast<std::uint32_t>(sampleRate) * channels * bytesPerSample);
    out.u16(channels * bytesPerSample);
    out.u16(8 * bytesPerSample);
    out.text("data");
    out.u32(dataBytes);
    for (std::int16_t sample : samples)
        out.u16(static_cast<std::uint16_t>(sample));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.bytes().data(), static_cast<std::streamsize>(out.bytes().size()));
    // Flushing first lets a write that fails late, as on a full disk, show in the result; a failed
    // open gives false too.
    return static_cast<bool>(file.flush());
}

} // namespace chimes
