#include "WasapiStream.h"

#include <algorithm>
#include <cstring>

#include <ksmedia.h>

namespace audio {

namespace {

// What the device keeps buffered ahead of what it plays: long, so that a busy machine that keeps
// this thread from refilling it for a while cannot make a chime stutter. A chime still starts
// at once: the buffer is filled before the stream starts, from the sound in memory.
constexpr REFERENCE_TIME bufferedAhead = 2 * 10'000'000; // in 100 ns

WAVEFORMATEXTENSIBLE formatOf(const Sound& sound) {
    WAVEFORMATEXTENSIBLE format{};
    const auto channels = static_cast<WORD>(sound.channels);
    format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    format.Format.nChannels = channels;
    format.Format.nSamplesPerSec = static_cast<DWORD>(sound.sampleRate);
    format.Format.wBitsPerSample = 32;
    format.Format.nBlockAlign = static_cast<WORD>(channels * sizeof(float));
    format.Format.nAvgBytesPerSec = format.Format.nSamplesPerSec * format.Format.nBlockAlign;
    format.Format.cbSize = sizeof format - sizeof format.Format;
    format.Samples.wValidBitsPerSample = 32;
    constexpr DWORD layouts[] = {
        0,
        SPEAKER_FRONT_CENTER,
        SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT,
        SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT | SPEAKER_FRONT_CENTER,
        SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT | SPEAKER_BACK_LEFT | SPEAKER_BACK_RIGHT,
        SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT | SPEAKER_FRONT_CENTER | SPEAKER_BACK_LEFT |
            SPEAKER_BACK_RIGHT,
        KSAUDIO_SPEAKER_5POINT1,
    };
    format.dwChannelMask = channels < std::size(layouts) ? layouts[channels] : 0;
    format.SubFormat = KSDATAFORMAT_SUBTYPE_IEEE_FLOAT;
    return format;
}

} // namespace

std::unique_ptr<WasapiStream> WasapiStream::open(IMMDeviceEnumerator& devices,
                                                 std::shared_ptr<const Sound> sound) {
    std::unique_ptr<WasapiStream> stream(new WasapiStream(std::move(sound)));
    WasapiStream& s = *stream;
    s.bufferEvent_ = Handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const WAVEFORMATEXTENSIBLE format = formatOf(*s.sound_);
    REFERENCE_TIME latency = 0;
    // The device converts the chime's rate and channels to its own.
    const DWORD flags = AUDCLNT_STREAMFLAGS_EVENTCALLBACK | AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM |
                        AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY | AUDCLNT_STREAMFLAGS_NOPERSIST;
    const bool opened =
        s.bufferEvent_ &&
        SUCCEEDED(devices.GetDefaultAudioEndpoint(eRender, eConsole, s.device_.put())) &&
        SUCCEEDED(s.device_->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                      reinterpret_cast<void**>(s.client_.put()))) &&
        SUCCEEDED(s.client_->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, bufferedAhead, 0,
                                        &format.Format, nullptr)) &&
        SUCCEEDED(s.client_->SetEventHandle(s.bufferEvent_.get())) &&
        SUCCEEDED(s.client_->GetBufferSize(&s.bufferFrames_)) &&
        SUCCEEDED(s.client_->GetStreamLatency(&latency)) &&
        SUCCEEDED(s.client_->GetService(__uuidof(IAudioRenderClient),
                                        reinterpret_cast<void**>(s.render_.put())));
    if (!opened)
        return nullptr;
    // Rounded up: the chime's last frame must have reached the speaker before the stream stops.
    s.latencyFrames_ =
        static_cast<std::uint64_t>((latency * s.sound_->sampleRate + 10'000'000 - 1) / 10'000'000);
    return s.refill() ? std::move(stream) : nullptr;
}

bool WasapiStream::write(UINT32 room) {
    if (room == 0)
        return true;
    BYTE* buffer = nullptr;
    if (FAILED(render_->GetBuffer(room, &buffer)))
        return false;
    const auto channels = static_cast<std::size_t>(sound_->channels);
    const std::size_t frames = std::min<std::size_t>(room, sound_->frames() - written_);
    std::memcpy(buffer, sound_->samples.data() + written_ * channels,
                frames * channels * sizeof(float));
    std::memset(buffer + frames * channels * sizeof(float), 0,
                (room - frames) * channels * sizeof(float));
    written_ += frames;
    handed_ += room;
    return SUCCEEDED(render_->ReleaseBuffer(room, 0));
}

bool WasapiStream::refill() {
    UINT32 padding = 0;
    if (FAILED(client_->GetCurrentPadding(&padding)))
        return false;
    // The device takes what it was handed in order: all it has taken out of the buffer, and the
    // latency after, has been played.
    if (handed_ - padding >= sound_->frames() + latencyFrames_)
        return false;
    return write(bufferFrames_ - padding);
}

} // namespace audio
