#include "SoundThread.h"
#include "ChimeFileLookup.h"
#include "DecoderProcess.h"
#include "Downmix.h"
#include "Sound.h"
#include "SoundOutput.h"
#include "SoundOutputFactory.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace audio {

namespace {

// A file that the decoding refused is decoded again at the latest after this, even if its stamp
// is unchanged: a file rewritten at the same size within the file system's tick of time (two
// seconds on a FAT stick) keeps its stamp.
constexpr std::chrono::minutes retryAfter{1};
// The program chimes two files; a few more decoded sounds are kept for a teacher who swaps them.
constexpr std::size_t filesKept = 4;
// How long the end waits for the thread: far longer than it takes to stop a chime and kill a
// decoder, short for someone who has just quit the program.
constexpr std::chrono::seconds endWait{1};

std::atomic<bool> threadLeftBehind = false;

// A file that cannot be played says so once, not at every chime.
void reportOnce(const std::string& program, const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    if (reported.insert(path).second)
        std::fprintf(stderr, "%s: %s is not played: %s\n", program.c_str(), path.c_str(),
                     why.c_str());
}

} // namespace

class SoundThread::Worker {
  public:
    enum class Kind { Open, Forget, Sound, Stop, End };
    struct Command {
        Kind kind = Kind::End;
        std::string name;
        std::vector<std::string> folders;
    };

    Worker(std::string programName, ClockReading now)
        : programName_(std::move(programName)), now_(std::move(now)),
          output_(makeSoundOutput(programName_)) {}

    void post(Command command);
    void run();
    // Whether the thread has ended within the time.
    bool endsWithin(std::chrono::milliseconds time);

  private:
    // What a file held when it was last decoded, and what came of it.
    struct Decoded {
        FileStamp stamp;
        std::shared_ptr<const Sound> sound; // empty if it failed
        Clock::time_point when;
        std::uint64_t lastUsed = 0;
    };
    // False once the thread is to end.
    bool carryOut(const Command& command);
    std::shared_ptr<const Sound> soundOf(const ChimeFile& file);
    bool ending();
    void keep(const std::string& path, Decoded decoded);

    const std::string programName_;
    const ClockReading now_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Command> commands_;
    bool ended_ = false;
    std::condition_variable endedSignal_;

    // The sound thread's own.
    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<const Sound> open_;
    std::map<std::string, Decoded> decoded_;
    std::uint64_t uses_ = 0;
};

SoundThread::SoundThread(std::string programName, ClockReading now)
    : worker_(std::make_shared<Worker>(std::move(programName), std::move(now))),
      thread_([worker = worker_] { worker->run(); }) {}

SoundThread::~SoundThread() {
    worker_->post({Worker::Kind::End, {}, {}});
    if (worker_->endsWithin(endWait)) {
        thread_.join();
    } else {
        threadLeftBehind = true;
        thread_.detach();
    }
}

bool SoundThread::leftBehind() {
    return threadLeftBehind;
}

void SoundThread::open(std::string name, std::vector<std::string> folders) {
    worker_->post({Worker::Kind::Open, std::move(name), std::move(folders)});
}

void SoundThread::forget() {
    worker_->post({Worker::Kind::Forget, {}, {}});
}

void SoundThread::sound() {
    worker_->post({Worker::Kind::Sound, {}, {}});
}

void SoundThread::stop() {
    worker_->post({Worker::Kind::Stop, {}, {}});
}

void SoundThread::Worker::post(Command command) {
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    posted_.notify_all();
}

void SoundThread::Worker::run() {
    for (;;) {
        Command command;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return !commands_.empty(); });
            command = std::move(commands_.front());
            commands_.pop_front();
        }
        if (!carryOut(command))
            break;
    }
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    endedSignal_.notify_all();
}

bool SoundThread::Worker::endsWithin(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return endedSignal_.wait_for(lock, time, [this] { return ended_; });
}

bool SoundThread::Worker::carryOut(const Command& command) {
    switch (command.kind) {
    case Kind::Open:
        open_.reset();
        open_ = soundOf(findChimeFile(command.name, command.folders));
        break;
    case Kind::Forget:
        open_.reset();
        break;
    case Kind::Sound:
        if (open_)
            output_->play(open_);
        break;
    case Kind::Stop:
        output_->stop();
        break;
    case Kind::End:
        return false;
    }
    return true;
}

// A lookup that returns once the thread is to end decodes nothing.
std::shared_ptr<const Sound> SoundThread::Worker::soundOf(const ChimeFile& file) {
    if (ending())
        return nullptr;
    const std::string& path = file.path;
    const auto now = now_();
    const auto known = decoded_.find(path);
    if (known != decoded_.end() && known->second.stamp == file.stamp &&
        (known->second.sound || now - known->second.when < retryAfter)) {
        known->second.lastUsed = ++uses_;
        return known->second.sound;
    }
    std::optional<DecodedSound> decoded = decodeInDecoderProcess(path, [this] { return ending(); });
    if (!decoded)
        return nullptr;
    std::shared_ptr<const Sound> sound;
    if (decoded->sound)
        sound = std::make_shared<const Sound>(downmixed(std::move(*decoded->sound)));
    else
        reportOnce(programName_, path, decoded->whyNot);
    // A decoder killed or late, or a file not readable for now, says nothing of what the file
    // holds: the next chime tries again.
    if (sound || decoded->inTheFile)
        keep(path, {file.stamp, sound, now, ++uses_});
    return sound;
}

// The thread is to end: a decoder still running is not waited for.
bool SoundThread::Worker::ending() {
    const std::lock_guard lock(mutex_);
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const Command& c) { return c.kind == Kind::End; });
}

void SoundThread::Worker::keep(const std::string& path, Decoded decoded) {
    decoded_.insert_or_assign(path, std::move(decoded));
    if (decoded_.size() > filesKept)
        decoded_.erase(
            std::min_element(decoded_.begin(), decoded_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            }));
}

} // namespace audio
