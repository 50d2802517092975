#include "WasapiOutput.h"
#include "WindowsSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <windows.h>

#include <audioclient.h>
#include <ksmedia.h>
#include <mmdeviceapi.h>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// How long past its length a chime may take to end before it is given up: far longer than any
// healthy device takes to start.
constexpr std::chrono::seconds answerSlack{2};
// What the device keeps buffered ahead of what it plays: long, so that a busy machine that keeps
// this thread from refilling it for a while cannot make a chime stutter. A chime still starts
// at once: the buffer is filled before the stream starts, from the sound in memory.
constexpr REFERENCE_TIME bufferedAhead = 2 * 10'000'000; // in 100 ns

// A COM interface pointer that releases what it holds.
template <typename T> class Com {
  public:
    Com() = default;
    ~Com() { reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** put() {
        reset();
        return &p_;
    }
    void reset() {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }

  private:
    T* p_ = nullptr;
};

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

// One chime's stream on the default device, from its first sample to its last.
class Stream {
  public:
    // Opens the device and fills the buffer; nothing plays until start().
    static std::unique_ptr<Stream> open(IMMDeviceEnumerator& devices,
                                        std::shared_ptr<const Sound> sound);
    ~Stream() {
        if (client_)
            client_->Stop();
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    HANDLE bufferEvent() const { return bufferEvent_.get(); }
    bool start() { return SUCCEEDED(client_->Start()); }
    // Hands the device what it has room for; true while the chime goes on, false once the
    // device has played it all, or has failed (gone away).
    bool refill();

  private:
    explicit Stream(std::shared_ptr<const Sound> sound) : sound_(std::move(sound)) {}
    bool write();

    std::shared_ptr<const Sound> sound_;
    std::size_t written_ = 0; // frames handed to the device so far
    Handle bufferEvent_;
    Com<IMMDevice> device_;
    Com<IAudioClient> client_;
    Com<IAudioRenderClient> render_;
    UINT32 bufferFrames_ = 0;
};

std::unique_ptr<Stream> Stream::open(IMMDeviceEnumerator& devices,
                                     std::shared_ptr<const Sound> sound) {
    std::unique_ptr<Stream> stream(new Stream(std::move(sound)));
    Stream& s = *stream;
    s.bufferEvent_ = Handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const WAVEFORMATEXTENSIBLE format = formatOf(*s.sound_);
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
        SUCCEEDED(s.client_->GetService(__uuidof(IAudioRenderClient),
                                        reinterpret_cast<void**>(s.render_.put()))) &&
        s.write();
    return opened ? std::move(stream) : nullptr;
}

bool Stream::write() {
    UINT32 padding = 0;
    if (FAILED(client_->GetCurrentPadding(&padding)))
        return false;
    const std::size_t frames =
        std::min<std::size_t>(bufferFrames_ - padding, sound_->frames() - written_);
    if (frames == 0)
        return true;
    BYTE* buffer = nullptr;
    const auto count = static_cast<UINT32>(frames);
    if (FAILED(render_->GetBuffer(count, &buffer)))
        return false;
    const auto channels = static_cast<std::size_t>(sound_->channels);
    std::memcpy(buffer, sound_->samples.data() + written_ * channels,
                frames * channels * sizeof(float));
    written_ += frames;
    return SUCCEEDED(render_->ReleaseBuffer(count, 0));
}

bool Stream::refill() {
    if (!write())
        return false;
    UINT32 padding = 0;
    return written_ < sound_->frames() ||
           (SUCCEEDED(client_->GetCurrentPadding(&padding)) && padding > 0);
}

} // namespace

// What play() and stop() leave for the output's thread: the latest command replaces any the
// thread has not taken yet, as a new chime replaces whatever was sounding.
struct WasapiOutput::Commands {
    enum class Kind { None, Play, Stop, End };

    std::mutex mutex;
    Handle posted{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    Kind kind = Kind::None;
    std::shared_ptr<const Sound> sound;
    Clock::time_point when;

    void post(Kind what, std::shared_ptr<const Sound> with = nullptr) {
        {
            const std::lock_guard lock(mutex);
            kind = what;
            sound = std::move(with);
            when = Clock::now();
        }
        SetEvent(posted.get());
    }
    Kind take(std::shared_ptr<const Sound>& with, Clock::time_point& asked) {
        const std::lock_guard lock(mutex);
        with = std::move(sound);
        asked = when;
        return std::exchange(kind, Kind::None);
    }
};

namespace {

// The output's thread: it waits for a command or for the stream's room, whichever comes, and
// gives a chime up once it is late.
class Renderer {
  public:
    explicit Renderer(WasapiOutput::Commands& commands) : commands_(commands) {}

    void run() {
        for (;;) {
            const HANDLE events[] = {commands_.posted.get(),
                                     stream_ ? stream_->bufferEvent() : nullptr};
            const DWORD woken = WaitForMultipleObjects(stream_ ? 2 : 1, events, FALSE, wait());
            if (woken == WAIT_FAILED)
                return; // no event to wait on: the chimes are silent
            if (woken == WAIT_OBJECT_0 + 1 && !stream_->refill())
                stream_.reset();
            if (woken == WAIT_TIMEOUT)
                giveUp();
            if (woken == WAIT_OBJECT_0 && !carryOut())
                return;
        }
    }

  private:
    using Kind = WasapiOutput::Commands::Kind;

    DWORD wait() const {
        if (!stream_)
            return INFINITE;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUpAt_ - Clock::now());
        return static_cast<DWORD>(std::max<long long>(0, left.count()));
    }

    // False once the output is to end.
    bool carryOut() {
        std::shared_ptr<const Sound> sound;
        Clock::time_point asked;
        const Kind kind = commands_.take(sound, asked);
        if (kind == Kind::None)
            return true;
        stream_.reset();
        if (kind == Kind::Play)
            play(std::move(sound), asked);
        return kind != Kind::End;
    }

    // The chime asked for then: one that cannot start soon after is given up, as it would sound
    // late.
    void play(std::shared_ptr<const Sound> sound, Clock::time_point asked) {
        const auto length =
            std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(
                static_cast<double>(sound->frames()) / sound->sampleRate));
        giveUpAt_ = asked + length + answerSlack;
        // Made again after a failure: a device that went away may have taken the audio
        // service's enumerator with it.
        if (!devices_)
            CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                             __uuidof(IMMDeviceEnumerator),
                             reinterpret_cast<void**>(devices_.put()));
        if (devices_)
            stream_ = Stream::open(*devices_.get(), std::move(sound));
        if (stream_ && (Clock::now() - asked > answerSlack || !stream_->start()))
            stream_.reset();
        if (!stream_)
            devices_.reset();
    }

    void giveUp() {
        stream_.reset();
        devices_.reset();
    }

    WasapiOutput::Commands& commands_;
    Com<IMMDeviceEnumerator> devices_;
    std::unique_ptr<Stream> stream_;
    Clock::time_point giveUpAt_;
};

void serve(WasapiOutput::Commands& commands) {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    Renderer(commands).run();
    if (com)
        CoUninitialize();
}

} // namespace

WasapiOutput::WasapiOutput()
    : commands_(std::make_unique<Commands>()), thread_([this] { serve(*commands_); }) {}

WasapiOutput::~WasapiOutput() {
    commands_->post(Commands::Kind::End);
    thread_.join();
}

void WasapiOutput::play(std::shared_ptr<const Sound> sound) {
    commands_->post(Commands::Kind::Play, std::move(sound));
}

void WasapiOutput::stop() {
    commands_->post(Commands::Kind::Stop);
}

} // namespace audio
