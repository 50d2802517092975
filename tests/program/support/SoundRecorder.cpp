/*
 * Replaces the program's sound outputs with ones that log what they are told. The recorder
 * installs a factory, the outputs it makes append to one shared event list under a mutex, and the
 * test reads copies of that list. While the hung flag is set, an output blocks after logging,
 * until release() wakes it.
 */
#include "SoundRecorder.h"
#include "audio/SoundOutputFactory.h"

#include <QTest>
#include <condition_variable>
#include <mutex>

struct SoundRecorder::Shared {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<Event> events;
    bool hung = false;
};

namespace {

class RecordingOutput : public audio::SoundOutput {
  public:
    explicit RecordingOutput(std::shared_ptr<SoundRecorder::Shared> shared)
        : shared_(std::move(shared)) {}
    void play(std::shared_ptr<const audio::Sound> sound) override {
        record({SoundRecorder::Event::Play, std::move(sound)});
    }
    void stop() override { record({SoundRecorder::Event::Stop, nullptr}); }

  private:
    void record(SoundRecorder::Event event) {
        std::unique_lock lock(shared_->mutex);
        shared_->events.push_back(std::move(event));
        // The event is logged before the wait, so a test can see a play that is still blocked.
        // Waiting gives up the mutex, which lets events() and release() take it meanwhile.
        shared_->released.wait(lock, [this] { return !shared_->hung; });
    }

    std::shared_ptr<SoundRecorder::Shared> shared_;
};

} // namespace

SoundRecorder::SoundRecorder() : shared_(std::make_shared<Shared>()) {
    // The factory captures the shared state, not the recorder, so an output that outlives the
    // recorder still has its mutex and list.
    audio::setSoundOutputFactory(
        [shared = shared_] { return std::make_unique<RecordingOutput>(shared); });
}

SoundRecorder::~SoundRecorder() {
    // Outputs still blocked must be let go here, as release() is out of reach once the recorder is
    // gone.
    release();
    audio::setSoundOutputFactory(nullptr);
}

std::vector<SoundRecorder::Event> SoundRecorder::events() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->events;
}

std::vector<std::shared_ptr<const audio::Sound>> SoundRecorder::played() const {
    std::vector<std::shared_ptr<const audio::Sound>> sounds;
    for (const Event& event : events())
        if (event.kind == Event::Play)
            sounds.push_back(event.sound);
    return sounds;
}

bool SoundRecorder::waitForEvents(std::size_t count) const {
    return QTest::qWaitFor([&] { return events().size() >= count; }, 5000);
}

void SoundRecorder::hang() {
    const std::lock_guard lock(shared_->mutex);
    shared_->hung = true;
}

void SoundRecorder::release() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->hung = false;
    }
    shared_->released.notify_all();
}
