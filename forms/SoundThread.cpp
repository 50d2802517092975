#include "SoundThread.h"

#include <cstdio>
#include <set>

namespace forms {

namespace {

// A file that cannot be played says so once, not at every chime.
void reportOnce(const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    if (reported.insert(path).second)
        std::fprintf(stderr, "porutemika: %s is not played: %s\n", path.c_str(), why.c_str());
}

} // namespace

SoundThread::SoundThread() : output_(makeSoundOutput()), thread_([this] { run(); }) {}

SoundThread::~SoundThread() {
    post({Kind::End, {}});
    thread_.join();
}

void SoundThread::open(std::string path) {
    post({Kind::Open, std::move(path)});
}

void SoundThread::forget() {
    post({Kind::Forget, {}});
}

void SoundThread::sound() {
    post({Kind::Sound, {}});
}

void SoundThread::stop() {
    post({Kind::Stop, {}});
}

void SoundThread::post(Command command) {
    {
        const std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    posted_.notify_one();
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
    case Kind::Open: {
        open_.reset();
        DecodedSound decoded = readSoundFile(command.path);
        if (decoded.sound)
            open_ = std::make_shared<const Sound>(std::move(*decoded.sound));
        else
            reportOnce(command.path, decoded.whyNot);
        break;
    }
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

} // namespace forms
