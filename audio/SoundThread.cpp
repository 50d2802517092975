#include "SoundThread.h"
#include "DecoderProcess.h"
#include "Downmix.h"
#include "SoundOutputFactory.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace audio {

namespace {

// A file that the decoding refused is decoded again at the latest after this, even if its stamp
// is unchanged: a file rewritten at the same size within the file system's tick of time (two
// seconds on a FAT stick) keeps its stamp.
constexpr std::chrono::minutes retryAfter{1};
// The program chimes two files; a few more decoded sounds are kept for a teacher who swaps them.
constexpr std::size_t filesKept = 4;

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

SoundThread::SoundThread(std::string programName, ClockReading now)
    : programName_(std::move(programName)), now_(std::move(now)),
      output_(makeSoundOutput(programName_)), thread_([this] { run(); }) {}

SoundThread::~SoundThread() {
    post({Kind::End, {}, {}});
    thread_.join();
}

void SoundThread::open(std::string name, std::vector<std::string> folders) {
    post({Kind::Open, std::move(name), std::move(folders)});
}

void SoundThread::forget() {
    post({Kind::Forget, {}, {}});
}

void SoundThread::sound() {
    post({Kind::Sound, {}, {}});
}

void SoundThread::stop() {
    post({Kind::Stop, {}, {}});
}

void SoundThread::post(Command command) {
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    posted_.notify_all();
}

void SoundThread::run() {
    for (;;) {
        Command command;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return !commands_.empty(); });
            command = std::move(commands_.front());
            commands_.pop_front();
        }
        if (!carryOut(command))
            return;
    }
}

bool SoundThread::carryOut(const Command& command) {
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

std::shared_ptr<const Sound> SoundThread::soundOf(const ChimeFile& file) {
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
bool SoundThread::ending() {
    const std::lock_guard lock(mutex_);
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const Command& c) { return c.kind == Kind::End; });
}

void SoundThread::keep(const std::string& path, Decoded decoded) {
    decoded_.insert_or_assign(path, std::move(decoded));
    if (decoded_.size() > filesKept)
        decoded_.erase(
            std::min_element(decoded_.begin(), decoded_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            }));
}

} // namespace audio
