#include "WasapiOutput.h"
#include "WasapiStream.h"

#include <algorithm>
#include <chrono>

namespace audio {

namespace {

using Clock = std::chrono::steady_clock;

// How long past its length a chime may take to end before it is given up: far longer than any
// healthy device takes to start.
constexpr std::chrono::seconds answerSlack{2};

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
            stream_ = WasapiStream::open(*devices_.get(), std::move(sound));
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
    std::unique_ptr<WasapiStream> stream_;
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
